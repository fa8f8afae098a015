// The countdown selections: the countdown deciding the profile's choice,
// the input locks, the wrapping choice, the decisions' globals, the return
// to menu away from the arcade platform only, and where the game's own
// sprites put the items, the cursor, its arrows and the flash.
#include "game/frontend/play_scenes/countdown_select.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/base/app_switches.h"
#include "game/pool/draw_store.h"
#include "game/system/input_words.h"
#include "game/pool/obj_task.h"
#include "game/base/play_state.h"
#include "game/pool/sprite_frame_table.h"
#include "game/pool/sprite_frames.h"
#include "game/frontend/menu_cursor.h"
#include "game/frontend/menu_frame.h"
#include "game/records/card_profile.h"
#include "game/session/play_selection.h"
#include "game/records/settings_file.h"

namespace {

constexpr uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kButtonOne = 0x10, kReturn = 0x200;

class SelectionsTest : public testing::Test {
protected:
    void SetUp() override {
        OBJtaskPoolInit();
        cardProfile = CardProfile{};
        CloseMenuFrame();
        arcadeMode = true;
        menuResultCode = 0;
        setGameMode(0);
        setAutoGameSystem(0);
        setDramaticMode(0);
    }
    void TearDown() override {
        OBJtaskPoolInit();
        cardProfile = CardProfile{};
        CloseMenuFrame();
        arcadeMode = true;
    }
    ObjTask* start(ObjTaskFn act, uint32_t tag) {
        tag_ = tag;
        task = OBJtaskCreate(act, 13, tag);
        pass();
        return task;
    }
    void pass(uint32_t pressed = 0) {
        padPressed = pressed;
        OBJtaskWalk(13, [](ObjTask* t) {
            if (t->act) t->act(t);
        });
        menuFrameUpdate();
        padPressed = 0;
    }
    bool alive() const { return OBJtaskCountByTag(13, tag_) > 0; }
    int32_t step() const { return task->actWords[kCountdownStepWord]; }
    // Passes until the screen is gone; the count taken.
    int runOut(int limit) {
        int n = 0;
        while (alive() && n < limit) {
            pass();
            ++n;
        }
        return n;
    }

    ObjTask* task = nullptr;
    uint32_t tag_ = 0;
};

TEST_F(SelectionsTest, WithoutInputThirtySecondsDecideTheProfilesChoice) {
    cardProfile.configStMode = 2;
    start(TSKmodeSelect, objTag("MODE"));
    EXPECT_EQ(countdownState.choice, 2);
    EXPECT_EQ(countdownState.secondsLeft, 30);
    for (int k = 0; k < 30 * 60 - 1; ++k) pass();
    EXPECT_EQ(step(), kCountdownChoose);
    pass();
    EXPECT_EQ(step(), kCountdownDecided);
    EXPECT_EQ(gameMode, 2);
    runOut(200);
    EXPECT_FALSE(alive());
    EXPECT_EQ(cardProfile.configStMode, 2);
}

struct LockCase {
    ObjTaskFn act;
    uint32_t tag;
    uint32_t key;
    int32_t lock;
};

TEST_F(SelectionsTest, NoKeyIsReadWhileTheInputLockRuns) {
    const LockCase cases[] = {
        {TSKmodeSelect, objTag("MODE"), kDown, 10},
        {TSKdramaticSelect, objTag("DRAM"), kDown, 10},
        {TSKassistSelect, objTag("ATSL"), kDown, 10},
        {TSKplayerSelect, objTag("PLSL"), 0x8, 30},
    };
    for (const LockCase& c : cases) {
        OBJtaskPoolInit();
        cardProfile = CardProfile{};
        cardProfile.configStMode = cardProfile.configStAssist = cardProfile.configStDramatic = 0;
        cardProfile.configStFigType = 0;
        start(c.act, c.tag);
        // The lock falls at the end of each running frame.
        for (int k = 0; k < c.lock; ++k) pass(c.key);
        EXPECT_EQ(countdownState.choice, 0) << c.lock;
        pass(c.key);
        EXPECT_EQ(countdownState.choice, 1) << c.lock;
    }
}

TEST_F(SelectionsTest, ChoicesWrapAtBothEnds) {
    cardProfile.configStMode = 0;
    start(TSKmodeSelect, objTag("MODE"));
    for (int k = 0; k < 10; ++k) pass();
    pass(kUp);
    EXPECT_EQ(countdownState.choice, 3);
    pass(kUp | kDown);  // minus first, alone
    EXPECT_EQ(countdownState.choice, 2);

    OBJtaskPoolInit();
    cardProfile.configStAssist = 1;
    start(TSKassistSelect, objTag("ATSL"));
    EXPECT_EQ(assistSelectActive, 1);
    for (int k = 0; k < 10; ++k) pass();
    pass(kDown);
    EXPECT_EQ(countdownState.choice, 0);
    pass(kButtonOne);
    EXPECT_EQ(autoGameSystem, 0);
    runOut(200);
    EXPECT_EQ(assistSelectActive, 0);
    EXPECT_EQ(cardProfile.configStAssist, 0);
}

TEST_F(SelectionsTest, ReturnToMenuIsIgnoredOnTheArcadePlatform) {
    start(TSKdramaticSelect, objTag("DRAM"));
    pass(kReturn);
    EXPECT_TRUE(alive());
    EXPECT_EQ(menuResultCode, 0);
    arcadeMode = false;
    pass(kReturn);
    pass();
    EXPECT_FALSE(alive());
    EXPECT_EQ(menuResultCode, 3);
}

TEST_F(SelectionsTest, TheLeaderDecisionSetsTheLeaderAndEndsWhite) {
    cardProfile.configStFigType = 2;
    start(TSKplayerSelect, objTag("PLSL"));
    EXPECT_EQ(playerSelectActive, 1);
    for (int k = 0; k < 30; ++k) pass();
    pass(kLeft);
    EXPECT_EQ(countdownState.choice, 1);
    pass(kButtonOne);
    EXPECT_EQ(step(), 3);
    EXPECT_EQ(selectedLeaderType, 1);
    runOut(600);
    EXPECT_FALSE(alive());
    EXPECT_EQ(playerSelectActive, 0);
    EXPECT_EQ(cardProfile.configStFigType, 1);
}

// A sprite as the draw placed it on the 224 x 288 screen.
struct PlacedSprite {
    int32_t frame;
    int32_t left, top, right, bottom;
    int32_t centreX() const { return (left + right) / 2; }
    int32_t centreY() const { return (top + bottom) / 2; }
    bool overlapsRows(const PlacedSprite& o) const { return top < o.bottom && o.top < bottom; }
    bool encloses(const PlacedSprite& o) const {
        return left <= o.left && top <= o.top && o.right <= right && o.bottom <= bottom;
    }
};

constexpr int32_t kTimeLineY = 279;
// The menu frame's top bar and trim end at y 9; its foot is a trim of one
// line on the screen's last line, y 287 (content/motion/menuframe.txt). The
// selections' items and cursor end above y 286, a clear line over the foot.
constexpr int32_t kFrameTopEdge = 9, kFrameBottomEdge = 286;
constexpr int32_t kArrowSprites[] = {1628, 1629, 1634, 1635};
// Sprite font 1's first glyph (" "): GAME SELECT's title.
constexpr int32_t kTitleFont = 2834;

class SelectionsDrawTest : public SelectionsTest {
protected:
    void SetUp() override {
        SelectionsTest::SetUp();
        OBJsetFrameTable(spriteFrameTable);
        language = gameSettings.LANGUAGE;
    }
    void TearDown() override {
        OBJdrawRequestsClear();
        OBJdrawFlush();
        OBJsetFrameTable({});
        gameSettings.LANGUAGE = language;
        SelectionsTest::TearDown();
    }
    std::vector<PlacedSprite> drawn() {
        OBJdrawRequestsClear();
        OBJdrawFlush();
        countdownSelectDraw(task, task->work);
        std::vector<PlacedSprite> out;
        for (int k = 0; k < OBJdrawStoreCount(); ++k) {
            const DrawObj* e = OBJdrawStoreEntry(k);
            if (e->type != kDrawSprite) continue;
            out.push_back({e->frameId, e->dstX, e->dstY, e->dstX + e->dstW, e->dstY + e->dstH});
        }
        return out;
    }
    static const PlacedSprite* find(const std::vector<PlacedSprite>& all, int32_t frame) {
        const auto at = std::find_if(all.begin(), all.end(), [frame](const PlacedSprite& p) { return p.frame == frame; });
        return at == all.end() ? nullptr : &*at;
    }
    int32_t language = 0;
};

struct LayoutCase {
    ObjTaskFn act;
    uint32_t tag;
    int screen;
    int32_t CardProfile::*field;
};

// Every item on a row of its own inside the menu frame's bars and above the
// time, the cursor, its arrows and the decision's flash on the chosen one,
// for every choice reached with the keys and both item sets.
TEST_F(SelectionsDrawTest, EachItemShowsOnItsOwnRowUnderTheCursorWhenChosen) {
    const LayoutCase cases[] = {
        {TSKmodeSelect, objTag("MODE"), kModeScreen, &CardProfile::configStMode},
        {TSKassistSelect, objTag("ATSL"), kAssistScreen, &CardProfile::configStAssist},
        {TSKdramaticSelect, objTag("DRAM"), kDramaticScreen, &CardProfile::configStDramatic},
        {TSKgameSelect, objTag("TITL"), kGameScreen, &CardProfile::configGameSelect},
    };
    for (const LayoutCase& c : cases) {
        const CountdownScreen& row = kCountdownScreenTable[c.screen];
        for (int32_t lang : {0, 1}) {
            gameSettings.LANGUAGE = lang;
            const int32_t firstItem = row.itemSprites[lang == 0 ? 0 : 1];
            for (int32_t choice = 0; choice < row.items; ++choice) {
                SCOPED_TRACE(testing::Message() << "screen " << c.screen << " language " << lang << " choice " << choice);
                OBJtaskPoolInit();
                cardProfile.*c.field = 0;
                start(c.act, c.tag);
                for (int k = 0; k < row.inputLock; ++k) pass();
                for (int k = 0; k < choice; ++k) {
                    pass(row.plusKey);
                    pass();
                }
                for (int k = 0; k < 60; ++k) pass();
                ASSERT_EQ(countdownState.choice, choice);
                float cursorX = 0.0f, cursorY = 0.0f;
                menuCursorGet(&cursorX, &cursorY);
                ASSERT_EQ(cursorY, menuCursor.targetLeftY) << "the cursor never settled";

                const std::vector<PlacedSprite> all = drawn();
                std::vector<PlacedSprite> items;
                for (int32_t k = 0; k < row.items; ++k) {
                    const PlacedSprite* item = find(all, firstItem + k);
                    ASSERT_NE(item, nullptr) << k;
                    items.push_back(*item);
                }
                // The other screens' background is a heading plate above
                // the items; GAME SELECT's a plate round its title (font 1
                // glyphs), items and cursor, above the time.
                const PlacedSprite* background = find(all, row.background);
                const PlacedSprite* cursor = find(all, row.cursor);
                ASSERT_NE(background, nullptr);
                ASSERT_NE(cursor, nullptr);
                const bool round = c.screen == kGameScreen;
                for (size_t k = 0; k < items.size(); ++k) {
                    EXPECT_GE(items[k].left, 0) << k;
                    EXPECT_LE(items[k].right, 224) << k;
                    EXPECT_GT(items[k].top, kFrameTopEdge) << k;
                    EXPECT_LE(items[k].bottom, kTimeLineY) << k;
                    EXPECT_LT(items[k].bottom, kFrameBottomEdge) << k;
                    EXPECT_EQ(items[k].overlapsRows(*background), round) << k;
                    if (round) {
                        EXPECT_TRUE(background->encloses(items[k])) << k;
                    }
                    for (size_t j = k + 1; j < items.size(); ++j) EXPECT_FALSE(items[k].overlapsRows(items[j])) << k << " " << j;
                }
                EXPECT_LE(background->bottom, kTimeLineY);
                if (round) {
                    EXPECT_TRUE(background->encloses(*cursor));
                    EXPECT_GE(background->top, kFrameTopEdge - 3);
                    for (const PlacedSprite& p : all) {
                        if (p.frame >= kTitleFont && p.frame < kTitleFont + 95) {
                            EXPECT_TRUE(background->encloses(p)) << p.frame;
                        }
                    }
                }
                EXPECT_EQ(cursor->centreX(), items[size_t(choice)].centreX());
                EXPECT_EQ(cursor->centreY(), items[size_t(choice)].centreY());
                EXPECT_GT(cursor->top, kFrameTopEdge);
                EXPECT_LT(cursor->bottom, kFrameBottomEdge);
                for (size_t k = 0; k < items.size(); ++k) {
                    if (k != size_t(choice)) {
                        EXPECT_FALSE(cursor->overlapsRows(items[k])) << k;
                    }
                }
                int arrows = 0;
                for (const PlacedSprite& p : all) {
                    if (std::find(std::begin(kArrowSprites), std::end(kArrowSprites), p.frame) == std::end(kArrowSprites)) continue;
                    ++arrows;
                    EXPECT_GE(p.centreY(), cursor->top);
                    EXPECT_LE(p.centreY(), cursor->bottom);
                }
                EXPECT_EQ(arrows, 2);
                if (row.frame != 0) {
                    const PlacedSprite* strip = find(all, row.frame);
                    ASSERT_NE(strip, nullptr);
                    for (const PlacedSprite& item : items) EXPECT_FALSE(strip->overlapsRows(item));
                    EXPECT_LE(strip->bottom, kTimeLineY);
                }

                pass(kButtonOne);
                const std::vector<PlacedSprite> decided = drawn();
                const PlacedSprite* flash = find(decided, row.flash);
                ASSERT_NE(flash, nullptr);
                EXPECT_EQ(flash->centreY(), items[size_t(choice)].centreY());
            }
        }
    }
}

// The leader screen draws every sprite at the screen's middle; its pictures
// lay it out. The title, the type plate, the leader's name and both arrows
// show whole: inside the screen and under no sprite drawn after them (but
// the type plate's own pulse), for every type.
TEST_F(SelectionsDrawTest, TheLeaderScreenShowsItsTitleTypeNameAndArrows) {
    for (int32_t type = 0; type < 4; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        OBJtaskPoolInit();
        cardProfile.configStFigType = type;
        start(TSKplayerSelect, objTag("PLSL"));
        for (int k = 0; k < 90; ++k) pass();
        ASSERT_EQ(countdownState.choice, type);
        OBJdrawRequestsClear();
        OBJdrawFlush();
        playerSelectDraw(task, task->work);
        std::vector<PlacedSprite> all;
        for (int k = 0; k < OBJdrawStoreCount(); ++k) {
            const DrawObj* e = OBJdrawStoreEntry(k);
            if (e->type == kDrawSprite) all.push_back({e->frameId, e->dstX, e->dstY, e->dstX + e->dstW, e->dstY + e->dstH});
        }
        const int32_t name = (gameSettings.LANGUAGE != 0 ? 3090 : 3094) + type;
        for (int32_t shown : {3089, 3079 + 2 * type, name, 3087, 3088}) {
            const auto at = std::find_if(all.begin(), all.end(), [shown](const PlacedSprite& p) { return p.frame == shown; });
            ASSERT_NE(at, all.end()) << shown;
            EXPECT_GE(at->left, 0) << shown;
            EXPECT_LE(at->right, 224) << shown;
            EXPECT_GT(at->top, kFrameTopEdge) << shown;
            EXPECT_LE(at->bottom, kTimeLineY) << shown;
            for (auto later = at + 1; later != all.end(); ++later) {
                if (later->frame == shown + 1 && shown == 3079 + 2 * type) continue;
                const bool apart = later->right <= at->left || at->right <= later->left || !later->overlapsRows(*at);
                EXPECT_TRUE(apart) << shown << " under " << later->frame;
            }
        }
    }
}

TEST(SelectionsVoices, LeaderDecideVoicesBySevens) {
    EXPECT_EQ(playerDecideVoice(0, 0), 289);
    EXPECT_EQ(playerDecideVoice(1, 6), 449);
    EXPECT_EQ(playerDecideVoice(3, 6), 759);
}

}  // namespace
