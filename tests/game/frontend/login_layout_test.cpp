// The title and the login screens as a player sees them, with the generated
// sprites, in the 1920 x 1080 output: nothing but the veil outside the
// output, every text and panel of a login screen inside the window frame's
// rim (the countdown above it inside the output), no text under a sprite
// drawn after it, the version clear of the credit line; the sprite-font
// lines drawn with the generated font's glyphs, reading back as their texts;
// a card holder's records and the access code read back in place, at their
// scale and alpha.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/base/app_switches.h"
#include "game/frontend/front_picture_ids.h"
#include "game/frontend/login_screens.h"
#include "game/frontend/sprite_font_text.h"
#include "game/frontend/sprite_font_text_tables.h"
#include "game/frontend/title_scene.h"
#include "game/pool/sprite_frame_table.h"
#include "game/pool/sprite_frames.h"
#include "game/records/abaas_gs.h"
#include "game/frontend/menu_cursor.h"
#include "game/system/credit_line.h"
#include "game/system/game_main_words.h"
#include "game/system/screen_effects.h"
#include "tests/game/frontend/scene_task_fixture.h"

namespace {

constexpr int32_t kOutputW = 1920;
constexpr int32_t kOutputH = 1080;
// The window frame's rim, drawn at twice the picture's 5 pixels.
constexpr int32_t kWindowRim = 10;
// A font line stands centred on its y, in a 24-pixel line.
constexpr int32_t kFontLineHalf = 12;
constexpr float kVeilAlpha = 0.5f;

struct Shown {
    enum Kind { kFont, kGlyph, kSprite } kind;
    std::string what;
    int32_t x, y, w, h;
    int32_t layer;
    int order;
    float alpha;
    int32_t frame;
};

std::string describe(const Shown& s) {
    char rect[96];
    std::snprintf(rect, sizeof rect, " at (%d, %d) %d x %d, layer %d", s.x, s.y, s.w, s.h, s.layer);
    const char* kind = s.kind == Shown::kFont ? "text \"" : s.kind == Shown::kGlyph ? "glyph \"" : "";
    return kind + s.what + (s.kind == Shown::kSprite ? "" : "\"") + rect;
}

bool overlaps(const Shown& a, const Shown& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const Shown& s, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return s.x >= left && s.y >= top && s.x + s.w <= right && s.y + s.h <= bottom;
}

// The character a glyph sprite of the login's sprite font draws; 0 for a
// sprite outside the font's glyphs.
char glyphCharacter(int32_t frame) {
    const int32_t base = kSpriteFontTable[0].base;
    return frame >= base && frame <= base + ('~' - ' ') ? char(' ' + frame - base) : '\0';
}

class LoginLayoutTest : public SceneTaskFixture {
protected:
    void SetUp() override {
        SceneTaskFixture::SetUp();
        OBJsetFrameTable(spriteFrameTable);
        owner = OBJworkNew();
        AbaasGs::create();
        titleLoginArrows = LoginArrows{};
        // The title moves the shared cursor onto a login screen's choices;
        // these tests draw the screens alone, so it stands where the title
        // settles it on a two-choice screen's first choice.
        menuCursorSet(730.0f, 700.0f);
    }
    void TearDown() override {
        OBJdrawRequestsClear();
        OBJdrawFlush();
        AbaasGs::destroy();
        OBJworkFree(owner);
        OBJsetFrameTable({});
        arcadeMode = false;
        quakeOffsetY = 0;
        titleLoginArrows = LoginArrows{};
        SceneTaskFixture::TearDown();
    }
    // The title's draw with the credit line, or the login screen's alone,
    // as queued.
    std::vector<Shown> draw(bool title = true) {
        OBJdrawRequestsClear();
        OBJdrawFlush();
        if (title) {
            gameMainOwner = owner;
            creditLineDraw();
            gameMainOwner = nullptr;
            titleVersionDraw(nullptr, owner);
        } else {
            aimeLoginDraw(owner);
        }
        std::vector<Shown> out;
        for (int k = 0; k < OBJdrawStoreCount(); ++k) {
            const DrawObj* e = OBJdrawStoreEntry(k);
            if (e->type == kDrawFontText && e->text != nullptr) {
                const auto w = int32_t(loginTextWidth(e->text));
                out.push_back({Shown::kFont, e->text, int32_t(e->x), int32_t(e->y) - kFontLineHalf, w,
                               2 * kFontLineHalf, e->layer, k, 1.0f, 0});
            } else if (e->type == kDrawSprite && e->frame != nullptr) {
                const bool glyph = e->owner == spriteFontOwner() && spriteFontOwner() != nullptr;
                const float alpha = e->blend == kDrawBlendNormal ? 1.0f : e->alpha;
                out.push_back({glyph ? Shown::kGlyph : Shown::kSprite,
                               glyph ? std::string(1, glyphCharacter(e->frameId)) : "sprite " + std::to_string(e->frameId),
                               e->dstX, e->dstY, std::abs(int32_t(e->dstW)), std::abs(int32_t(e->dstH)), e->layer, k,
                               alpha, e->frameId});
            }
        }
        return out;
    }
    // The faults of one screen; empty when clean.
    static std::vector<std::string> faults(const std::string& screen, const std::vector<Shown>& all) {
        std::vector<std::string> out;
        const auto window = std::find_if(all.begin(), all.end(), [](const Shown& s) {
            return s.kind == Shown::kSprite && s.frame == kSpriteLoginWindow;
        });
        for (const Shown& s : all) {
            const bool veil = s.kind == Shown::kSprite && s.frame == kSpriteLoginVeil;
            if (!veil && !inside(s, 0, 0, kOutputW, kOutputH)) {
                out.push_back(screen + ": " + describe(s) + " runs off the 1920 x 1080 output");
            }
            // Inside the window: all but the veil, the window and the
            // countdown standing above it.
            const bool countdown = window != all.end() && s.y + s.h <= window->y;
            if (window != all.end() && !veil && &s != &*window && !countdown &&
                !inside(s, window->x + kWindowRim, window->y + kWindowRim, window->x + window->w - kWindowRim,
                        window->y + window->h - kWindowRim)) {
                out.push_back(screen + ": " + describe(s) + " crosses the window frame " + describe(*window));
            }
            if (s.kind == Shown::kSprite) continue;
            if (s.w == 0) out.push_back(screen + ": " + describe(s) + " measures nothing");
            for (const Shown& t : all) {
                if (&t == &s || (t.kind != Shown::kSprite && s.kind != Shown::kSprite && t.kind == s.kind &&
                                 s.kind == Shown::kGlyph)) {
                    continue;
                }
                const bool after = t.layer > s.layer || (t.layer == s.layer && t.order > s.order);
                const bool covers = t.kind == Shown::kSprite ? t.alpha > kVeilAlpha : true;
                if (after && covers && overlaps(s, t)) {
                    out.push_back(screen + ": " + describe(s) + " is covered by " + describe(t));
                }
            }
        }
        return out;
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& line : lines) out += line + "\n";
        return out;
    }
    // The sprite-font lines, glyphs gathered by their y and read left to right.
    static std::map<int32_t, std::string> glyphLines(const std::vector<Shown>& all) {
        std::map<int32_t, std::vector<const Shown*>> rows;
        for (const Shown& s : all) {
            if (s.kind == Shown::kGlyph) rows[s.y].push_back(&s);
        }
        std::map<int32_t, std::string> out;
        for (auto& [y, glyphs] : rows) {
            std::sort(glyphs.begin(), glyphs.end(), [](const Shown* a, const Shown* b) { return a->x < b->x; });
            for (const Shown* g : glyphs) out[y] += g->what;
        }
        return out;
    }

    ObjWork* owner = nullptr;
};

struct LoginScreenCase {
    const char* name;
    int32_t state;
    bool online;
    int32_t error;
    bool accessCode;
    int32_t page;
    float cursorX;  // where the title has moved the cursor: an outer choice
};

const LoginScreenCase kLoginScreenCases[] = {
    {"choose, online, first choice", 2, true, 0, false, 0, 500.0f},
    {"choose, offline, last choice", 2, false, 0, false, 0, 1420.0f},
    {"reading", 3, false, 0, false, 0, 960.0f},
    {"touch the card", 4, false, 0, false, 0, 960.0f},
    {"confirm", 5, false, 0, false, 0, 730.0f},
    {"records, story", 9, false, 0, false, 0, 730.0f},
    {"records, score attack 1-4", 9, false, 0, false, 1, 1190.0f},
    {"records, score attack 5", 9, false, 0, false, 2, 730.0f},
    {"access code", 10, false, 0, false, 0, 1190.0f},
    {"error 1", 14, false, 1, false, 0, 960.0f},
    {"error 2", 14, false, 2, false, 0, 960.0f},
    {"error, access code", 14, false, 0, true, 0, 960.0f},
    {"start", 15, false, 0, false, 0, 730.0f},
};

// Records at their widest: 12-digit scores, the longest stage label, a
// two-digit rank; the page arrows pushed out as far as a page turn does.
void widestRecords(int32_t page) {
    CardProfile& p = cardProfile;
    for (int mode = 0; mode < 4; ++mode) {
        for (int type = 0; type < 4; ++type) {
            p.bestStage[mode][type] = 7;
            p.bestScore[mode][type] = 999999999999ull;
        }
    }
    for (auto& ranks : p.bestMaxRank) std::fill(std::begin(ranks), std::end(ranks), 99);
    for (auto& scores : p.saBestScore) std::fill(std::begin(scores), std::end(scores), 999999999999ull);
    for (auto& ranks : p.saBestMaxRank) std::fill(std::begin(ranks), std::end(ranks), 99);
    p.recordsPage = page;
    titleLoginArrows.left = titleLoginArrows.right = 10;
}

TEST_F(LoginLayoutTest, EveryLoginScreenKeepsItsTextsAndPanelsInsideTheWindow) {
    std::vector<std::string> found;
    for (const LoginScreenCase& c : kLoginScreenCases) {
        cardProfile = CardProfile{};
        cardProfile.loginState = c.state;
        cardProfile.loginError = c.error;
        cardProfile.accessCodeMode = c.accessCode;
        cardProfile.secondsLeft = 30;
        cabinet->network = c.online;
        abaasGs->online = c.online;
        if (c.state == 9) widestRecords(c.page);
        menuCursorSet(c.cursorX, 0.0f);
        const std::vector<Shown> all = draw(false);
        ASSERT_TRUE(std::any_of(all.begin(), all.end(), [](const Shown& s) { return s.frame == kSpriteLoginWindow; }))
            << c.name;
        const std::vector<std::string> more = faults(c.name, all);
        found.insert(found.end(), more.begin(), more.end());
    }
    EXPECT_TRUE(found.empty()) << joined(found);
}

// On the title the version stands in the top right corner, 4 pixels in,
// clear of the credit line and its network icon below it.
TEST_F(LoginLayoutTest, TheTitleKeepsTheVersionClearOfTheCreditLine) {
    arcadeMode = true;
    titleTextCountdown = 0;
    const std::vector<Shown> all = draw();
    EXPECT_TRUE(faults("title", all).empty()) << joined(faults("title", all));
    const auto version = std::find_if(all.begin(), all.end(), [](const Shown& s) { return s.what == kTitleVersion; });
    ASSERT_NE(version, all.end());
    EXPECT_EQ(version->y, 4);
    EXPECT_EQ(version->x + version->w, kOutputW - 4);
    int others = 0;
    for (const Shown& s : all) {
        if (&s == &*version || s.y > 100) continue;
        ++others;
        EXPECT_FALSE(overlaps(s, *version)) << describe(s) << " meets " << describe(*version);
    }
    EXPECT_GE(others, 2) << "the credit line and its icon";
}

// The version shakes with the screen: moved by the quake's vertical offset.
TEST_F(LoginLayoutTest, TheVersionMovesWithTheScreensVerticalOffset) {
    titleTextCountdown = 0;
    const auto versionY = [this] {
        for (const Shown& s : draw()) {
            if (s.what == kTitleVersion) return s.y;
        }
        return -1000;
    };
    const int32_t still = versionY();
    for (int16_t offset : {int16_t(3), int16_t(-2)}) {
        quakeOffsetY = offset;
        EXPECT_EQ(versionY(), still + offset) << offset;
    }
}

// The sprite-font lines of the login screens are drawn with the generated
// font's glyphs (pictures of their own, none an empty frame) and read back
// as the texts the screens mean.
TEST_F(LoginLayoutTest, SpriteFontLinesAreTheGeneratedFontsGlyphs) {
    const struct {
        const char* name;
        int32_t state, page;
        std::vector<std::string> lines;  // some of the lines, in the order drawn down the screen
    } cases[] = {
        {"choose", 2, 0, {"TIME 30"}},
        {"records, story", 9, 0, {"TIME 30", "STORY HI SCORE", "NOVICE", "A:        NO DATA"}},
        {"records, score attack", 9, 1, {"TIME 30", "SCORE ATTACK HI SCORE", "STAGE 1"}},
        {"records, stage 5", 9, 2, {"TIME 30", "SCORE ATTACK HI SCORE", "STAGE 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cardProfile = CardProfile{};
        cardProfile.loginState = c.state;
        cardProfile.recordsPage = c.page;
        cardProfile.secondsLeft = 30;
        const std::vector<Shown> all = draw();
        int glyphs = 0;
        for (const Shown& s : all) {
            if (s.kind != Shown::kGlyph) continue;
            ++glyphs;
            ASSERT_NE(s.what[0], '\0') << "sprite " << s.frame << " is no glyph of the login's font";
            const SpriteFrame& row = OBJframeRow(s.frame);
            EXPECT_GT(row.w, 0) << "the glyph of '" << s.what << "' is an empty frame";
            EXPECT_GT(row.h, 0) << "the glyph of '" << s.what << "' is an empty frame";
            EXPECT_EQ(row.id, s.frame) << s.what;
        }
        EXPECT_GT(glyphs, 0);
        std::vector<std::string> read;
        for (const auto& [y, text] : glyphLines(all)) read.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
        size_t next = 0;
        for (const std::string& line : read) {
            if (next < c.lines.size() && line.find(c.lines[next]) != std::string::npos) ++next;
        }
        EXPECT_EQ(next, c.lines.size()) << "read: " << [&read] {
            std::string out;
            for (const std::string& line : read) out += "[" + line + "] ";
            return out;
        }();
    }
}


// A sprite-font line as queued: where its first glyph stands, its scale and
// alpha, and what it reads.
struct QueuedLine {
    float x, y;
    float scale;
    float alpha;
    std::string text;
};

// The login font's glyphs of the last draw, in lines: a glyph joins the line
// queued just before it when it stands on the same y, one advance on.
std::vector<QueuedLine> queuedLines() {
    const float advance = kSpriteFontTable[0].advance;
    std::vector<QueuedLine> out;
    int last = -2;
    float next = 0.0f;
    for (int k = 0; k < OBJdrawStoreCount(); ++k) {
        const DrawObj* e = OBJdrawStoreEntry(k);
        if (e->type != kDrawSprite || e->owner != spriteFontOwner() || spriteFontOwner() == nullptr) continue;
        // The glyph's picture is centred on the place the line gave it.
        const float x = float(e->dstX) + float(std::abs(e->dstW)) / 2.0f;
        const float y = float(e->dstY) + float(std::abs(e->dstH)) / 2.0f;
        if (last != k - 1 || out.empty() || out.back().y != y || x != next) {
            out.push_back({x, y, e->scaleX, e->alpha, ""});
        }
        out.back().text += glyphCharacter(e->frameId);
        next = x + advance * e->scaleX;
        last = k;
    }
    return out;
}

const QueuedLine* lineAt(const std::vector<QueuedLine>& lines, float x, float y) {
    for (const QueuedLine& line : lines) {
        if (line.x == x && line.y == y) return &line;
    }
    return nullptr;
}

struct RecordCase {
    const char* name;
    int32_t page;
    float x, y;  // the line's "A:" .. "D:"
    std::string type, score, tail;
};

// A card holder with records: each record line reads back as its type, its
// score (12 places, 32 pixels on) and its tail (350 pixels on), the story
// page's "STAGE:%s" and "STAGE:%s RANK:%2d", the score attack's "RANK:%2d",
// every glyph opaque at scale 1; "NO DATA" stays where nothing was played.
TEST_F(LoginLayoutTest, ARecordHoldersLinesReadBackInPlace) {
    cardProfile = CardProfile{};
    CardProfile& p = cardProfile;
    p.loginState = 9;
    p.secondsLeft = 30;
    p.bestStage[0][0] = 2;
    p.bestScore[0][0] = 48200;
    p.bestStage[2][1] = 6;
    p.bestScore[2][1] = 1234567;
    p.bestMaxRank[0][1] = 12;
    p.bestStage[3][3] = 7;
    p.bestScore[3][3] = 999999999999ull;
    p.bestMaxRank[1][3] = 7;
    p.saBestScore[1][2] = 350000;
    p.saBestMaxRank[1][2] = 3;
    p.saBestScore[4][0] = 88;
    const RecordCase cases[] = {
        {"NOVICE, type A", 0, 300.0f, 388.0f, "A:", "       48200", "STAGE:2"},
        {"ORIGINAL, type B", 0, 900.0f, 418.0f, "B:", "     1234567", "STAGE:ALL      RANK:12"},
        {"EXPERT, type D", 0, 900.0f, 658.0f, "D:", "999999999999", "STAGE:TRUE ALL RANK: 7"},
        {"score attack stage 2, type C", 1, 300.0f, 628.0f, "C:", "      350000", "RANK: 3"},
        {"score attack stage 5, type A", 2, 300.0f, 388.0f, "A:", "          88", "RANK: 0"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        p.recordsPage = c.page;
        draw(false);
        const std::vector<QueuedLine> lines = queuedLines();
        const QueuedLine* type = lineAt(lines, c.x, c.y);
        const QueuedLine* score = lineAt(lines, c.x + 32.0f, c.y);
        const QueuedLine* tail = lineAt(lines, c.x + 350.0f, c.y);
        ASSERT_NE(type, nullptr);
        ASSERT_NE(score, nullptr);
        ASSERT_NE(tail, nullptr);
        EXPECT_EQ(type->text, c.type);
        EXPECT_EQ(score->text, c.score);
        EXPECT_EQ(tail->text.substr(0, tail->text.find_last_not_of(' ') + 1), c.tail);
        for (const QueuedLine* line : {type, score, tail}) {
            EXPECT_EQ(line->scale, 1.0f) << line->text;
            EXPECT_EQ(line->alpha, 1.0f) << line->text;
        }
    }
    p.recordsPage = 0;
    draw(false);
    const std::vector<QueuedLine> lines = queuedLines();
    const QueuedLine* unplayed = lineAt(lines, 300.0f, 418.0f);
    ASSERT_NE(unplayed, nullptr);
    EXPECT_EQ(unplayed->text, "B:        NO DATA");
}

// The access code, while the button is held: twenty characters at twice
// the glyphs' size and advance, in groups of four a double advance apart,
// centred on the output's middle at y 540, opaque; released, none.
TEST_F(LoginLayoutTest, TheAccessCodeStandsInDoubleSizeGroupsOfFour) {
    const std::string code = "01234567890123456789";
    cabinet->cardReader.present({7, code});
    cabinet->cardReader.start();
    cabinet->cardReader.step();
    ASSERT_TRUE(cabinet->cardReader.hasResult());
    cardProfile = CardProfile{};
    cardProfile.loginState = 10;
    cardProfile.secondsLeft = 30;
    cardProfile.buttonHeld = true;
    const std::vector<Shown> all = draw(false);
    EXPECT_TRUE(faults("access code, shown", all).empty()) << joined(faults("access code, shown", all));
    // Each character is a line of its own, so a group reads as one line of
    // four: the next character stands one double advance on.
    std::vector<QueuedLine> groups;
    for (const QueuedLine& line : queuedLines()) {
        if (line.y == 540.0f) groups.push_back(line);
    }
    ASSERT_EQ(groups.size(), 5u);
    constexpr float kAdvance = 36.0f;
    const float left = 960.0f - (20.0f * kAdvance + 4.0f * kAdvance) * 0.5f;
    for (size_t g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(groups[g].text, code.substr(4 * g, 4));
        EXPECT_FLOAT_EQ(groups[g].x, left + float(g) * 5.0f * kAdvance);
        EXPECT_EQ(groups[g].scale, 2.0f);
        EXPECT_EQ(groups[g].alpha, 1.0f);
    }
    cardProfile.buttonHeld = false;
    draw(false);
    for (const QueuedLine& line : queuedLines()) EXPECT_NE(line.y, 540.0f) << line.text;
    cabinet->cardReader.cancel();
}

}  // namespace
