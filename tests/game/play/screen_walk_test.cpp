// Every screen a player meets, walked as the whole plays walk the game: the
// sequence opens it, it sets up, stands, has its rows moved through and
// leaves, on the generated content, and every frame is checked as the
// window shows it (tests/game/screen_check.h): no text over another, none
// off the screen or under the menu frame, no empty panel. A fault is known
// by its screen, its rule and what it names; the test fails on a fault not
// in the list below and on a listed fault no longer seen, so the list only
// shrinks as screens are mended.
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "game/flow/game_main_draw.h"
#include "game/flow/game_sequence.h"
#include "game/flow/pause_menu.h"
#include "game/bosses/tutorial.h"
#include "game/frontend/config_menu.h"
#include "game/frontend/sprite_font_text.h"
#include "game/frontend/training_menu.h"
#include "game/play/stage_services.h"
#include "game/pool/sprite_frame_table.h"
#include "game/system/game_main_words.h"
#include "tests/game/play/flow_fixture.h"
#include "tests/game/screen_check.h"

namespace {

// A fault without its places (" at (x, y) w x h"), so that a fault counts
// once wherever it stands. Not std::regex: inlined under the sanitizers,
// g++ takes its state machine's members as read uninitialised.
std::string screenWalkKey(std::string fault) {
    for (size_t at = fault.find(" at ("); at != std::string::npos; at = fault.find(" at (", at)) {
        int x = 0, y = 0, w = 0, h = 0, length = 0;
        if (std::sscanf(fault.c_str() + at, " at (%d, %d) %d x %d%n", &x, &y, &w, &h, &length) == 4 && length > 0) {
            fault.erase(at, size_t(length));
        } else {
            ++at;
        }
    }
    return fault;
}

constexpr int32_t kStageResultWait = 401;
constexpr int32_t kAttractDemoLoad = 350;
constexpr int32_t kAttractDemoWatch = 353;

// Faults seen today, by screen, rule and what they name (rectangles left
// out): none.
const std::set<std::string> kKnownFaults = {};

// The content and the generated pictures the check reads, read once.
screencheck::Content& screenContent() {
    static screencheck::Content content = screencheck::readContent(
        std::string(HALVIR_PLAY_TEST_DIR) + "/../../../content", std::string(HALVIR_GAME_FOLDER) + "resource");
    return content;
}

class ScreenWalkTest : public FlowPlayTest {
protected:
    void SetUp() override {
        FlowPlayTest::SetUp();
        // The window's bitmap font, as the game's start sets it up.
        if (bitmapFont(0).glyphWidth == 0) SDL2_wheel_TextInit();
        // The game's draw adds the overlays that belong to no object (the
        // start prompt, the credit line, the pause menu) before it flushes.
        beforeFlush = [this] {
            gameMainQueueOverlays();
            checkFrame();
        };
    }
    void TearDown() override {
        beforeFlush = nullptr;
        arcadeMode = false;
        FlowPlayTest::TearDown();
    }

    void fresh() { freshStart(runs.emplace_back()); }

    void checkFrame() {
        screencheck::Frame now = screencheck::frameNow(content, playObjects());
        for (const std::string& fault : screencheck::faults(screen, now, before)) {
            const std::string key = screenWalkKey(fault);
            found.emplace(key, fault);
        }
        before = std::move(now);
    }

    // The staff roll's letters are the targets of its mini-game: they fly
    // in and out, stand a letter's width apart with their outlines meeting,
    // and break into pieces that fly over the others when the player's
    // character strikes them. They are played with, as enemies are, not read
    // as texts are; the roll's score and gauge lines are texts.
    std::set<const ObjWork*> playObjects() const {
        std::set<const ObjWork*> out;
        if (screen != "CREDIT") return out;
        for (int group = 0; group < kObjTaskGroups; ++group) {
            OBJtaskWalk(group, [&out](const ObjTask* task) {
                if (task->work != nullptr && (task->tag == objTag("ZAKO") || task->tag == objTag("EFCT"))) {
                    out.insert(task->work);
                }
            });
        }
        return out;
    }

    // The screen the sequence opens for the code, walked: it stands, its
    // rows are passed one by one, each value moved one to the right, and it
    // leaves by its EXIT row (up from the first row) or by button 1.
    void walk(const std::string& name, int32_t code, int32_t waitState, int rows, bool exitRow) {
        fresh();
        screen = name;
        menuResultCode = code;
        seqGoToSelected();
        ASSERT_TRUE(runTo(waitState, 200)) << name << " never opened";
        idle(60);
        for (int row = 1; row < rows; ++row) {
            tap(kDownSwitch);
            tap(kRightSwitch);  // the next value, with both arrows where it has them
            idle(8);
        }
        if (exitRow) {
            for (int row = 1; row < rows; ++row) tap(kUpSwitch, 1);
            tap(kUpSwitch);
        }
        tap(kButton1Switch);
        idle(90);
    }

    std::deque<FlowRun> runs;  // the fixture points at the one walked
    std::string screen;
    screencheck::Content& content = screenContent();
    // GAME START: the selections, the prologue's lessons (START pauses the
    // play once, then skips a lesson), stage 1 lost into the continue, the
    // game over's replay prompt and the ranking.
    void story() {
        fresh();
        screen = "GAME START";
        menuResultCode = 0;
        seqGoToSelected();
        screen = "MODE SELECT";
        decide(kModeSelectWait, 31);
        screen = "DRAMATIC";
        decide(kDramaticSelectWait, 31);
        screen = "PROLOGUE";
        ASSERT_TRUE(runTo(kPlaying, 200));
        ASSERT_TRUE(runWhile([] { return tutorialActive == 0; }, [] { return uint16_t(0); }, 200)) << "no lesson";
        idle(120);
        screen = "PROLOGUE, PAUSE";
        tap(kStartSwitch);
        idle(60);
        tap(kStartSwitch);
        idle(30);
        screen = "PROLOGUE";
        ASSERT_TRUE(runWhile([] { return stageNumber == 0 && seqTask->state == kPlaying; },
                             [] { return kStartSwitch; }, 600));
        screen = "ASSIST";
        decide(kAssistSelectWait, 31);
        screen = "LEADER";
        decide(kLeaderSelectWait, 31);
        screen = "STAGE 1";
        ASSERT_TRUE(runTo(kPlaying, 200));
        idle(240);
        loseTheFighter(kLoseFrameLimit);
        screen = "CONTINUE";
        idle(120);
        tap(kButton2Switch);
        screen = "GAME OVER";
        ASSERT_TRUE(runTo(kGameOverWait, 20));
        runWhile([] { return overSceneState() != kOverPrompt; }, [] { return uint16_t(0); }, 1200);
        idle(60);
        tap(kButton1Switch);
        idle(200);
        screen = "RANKING, AFTER A PLAY";
        runTo(kAttractRankingWait, 300);
        idle(120);
    }

    // TRAINING from a start point: the stage's first frames, its boss's
    // WARNING, the boss beaten by an untouchable pilot and the stage result.
    void training(int32_t stage, int32_t point) {
        fresh();
        trainingMenu.values[5] = stage;
        trainingMenu.values[6] = point;
        gameSettings.TRAINING_STAGE = stage;
        gameSettings.TRAINING_STARTPOINT = point;
        configSave();
        screen = "TRAINING, STAGE " + std::to_string(stage) + " POINT " + std::to_string(point);
        menuResultCode = 7;
        seqGoToSelected();
        ASSERT_TRUE(runTo(kTrainingMenuWait, 200));
        idle(30);
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kPlaying, 200));
        Pilot pilot;
        for (int i = 0; i < 9000 && sequence->state == kPlaying; ++i) {
            fighterSetInvincible(60);
            step(switchesOfWord(pilotInputWord(pilot)));
        }
        screen = "STAGE RESULT";
        ASSERT_TRUE(runTo(kStageResultWait, 60)) << "the boss was never beaten";
        idle(1500);
    }

    // The cabinet's screens: the attract side's opening and title with the
    // start prompt, its demo from the stage's first frames (where a play
    // shows the stage card) into its steady play, GAME SELECT, KEY CONFIG
    // and SCORE ATTACK of the arcade.
    void cabinet() {
        fresh();
        arcadeMode = true;
        attractMode = 1;
        screen = "OPENING (CABINET)";
        menuResultCode = 12;
        seqGoToSelected();
        sequence->state = 120;
        idle(1700);
        fresh();
        arcadeMode = true;
        attractMode = 1;
        screen = "ATTRACT DEMO (CABINET)";
        seqAttractIndex = 0;
        sequence->state = kAttractDemoLoad;
        ASSERT_TRUE(runTo(kAttractDemoWatch, 10)) << "no attract demo";
        idle(600);
        for (const auto& [name, code] : {std::pair{"KEY CONFIG (CABINET)", 16}, {"GAME SELECT", 17},
                                        {"SCORE ATTACK (CABINET)", 18}}) {
            fresh();
            arcadeMode = true;
            screen = name;
            menuResultCode = code;
            seqGoToSelected();
            idle(200);
            tap(kDownSwitch, 3);
            idle(60);
        }
        fresh();
        arcadeMode = true;
        screen = "RANKING (CABINET)";
        menuResultCode = 4;
        seqGoToSelected();
        idle(300);
        arcadeMode = false;
        attractMode = 0;
    }

    screencheck::Frame before;
    std::map<std::string, std::string> found;  // key -> one fault as seen
};

TEST_F(ScreenWalkTest, EveryScreenKeepsItsTextsReadable) {
    fresh();
    mainMenuCursor = 0;
    menuResultCode = 3;
    seqGoToSelected();
    ASSERT_TRUE(runTo(kMainMenuWait, 200)) << "no main menu";
    screen = "MAIN MENU";
    idle(90);

    walk("SCORE ATTACK", 1, 2112, kScoreAttackMenuRows, true);
    walk("RANKING", 4, 2132, 1, false);
    walk("REPLAY", 5, 2142, 1, false);
    walk("TRAINING", 7, kTrainingMenuWait, kTrainingMenuRows, true);
    walk("CONFIG", 9, 2172, kConfigMenuRows, true);
    walk("KEY CONFIG", 10, 2182, 8, true);
    walk("CREDIT", 11, 2192, 1, false);
    idle(600);
    story();
    training(1, kStartPointBoss);
    cabinet();

    std::string unknown, gone;
    for (const auto& [key, fault] : found) {
        if (!kKnownFaults.count(key)) unknown += fault + "\n";
    }
    for (const std::string& key : kKnownFaults) {
        if (!found.count(key)) gone += key + "\n";
    }
    EXPECT_TRUE(unknown.empty()) << "faults not known:\n" << unknown;
    EXPECT_TRUE(gone.empty()) << "known faults no longer seen (take them off the list):\n" << gone;
}

// A word drawn on TRAINING's standing screen, right of its title: under the
// menu frame's top trim (rows 4 and 5), next to it, or three rows clear.
TEST_F(ScreenWalkTest, FindsALineUnderOrTouchingTheMenuFrame) {
    struct Case {
        float y;
        const char* rule;  // null: clean
    };
    for (const Case& c : {Case{4.0f, "cut"}, Case{7.0f, "touch"}, Case{9.0f, nullptr}}) {
        fresh();
        screen = "TRAINING";
        menuResultCode = 7;
        seqGoToSelected();
        ASSERT_TRUE(runTo(kTrainingMenuWait, 200));
        idle(60);
        found.clear();
        ObjWork owner{};
        beforeFlush = [&] {
            OBJdrawText(&owner, "UP", 190.0f, c.y, 811);
            checkFrame();
        };
        idle(2);
        std::string seen;
        for (const auto& [key, fault] : found) seen += fault + "\n";
        const std::string want = c.rule == nullptr ? "" : "TRAINING: " + std::string(c.rule) + ": text \"UP\"";
        EXPECT_EQ(found.empty(), c.rule == nullptr) << c.y << "\n" << seen;
        for (const auto& [key, fault] : found) EXPECT_EQ(key.rfind(want, 0), 0u) << c.y << "\n" << seen;
    }
}

// The check itself, on draws made to fail it: two texts whose glyphs meet, a
// text cut by the screen's bottom, a highlight bar off its side, a panel
// with nothing in it, a count on a portrait; and the same screen drawn clean.
class ScreenCheckTest : public testing::Test {
protected:
    void SetUp() override {
        if (bitmapFont(0).glyphWidth == 0) SDL2_wheel_TextInit();
        OBJsetFrameTable(spriteFrameTable);
        OBJdrawRequestsClear();
        OBJdrawFlush();
    }
    void TearDown() override {
        OBJdrawRequestsClear();
        OBJdrawFlush();
        OBJsetFrameTable({});
    }
    // The faults of the frame drawn, standing as it stood the frame before.
    std::vector<std::string> faults() {
        const screencheck::Frame now = screencheck::frameNow(content);
        std::vector<std::string> found = screencheck::faults("TEST", now, now);
        OBJdrawRequestsClear();
        OBJdrawFlush();
        return found;
    }
    static bool has(const std::vector<std::string>& found, const std::string& start) {
        return std::any_of(found.begin(), found.end(),
                           [&start](const std::string& f) { return f.rfind("TEST: " + start, 0) == 0; });
    }
    screencheck::Content& content = screenContent();
    ObjWork owner{};
};

TEST_F(ScreenCheckTest, FindsEachFaultOfADeliberatelyBrokenScreen) {
    OBJdrawText(&owner, "SAVE REPLAY?", 70.0f, 100.0f, 803);
    OBJdrawText(&owner, "YES= 1 BUTTON", 74.0f, 104.0f, 803);
    OBJdrawText(&owner, "HOLD 1 BUTTON", 60.0f, 284.0f, 803);
    OBJdrawSprite(&owner, 2833, 200.0f, 50.0f, 811, 1.0f, 1.0f, 0.0f, 1.0f, 0);
    OBJdrawSprite(&owner, screencheck::kPanelSprite, 112.0f, 200.0f, 801, 4.0f, 1.0f, 0.0f, 0.5f, 0);
    OBJdrawSprite(&owner, 3454, 40.0f, 150.0f, 801, 0.5f, 0.5f, 0.0f, 1.0f, 0);
    OBJdrawText(&owner, "x 12", 30.0f, 146.0f, 803);
    const std::vector<std::string> found = faults();
    EXPECT_TRUE(has(found, "over: text \"SAVE REPLAY?\"")) << screencheck::joined(found);
    EXPECT_TRUE(has(found, "on: text \"x 12\"")) << screencheck::joined(found);
    EXPECT_TRUE(has(found, "off: text \"HOLD 1 BUTTON\"")) << screencheck::joined(found);
    EXPECT_TRUE(has(found, "off: sprite 2833")) << screencheck::joined(found);
    EXPECT_TRUE(has(found, "empty: sprite 2687")) << screencheck::joined(found);
    EXPECT_EQ(found.size(), 5u) << screencheck::joined(found);
}

// Sprite-font letters are measured by their ink, not their 18 x 22 cells
// (capitals stand in rows 4 to 17 of theirs): two lines 16 apart, cells
// overlapping by 6, read apart; 12 apart their letters meet.
TEST_F(ScreenCheckTest, MeasuresSpriteFontLettersByTheirInk) {
    struct Case {
        float below;
        size_t faults;
    };
    for (const Case& c : {Case{16.0f, 0}, Case{12.0f, 1}, Case{22.0f, 0}, Case{6.0f, 1}}) {
        drawSpriteFontText("RANKING", 0, 803.0f, 40.0f, 100.0f, 1.0f, false, 255, 255, 255, kDrawBlendNormal, 1.0f, 1.0f);
        drawSpriteFontText("SCORE", 0, 803.0f, 40.0f, 100.0f + c.below, 1.0f, false, 255, 255, 255, kDrawBlendNormal,
                           1.0f, 1.0f);
        const std::vector<std::string> found = faults();
        EXPECT_EQ(found.size(), c.faults) << c.below << "\n" << screencheck::joined(found);
        if (c.faults > 0) {
            EXPECT_TRUE(has(found, "over: text \"RANKING\"")) << screencheck::joined(found);
        }
    }
}

TEST_F(ScreenCheckTest, PassesTheSameScreenDrawnClean) {
    OBJdrawText(&owner, "SAVE REPLAY?", 64.0f, 100.0f, 803);
    OBJdrawText(&owner, "YES= 1 BUTTON", 60.0f, 112.0f, 803);
    OBJdrawText(&owner, "HOLD 1 BUTTON", 60.0f, 270.0f, 803);
    OBJdrawSprite(&owner, 2833, 112.0f, 50.0f, 811, 1.0f, 1.0f, 0.0f, 1.0f, 0);
    OBJdrawSprite(&owner, screencheck::kPanelSprite, 112.0f, 200.0f, 801, 4.0f, 1.0f, 0.0f, 0.5f, 0);
    OBJdrawText(&owner, "OK", 104.0f, 196.0f, 803);
    OBJdrawSprite(&owner, 3454, 112.0f, 144.0f, 801, 0.5f, 0.5f, 0.0f, 1.0f, 0);
    OBJdrawText(&owner, "x 12", 40.0f, 150.0f, 803);
    const std::vector<std::string> found = faults();
    EXPECT_TRUE(found.empty()) << screencheck::joined(found);
}

}  // namespace
