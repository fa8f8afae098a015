// The credit roll's rows against the ending pictures, frame by frame.
#include "tools/content/credit_roll_looks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "tools/content/content_context.h"
#include "tools/content/sprite_checks.h"

namespace content {
namespace {

constexpr const char* kRollFile = "words/credit_roll.txt";
constexpr int32_t kScreenW = 224, kScreenH = 288;
constexpr float kScreenMiddleX = 112.0f, kScreenMiddleY = 144.0f;
constexpr int32_t kEndingPictureFirst = 2816;
constexpr int32_t kCreditPictureFirst = 3309;
// Sprite fonts 2 and 3: ' ' to '~', 9 pixels a character.
constexpr std::array<int32_t, 2> kRollFontFirst = {3099, 3204};
constexpr float kRollAdvance = 9.0f;
constexpr int32_t kRowFrames = 15;
constexpr float kRowTop = 12.0f, kRowPitch = 24.0f;
constexpr float kFadeStep = 0.03f;

struct Colour {
    float r = 0, g = 0, b = 0;
};

double rollLinear(float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

double rollLuminance(const Colour& c) {
    return 0.2126 * rollLinear(c.r) + 0.7152 * rollLinear(c.g) + 0.0722 * rollLinear(c.b);
}

// What stands on the screen under the rows: the page's picture fading in at
// `alpha` over the one before (-1 for either: black).
struct Ground {
    int32_t before = -1, shown = -1;
    float alpha = 1.0f;
    bool operator==(const Ground&) const = default;
};

class RollScreen {
public:
    RollScreen(const SpriteLayout& layout, const std::map<int32_t, Image>& sheets) : layout_(layout), sheets_(sheets) {}

    const FrameRow& row(int32_t id) const { return layout_.rows[size_t(id)]; }

    // The sprite's straight-alpha pixel at (x, y) of its cell.
    const uint8_t* spritePixel(int32_t id, int32_t x, int32_t y) const {
        const FrameRow& r = row(id);
        return sheets_.at(r[kSheet]).pixel(r[kX] + x, r[kY] + y);
    }

    Colour pictureAt(int32_t picture, int32_t x, int32_t y) const {
        if (picture < 0) return {};
        const int32_t id = kEndingPictureFirst + picture;
        const int32_t left = int32_t(std::floor(kScreenMiddleX - float(row(id)[kW]) / 2.0f));
        const int32_t top = int32_t(std::floor(kScreenMiddleY - float(row(id)[kH]) / 2.0f));
        if (x < left || y < top || x >= left + row(id)[kW] || y >= top + row(id)[kH]) return {};
        return over(spritePixel(id, x - left, y - top), {});
    }

    Colour groundAt(const Ground& g, int32_t x, int32_t y) const {
        const Colour under = pictureAt(g.before, x, y), shown = pictureAt(g.shown, x, y);
        return {under.r + (shown.r - under.r) * g.alpha, under.g + (shown.g - under.g) * g.alpha,
                under.b + (shown.b - under.b) * g.alpha};
    }

    static Colour over(const uint8_t* p, const Colour& under) {
        const float a = float(p[3]) / 255.0f;
        return {float(p[0]) / 255.0f * a + under.r * (1 - a), float(p[1]) / 255.0f * a + under.g * (1 - a),
                float(p[2]) / 255.0f * a + under.b * (1 - a)};
    }

private:
    const SpriteLayout& layout_;
    const std::map<int32_t, Image>& sheets_;
};

// A cell placed centred on (x, y), when it lies wholly on the screen.
struct Placed {
    int32_t left = 0, top = 0, w = 0, h = 0;
};
std::optional<Placed> onScreen(const FrameRow& r, float x, float y) {
    const Placed p{int32_t(std::floor(x - float(r[kW]) / 2.0f)), int32_t(std::floor(y - float(r[kH]) / 2.0f)), r[kW],
                   r[kH]};
    if (p.left < 0 || p.top < 0 || p.left + p.w > kScreenW || p.top + p.h > kScreenH) return std::nullopt;
    return p;
}

double brightestTenth(std::vector<double>& light) {
    const size_t tenth = std::max<size_t>(light.size() / 10, 1);
    std::partial_sort(light.begin(), light.begin() + std::ptrdiff_t(tenth), light.end(), std::greater<>());
    double sum = 0;
    for (size_t i = 0; i < tenth; ++i) sum += light[i];
    return sum / double(tenth);
}

double median(std::vector<double>& light) {
    std::nth_element(light.begin(), light.begin() + std::ptrdiff_t(light.size() / 2), light.end());
    return light[light.size() / 2];
}

struct Reading {
    double ink = 0, ground = 0;
    bool judged = false;
    double ratio() const { return contrastRatio(std::max(ink, ground), std::min(ink, ground)); }
};

Reading readTextRow(const RollScreen& screen, const Ground& g, const CreditRow& row, float x, float y) {
    Reading read;
    std::vector<double> ink;
    const float firstPen = x - (float(row.text.size()) / 2.0f - 0.5f) * kRollAdvance;
    for (size_t i = 0; i < row.text.size(); ++i) {
        if (row.text[i] == ' ') continue;
        const int32_t glyph = kRollFontFirst[row.font == 0 ? 0 : 1] + (row.text[i] - ' ');
        const auto cell = onScreen(screen.row(glyph), firstPen + kRollAdvance * float(i), y);
        if (!cell) continue;
        std::vector<double> under;
        for (int32_t cy = 0; cy < cell->h; ++cy) {
            for (int32_t cx = 0; cx < cell->w; ++cx) {
                const Colour back = screen.groundAt(g, cell->left + cx, cell->top + cy);
                under.push_back(rollLuminance(back));
                ink.push_back(rollLuminance(RollScreen::over(screen.spritePixel(glyph, cx, cy), back)));
            }
        }
        read.ground = std::max(read.ground, median(under));
        read.judged = true;
    }
    if (read.judged) read.ink = brightestTenth(ink);
    return read;
}

Reading readPictureRow(const RollScreen& screen, const Ground& g, const CreditRow& row, float x, float y) {
    const int32_t id = kCreditPictureFirst + row.picture;
    const auto cell = onScreen(screen.row(id), x, y);
    if (!cell) return {};
    std::vector<double> drawn;
    for (int32_t cy = 0; cy < cell->h; ++cy) {
        for (int32_t cx = 0; cx < cell->w; ++cx) {
            const Colour back = screen.groundAt(g, cell->left + cx, cell->top + cy);
            drawn.push_back(rollLuminance(RollScreen::over(screen.spritePixel(id, cx, cy), back)));
        }
    }
    Reading read;
    read.ground = median(drawn);
    read.ink = brightestTenth(drawn);
    read.judged = true;
    return read;
}

float rowX(const CreditRow& row, int32_t timer) {
    const auto slide = float(timer * timer);
    if (row.style == kCreditFromRight) return kScreenMiddleX + slide;
    if (row.style == kCreditFromLeft) return kScreenMiddleX - slide;
    return kScreenMiddleX;
}

bool drawsSomething(const CreditRow& row) { return row.kind == 1 || !row.text.empty(); }

std::string rowName(const CreditRow& row) {
    return row.kind == 1 ? "picture " + std::to_string(row.picture) : "\"" + row.text + "\"";
}

// The roll's course as the game steps it: a row's timer runs down from 15,
// the next row starts when it falls below 1, a page ends after its 30 rows,
// and a page over another picture fades it in 0.03 a frame.
class RollCourse {
public:
    explicit RollCourse(const CreditPages& pages) : pages_(pages) { timers_.fill(kRowFrames); }

    // One frame; false once the last page has run out.
    bool step() {
        if (--timers_[size_t(row_)] < 1 && ++row_ >= kCreditRows) {
            if (page_ + 1 >= kCreditPages) return false;
            ++page_;
            const int32_t picture = kCreditPagePictures[size_t(page_)];
            if (ground_.shown != picture) ground_.alpha = 0.0f;
            ground_.before = ground_.shown;
            ground_.shown = picture;
            row_ = 0;
            frame_ = 0;
            timers_.fill(kRowFrames);
        }
        ground_.alpha = std::min(ground_.alpha + kFadeStep, 1.0f);
        ++frame_;
        return true;
    }

    int32_t page() const { return page_; }
    int32_t frame() const { return frame_; }
    int32_t timer(int32_t row) const { return timers_[size_t(row)]; }
    const Ground& ground() const { return ground_; }
    const CreditRow& row(int32_t r) const { return pages_[size_t(page_)][size_t(r)]; }

private:
    const CreditPages& pages_;
    std::array<int32_t, kCreditRows> timers_{};
    int32_t page_ = 0, row_ = 0, frame_ = 0;
    Ground ground_;
};

struct Weakest {
    double ratio = 1e9;
    int32_t row = -1;
    std::string what;
};

std::string fault(const RollCourse& roll, int32_t row, const Reading& read) {
    const Ground& g = roll.ground();
    char line[320];
    std::snprintf(line, sizeof line,
                  "%s: page %d, row %d %s reads %.2f : 1 over ending picture %d%s (ink %.3f on ground %.3f, frame %d "
                  "of the page; at least %.1f)",
                  kRollFile, roll.page(), row, rowName(roll.row(row)).c_str(), read.ratio(), g.shown,
                  g.alpha < 1.0f ? " fading in" : "", read.ink, read.ground, roll.frame(), kCreditRowLegible);
    return line;
}

}  // namespace

std::string checkCreditRollLooks(const CreditPages& pages, const SpriteLayout& layout,
                                 const std::map<int32_t, Image>& sheets) {
    const RollScreen screen(layout, sheets);
    RollCourse roll(pages);
    std::array<Weakest, kCreditPages> weakest{};
    // A row is read again only when its place or its ground has changed.
    std::array<std::optional<std::pair<float, Ground>>, kCreditRows> read{};
    int32_t page = -1;
    while (roll.step()) {
        if (roll.page() != page) read.fill(std::nullopt);
        page = roll.page();
        for (int32_t r = 0; r < kCreditRowsShown; ++r) {
            const CreditRow& row = roll.row(r);
            // A row waits off the screen (or unseen, fading in) until its turn.
            if (!drawsSomething(row) || roll.timer(r) >= kRowFrames) continue;
            const float x = rowX(row, roll.timer(r)), y = kRowTop + kRowPitch * float(r);
            const std::pair<float, Ground> at{x, roll.ground()};
            if (read[size_t(r)] == at) continue;
            read[size_t(r)] = at;
            const Reading reading = row.kind == 1 ? readPictureRow(screen, at.second, row, x, y)
                                                  : readTextRow(screen, at.second, row, x, y);
            if (!reading.judged) continue;
            if (reading.ratio() < kCreditRowLegible) throw ContentError(fault(roll, r, reading));
            Weakest& w = weakest[size_t(page)];
            if (reading.ratio() < w.ratio) w = {reading.ratio(), r, rowName(row)};
        }
    }
    std::string report = "credit roll: every row over the ending pictures at every frame, at least 4.5 : 1\n";
    for (int32_t p = 0; p < kCreditPages; ++p) {
        const Weakest& w = weakest[size_t(p)];
        if (w.row < 0) continue;
        char line[160];
        std::snprintf(line, sizeof line, "  page %d: weakest row %d %s at %.1f : 1\n", p, w.row, w.what.c_str(), w.ratio);
        report += line;
    }
    return report;
}

}  // namespace content
