// The credit roll read where a player reads it: stage 5's boss beaten from
// TRAINING's start point and the play taken for a story game's, so its
// result goes on into the endings; START skips their motions into the roll
// (never in the roll, which START ends). Every page is read with its rows
// standing, and each sliding row half way in (its timer at 6, 36 pixels
// off its place). A read is two frames: the roll drawn with no rows (what
// stands behind them), then the next frame as the game draws it. A text
// row's ink is the mean of the brightest tenth of the window's pixels over
// its characters wholly on the screen; its ground the lightest of the
// medians of the frame without rows under each of those characters. A
// picture row is read against its own body: the median of its pixels.
//
// With HALVIR_PICTURES naming a folder, each page with its rows standing is
// written there as credit_roll_page_NN.png.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "game/frontend/ending/ending.h"
#include "game/frontend/front_words.h"
#include "game/pool/sprite_frame_table.h"
#include "tests/game/play/screen_picture_fixture.h"

namespace {

using namespace screenpicture;

constexpr int32_t kRollLastStage = 5;
constexpr int32_t kRollStageResultWait = 401;
constexpr int32_t kRollShownRows = 12;
constexpr int32_t kRollSlideRead = 6;
constexpr float kRollMiddleX = 112.0f;
constexpr float kRollRowTop = 12.0f, kRollRowPitch = 24.0f;
constexpr float kRollAdvance = 9.0f;
constexpr int32_t kRollFontFirst[2] = {3099, 3204};
constexpr int32_t kRollPictureFirst = 3309;

const CreditRollRow kNoRows[kCreditRollPages][kCreditRollRows] = {};

// A cell centred on the screen's (x, y), in the window's pixels, when it
// lies wholly on the screen.
struct WindowBox {
    int x0, y0, x1, y1;
};
std::optional<WindowBox> cellOnScreen(int32_t id, float x, float y) {
    const SpriteFrame& f = spriteFrameTable[id];
    const int left = int(std::floor(x - float(f.w) / 2.0f)), top = int(std::floor(y - float(f.h) / 2.0f));
    if (left < 0 || top < 0 || left + f.w > 224 || top + f.h > 288) return std::nullopt;
    return WindowBox{kScreenLeft + left * kScreenScale, kScreenTop + top * kScreenScale,
                     kScreenLeft + (left + f.w) * kScreenScale, kScreenTop + (top + f.h) * kScreenScale};
}

void addLight(const std::vector<uint32_t>& picture, const WindowBox& box, std::vector<double>& light) {
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) light.push_back(luminance(picture[size_t(y) * kPictureW + size_t(x)]));
    }
}

double medianOf(std::vector<double> light) {
    std::sort(light.begin(), light.end());
    return light[light.size() / 2];
}

float rowX(const CreditRollRow& row, int32_t timer) {
    const auto slide = float(timer * timer);
    if (row.style == 0) return kRollMiddleX + slide;
    if (row.style == 1) return kRollMiddleX - slide;
    return kRollMiddleX;
}

bool drawsSomething(const CreditRollRow& row) { return row.kind == 1 || row.text[0] != '\0'; }

// The row as it stands in `drawn`, over `behind` (the same frame without
// rows); nothing when none of it stands wholly on the screen.
std::optional<Reading> readRow(const CreditRollRow& row, float x, float y, const std::vector<uint32_t>& drawn,
                               const std::vector<uint32_t>& behind) {
    std::vector<double> ink;
    if (row.kind == 1) {
        const auto box = cellOnScreen(kRollPictureFirst + row.picture, x, y);
        if (!box) return std::nullopt;
        addLight(drawn, *box, ink);
        std::sort(ink.begin(), ink.end());
        return Reading{inkOf(ink), ink[ink.size() / 2]};
    }
    double ground = 0.0;
    const size_t length = std::strlen(row.text);
    const float firstPen = x - (float(length) / 2.0f - 0.5f) * kRollAdvance;
    for (size_t i = 0; i < length; ++i) {
        if (row.text[i] == ' ') continue;
        const int32_t glyph = kRollFontFirst[row.font == 0 ? 0 : 1] + (row.text[i] - ' ');
        const auto box = cellOnScreen(glyph, firstPen + kRollAdvance * float(i), y);
        if (!box) continue;
        addLight(drawn, *box, ink);
        std::vector<double> under;
        addLight(behind, *box, under);
        ground = std::max(ground, medianOf(under));
    }
    if (ink.empty()) return std::nullopt;
    std::sort(ink.begin(), ink.end());
    return Reading{inkOf(ink), ground};
}

class CreditRollPictureTest : public ScreenPictureFixture {
protected:
    void TearDown() override {
        endingRollTableUse(nullptr);
        ScreenPictureFixture::TearDown();
    }

    static ObjWork* endingWork() {
        ObjWork* found = nullptr;
        OBJtaskWalk(kSceneGroup, [&found](ObjTask* task) {
            if (task->work != nullptr && scene(task->work).step >= kEndingFirstStep) found = task->work;
        });
        return found;
    }
    static int32_t endingStepNow() { return endingWork() != nullptr ? scene(endingWork()).step : -1; }

    // Stage 5's boss beaten by an untouchable pilot from TRAINING's start
    // point, the play then a story game's; START through the endings'
    // motions, into the roll's first frame.
    void toTheRoll(FlowRun& run) {
        freshStart(run);
        trainingPlayedThrough(kRollLastStage, kStartPointBoss);
        if (HasFatalFailure()) return;
        menuResultCode = 0;
        ASSERT_TRUE(runTo(kRollStageResultWait, 60));
        ASSERT_TRUE(runWhile([] { return endingWork() == nullptr; }, [] { return uint16_t(0); }, 4000))
            << "the stage result never went on into the endings";
        int frames = 0;
        ASSERT_TRUE(runWhile([] { return endingStepNow() != kEndingRollStep; },
                             [&frames] {
                                 const int32_t now = endingStepNow();
                                 const bool playing = now == kEndingFirstStep + 1 || now == kEndingFirstStep + 3;
                                 return playing && ++frames % 2 == 1 ? kStartSwitch : uint16_t(0);
                             },
                             4000))
            << "the endings never reached the roll";
    }

    // The rows of the page shown (or the one row given), as they stand now.
    void readPage(int32_t page, int32_t only, const std::vector<uint32_t>& drawn, const std::vector<uint32_t>& behind) {
        for (int32_t r = 0; r < kRollShownRows; ++r) {
            const CreditRollRow& row = creditRollTable[page][r];
            if (only >= 0 && r != only) continue;
            const int32_t timer = endingRowTimer[size_t(r)];
            if (!drawsSomething(row) || timer >= kEndingRowFrames) continue;
            const float y = kRollRowTop + kRollRowPitch * float(r);
            const auto read = readRow(row, rowX(row, timer), y, drawn, behind);
            if (!read) continue;
            const std::string what = row.kind == 1 ? "picture " + std::to_string(row.picture) : row.text;
            std::printf("page %2d row %2d, timer %2d, \"%s\": ink %.3f on ground %.3f, %.2f : 1\n", int(page), int(r),
                        int(timer), what.c_str(), read->ink, read->ground, read->ratio());
            weakest = std::min(weakest, read->ratio());
            EXPECT_GE(read->ratio(), kReadable) << "page " << page << " row " << r << " \"" << what << "\" at timer "
                                                << timer << ": luminance " << read->ink << " on " << read->ground;
        }
    }

    double weakest = 1e9;
};

// Whether the two frames the roll steps next end on the page whole (every
// row shown standing) or on a sliding row half way in, from the row now
// coming in: the read's frames are the next two.
bool readAfterTwoFrames(int32_t page, int32_t row) {
    const int32_t timer = endingRowTimer[size_t(row)];
    if (row >= kRollShownRows) return row == kRollShownRows && timer == kEndingRowFrames;
    const CreditRollRow& r = creditRollTable[page][row];
    return drawsSomething(r) && r.style != 3 && timer == kRollSlideRead + 2;
}

TEST_F(CreditRollPictureTest, EveryRowReadsOverTheEndingPicturesAsItSlidesInAndStands) {
    FlowRun run;
    toTheRoll(run);
    ASSERT_FALSE(HasFatalFailure());
    int32_t pagesWhole = 0;
    for (int i = 0; i < kCreditRollPages * kCreditRollRows * kEndingRowFrames + 60 && pagesWhole < kCreditRollPages;
         ++i) {
        ASSERT_EQ(endingStepNow(), kEndingRollStep) << "the roll ended before its last page was read";
        const SceneFields& fields = scene(endingWork());
        const int32_t page = fields.endingPage;
        if (!readAfterTwoFrames(page, fields.endingRow)) {
            step(0);
            continue;
        }
        const int32_t coming = fields.endingRow;
        const bool whole = coming >= kRollShownRows;
        endingRollTableUse(kNoRows);
        const std::vector<uint32_t> behind = drawnFrame();
        endingRollTableUse(nullptr);
        char name[32];
        std::snprintf(name, sizeof name, "credit_roll_page_%02d", int(page));
        const std::vector<uint32_t> drawn = drawnFrame(whole ? name : nullptr);
        ASSERT_EQ(scene(endingWork()).endingPage, page);
        readPage(page, whole ? -1 : coming, drawn, behind);
        pagesWhole += whole ? 1 : 0;
    }
    EXPECT_EQ(pagesWhole, kCreditRollPages);
    std::printf("the credit roll's weakest row: %.2f : 1\n", weakest);
}

}  // namespace
