// The arcade screens: KEY CONFIG's swaps, its held-button block and its
// time-out; SCORE ATTACK's clamped values and time-out; GAME SELECT's codes
// and leave; where each screen draws its title, rows, cursor and arrows.
#include "game/frontend/play_scenes/arcade_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/base/app_switches.h"
#include "game/system/input_words.h"
#include "game/pool/bitmap_text.h"
#include "game/pool/draw_store.h"
#include "game/pool/obj_task.h"
#include "game/pool/obj_work.h"
#include "game/pool/sprite_frame_table.h"
#include "game/pool/sprite_frames.h"
#include "game/frontend/menu_cursor.h"
#include "game/base/play_state.h"
#include "game/frontend/menu_frame.h"
#include "game/frontend/play_scenes/countdown_select.h"
#include "game/frontend/scene_words.h"
#include "game/records/card_profile.h"
#include "game/records/paths.h"
#include "tests/game/working_folder.h"

namespace {

constexpr uint32_t kArcadeUp = 0x1, kArcadeLeft = 0x4, kArcadeRight = 0x8, kArcadeButtonOne = 0x10;
constexpr uint32_t kArcadeTitl = objTag("TITL");

uint32_t cabinetBit(int k) { return 0x10u << (k - 1); }

class ArcadeScreensTest : public testing::Test {
protected:
    void SetUp() override {
        OBJtaskPoolInit();
        setAppRootFolder(folder.path("root"));
        cardProfile = CardProfile{};
        CloseMenuFrame();
        arcadeMode = true;
        menuResultCode = -1;
        playIsRecorded = 0;
    }
    void TearDown() override {
        OBJtaskPoolInit();
        cardProfile = CardProfile{};
        CloseMenuFrame();
        padRaw = 0;
        playIsRecorded = 0;
        setAppRootFolder("");
    }
    void start(ObjTaskFn act) {
        task = OBJtaskCreate(act, 13, kArcadeTitl);
        pass();
        for (int k = 0; k < 30; ++k) pass();  // the input lock runs out
    }
    // One frame: raw cabinet buttons held, keys pressed (and repeated).
    void pass(uint32_t pressed = 0, uint32_t raw = 0) {
        padPressed = padRepeat = pressed;
        padRaw = raw;
        OBJtaskWalk(13, [](ObjTask* t) {
            if (t->act) t->act(t);
        });
        menuFrameUpdate();
        padPressed = padRepeat = padRaw = 0;
    }
    bool alive() const { return OBJtaskCountByTag(13, kArcadeTitl) > 0; }
    void runOut() {
        for (int k = 0; k < 400 && alive(); ++k) pass();
    }
    int32_t value(int row) const { return arcadeScreen.menu.values[size_t(row)]; }

    WorkingFolder folder;
    ObjTask* task = nullptr;
};

TEST_F(ArcadeScreensTest, KeyConfigSwapsAButtonAlreadyGivenToAnotherRow) {
    start(TSKarcadeKeyConfig);
    EXPECT_EQ(arcadeScreen.menu.cursor, kKeyConfigStartRow);
    for (int k = 0; k < 5; ++k) pass(kArcadeUp);  // GAME START -> 1(SHOT)
    ASSERT_EQ(arcadeScreen.menu.cursor, 0);
    ASSERT_EQ(value(2), 3);
    pass(0, cabinetBit(3));
    EXPECT_EQ(value(0), 3);
    EXPECT_EQ(value(2), 1);
    EXPECT_EQ(cardProfile.configShot, 3);
    EXPECT_EQ(cardProfile.configRapid, 1);
    // Held: neither another button nor the row keys act until all are up.
    pass(0, cabinetBit(3) | cabinetBit(7));
    pass(kArcadeUp, cabinetBit(3));
    EXPECT_EQ(value(0), 3);
    EXPECT_EQ(arcadeScreen.menu.cursor, 0);
    pass();
    pass(0, cabinetBit(12));
    EXPECT_EQ(value(0), 12);
}

TEST_F(ArcadeScreensTest, KeyConfigTimesOutAsGameStartOnAnyRowAndDefaultsRestore) {
    cardProfile.configShot = 9;
    start(TSKarcadeKeyConfig);
    pass(kArcadeUp);  // DEFAULT
    pass(kArcadeButtonOne);
    EXPECT_EQ(value(0), 1);
    EXPECT_EQ(value(3), 5);
    pass(kArcadeUp);
    pass(kArcadeUp);
    for (int k = 0; k < 30 * 60 && task->state == kObjStateRun; ++k) pass();
    EXPECT_EQ(menuResultCode, 16);
    runOut();
    EXPECT_FALSE(alive());
    EXPECT_EQ(cardProfile.configShot, 1);
    EXPECT_EQ(cardProfile.configBlow, 5);
}

TEST_F(ArcadeScreensTest, ScoreAttackValuesStopAtTheirLimitsAndTimeOutStarts) {
    cardProfile.configSaStage = 1;
    cardProfile.configSaFigType = 3;
    start(TSKarcadeScoreAttack);
    pass(kArcadeLeft);
    EXPECT_EQ(value(0), 1);
    pass(kArcadeRight);
    EXPECT_EQ(value(0), 2);
    for (int k = 0; k < 30 * 60 && task->state == kObjStateRun; ++k) pass();
    EXPECT_EQ(menuResultCode, 2);
    EXPECT_EQ(playIsRecorded, 1);
    runOut();
    EXPECT_FALSE(alive());
    EXPECT_EQ(arcadeScoreAttackChoice.stage, 2);
    EXPECT_EQ(arcadeScoreAttackChoice.leaderType, 3);
    EXPECT_EQ(cardProfile.configSaStage, 2);
}

TEST_F(ArcadeScreensTest, GameSelectLeavesStoryOrScoreAttack) {
    for (int32_t choice : {0, 1}) {
        OBJtaskPoolInit();
        cardProfile.configGameSelect = 0;
        start(TSKgameSelect);
        if (choice == 1) pass(0x2);
        pass(kArcadeButtonOne);
        runOut();
        EXPECT_FALSE(alive());
        EXPECT_EQ(menuResultCode, choice == 0 ? 0 : 18);
        EXPECT_EQ(cardProfile.configGameSelect, choice);
    }
}

// What a screen's draw queued: bitmap texts and sprites where they stand.
struct ArcadeDrawn {
    int32_t type;
    std::string text;
    int32_t frame;
    float x, y;         // a text's place, a sprite's centre
    float alpha;
};

// A sprite-font line: its glyphs' frames, the centre of the line and of its
// glyphs' height.
struct FontLine {
    std::string text;
    int32_t font;
    float centreX, centreY;
};

class ArcadeDrawTest : public ArcadeScreensTest {
protected:
    void SetUp() override {
        ArcadeScreensTest::SetUp();
        OBJsetFrameTable(spriteFrameTable);
    }
    void TearDown() override {
        OBJdrawRequestsClear();
        OBJdrawFlush();
        OBJsetFrameTable({});
        ArcadeScreensTest::TearDown();
    }
    std::vector<ArcadeDrawn> drawNow() {
        OBJdrawRequestsClear();
        OBJdrawFlush();
        task->work->draw(task, task->work);
        std::vector<ArcadeDrawn> out;
        for (int k = 0; k < OBJdrawRequestCount(); ++k) {
            const DrawObj* e = OBJdrawStoreEntry(k);
            if (e->type == kDrawBitmapText) out.push_back({e->type, e->text, -1, e->x, e->y, e->alpha});
            if (e->type == kDrawSprite) {
                out.push_back({e->type, "", e->frameId, float(e->dstX) + float(e->dstW) / 2.0f,
                               float(e->dstY) + float(e->dstH) / 2.0f, e->alpha});
            }
        }
        return out;
    }
    // The glyphs of sprite font 1 (base 2834) read back as a line.
    static FontLine fontOneLine(const std::vector<ArcadeDrawn>& all) {
        FontLine line{"", 1, 0.0f, 0.0f};
        float first = 0.0f, last = 0.0f;
        for (const ArcadeDrawn& d : all) {
            if (d.type != kDrawSprite || d.frame < 2834 || d.frame > 2928) continue;
            if (line.text.empty()) first = d.x;
            last = d.x;
            line.text += char(d.frame - 2834 + 32);
            line.centreY = d.y;
        }
        line.centreX = (first + last) / 2.0f;
        return line;
    }
    // The centre of a bitmap text, 8 pixels a character.
    static const ArcadeDrawn* text(const std::vector<ArcadeDrawn>& all, const std::string& t) {
        const auto at = std::find_if(all.begin(), all.end(), [&](const ArcadeDrawn& d) { return d.text == t; });
        return at == all.end() ? nullptr : &*at;
    }
    static float centreOf(const ArcadeDrawn& d) { return d.x + float(SDL2_wheel_TextWidth(d.text.c_str())) / 2.0f; }
};

// KEY CONFIG and SCORE ATTACK: the title in sprite font 1 centred on x 112
// comes down from above while the rows rise from below (y 20 - s against
// 38 + 12 x row + s); the labels stand centred on x 60, "GAME START" on
// x 112; the values on x 170.
TEST_F(ArcadeDrawTest, ListScreensPlaceTitleRowsAndStartAsTheCabinetShowsThem) {
    struct Case {
        ObjTaskFn act;
        const char* title;
        const MenuItemRow* rows;
        int32_t last;
        const char* firstValue;
    };
    const Case cases[] = {
        {TSKarcadeKeyConfig, "KEY CONFIG", kKeyConfigRowTable.data(), kKeyConfigRows - 1, "BUTTON  1"},
        {TSKarcadeScoreAttack, "SCORE ATTACK", kArcadeScoreAttackRowTable.data(), kArcadeScoreAttackRows - 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        OBJtaskPoolInit();
        cardProfile = CardProfile{};
        cardProfile.configShot = 1;
        cardProfile.configSaStage = 1;
        task = OBJtaskCreate(c.act, 13, kArcadeTitl);
        pass();
        const float lock = float(arcadeScreen.menu.inputLock);
        ASSERT_GT(lock, 0.0f);
        const float s = 3.0f * lock * lock;
        std::vector<ArcadeDrawn> all = drawNow();
        FontLine title = fontOneLine(all);
        EXPECT_EQ(title.text, c.title);
        EXPECT_NEAR(title.centreX, 112.0f, 1.0f);
        EXPECT_NEAR(title.centreY, 20.0f - s, 1.0f);
        const ArcadeDrawn* start = text(all, "GAME START");
        ASSERT_NE(start, nullptr);
        EXPECT_FLOAT_EQ(start->y, 38.0f + 12.0f * float(c.last) + s);

        for (int k = 0; k < 20; ++k) pass();
        all = drawNow();
        title = fontOneLine(all);
        EXPECT_NEAR(title.centreY, 20.0f, 1.0f);
        for (int32_t row = 0; row <= c.last; ++row) {
            const ArcadeDrawn* label = text(all, c.rows[row].label);
            ASSERT_NE(label, nullptr) << row;
            EXPECT_FLOAT_EQ(label->y, 38.0f + 12.0f * float(row)) << row;
            EXPECT_NEAR(centreOf(*label), row == c.last ? 112.0f : 60.0f, 4.0f) << row;
        }
        const ArcadeDrawn* value = text(all, c.firstValue);
        ASSERT_NE(value, nullptr);
        EXPECT_NEAR(centreOf(*value), 170.0f, 4.0f);
        EXPECT_FLOAT_EQ(value->y, 38.0f);
    }
}

// GAME SELECT: the title in sprite font 1 centred on the sliding page at
// y 20; the cursor stays on its point while the page slides in, only its
// arrows slide with the page.
TEST_F(ArcadeDrawTest, GameSelectTitleInFontOneAndTheCursorStaysOnItsPoint) {
    task = OBJtaskCreate(TSKgameSelect, 13, kArcadeTitl);
    pass();
    const float lock = float(countdownState.lock);
    ASSERT_GT(lock, 0.0f);
    const float s = 6.0f * lock * lock;
    const std::vector<ArcadeDrawn> all = drawNow();
    const FontLine title = fontOneLine(all);
    EXPECT_EQ(title.text, "GAME SELECT");
    EXPECT_NEAR(title.centreX, 112.0f + s, 1.0f);
    EXPECT_NEAR(title.centreY, 20.0f, 1.0f);
    EXPECT_EQ(text(all, "GAME SELECT"), nullptr);  // not in the small font
    float cursorX = 0.0f, cursorY = 0.0f;
    menuCursorGet(&cursorX, &cursorY);
    const CountdownScreen& row = kCountdownScreenTable[kGameScreen];
    int cursors = 0;
    for (const ArcadeDrawn& d : all) {
        if (d.type != kDrawSprite || d.frame != row.cursor) continue;
        ++cursors;
        // The cursor sprite carries its row below its point.
        const SpriteFrame& f = OBJframeRow(row.cursor);
        EXPECT_NEAR(d.x, cursorX + float(f.originX + f.pivotX), 1.0f);
    }
    EXPECT_EQ(cursors, 1);
    for (const ArcadeDrawn& d : all) {
        if (d.type != kDrawSprite || (d.frame != 1634 && d.frame != 1635)) continue;
        const SpriteFrame& f = OBJframeRow(d.frame);
        EXPECT_LT(d.x - float(f.originX + f.pivotX), cursorX + s - 70.0f + 5.0f);
        EXPECT_GT(d.x - float(f.originX + f.pivotX), cursorX + s - 70.0f - 5.0f);
    }
}

// GAME SELECT's leave: 60 frames after the decision the frame starts to
// close, and the page slides out while it closes.
TEST_F(ArcadeScreensTest, GameSelectClosesTheFrameBeforeItsPageSlidesOut) {
    start(TSKgameSelect);
    pass(kArcadeButtonOne);
    for (int k = 0; k < 120 && menuFrameState == kMenuFrameLoop; ++k) pass();
    ASSERT_NE(menuFrameState, kMenuFrameLoop);
    EXPECT_EQ(countdownState.leave, 0);
    pass();
    EXPECT_EQ(countdownState.leave, 1);
    runOut();
    EXPECT_FALSE(alive());
}

TEST(ArcadeScreensButtons, CabinetButtonsByBit) {
    EXPECT_EQ(cabinetButtonOf(0), 0);
    EXPECT_EQ(cabinetButtonOf(0x10), 1);
    EXPECT_EQ(cabinetButtonOf(0x80000), 16);
    EXPECT_EQ(cabinetButtonOf(0x100000), 0);
}

}  // namespace
