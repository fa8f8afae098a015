// Every screen a player meets, walked as the whole plays walk the game: the
// sequence opens it, it sets up, stands, has its rows moved through and
// leaves, on the generated content, and every frame is checked as the
// window shows it (tests/game/screen_check.h): no text over another, none
// off the screen or under the menu frame, no empty panel. A fault is known
// by its screen, its rule and what it names; the test fails on a fault not
// in the list below and on a listed fault no longer seen, so the list only
// shrinks as screens are mended.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/flow/game_main_draw.h"
#include "game/flow/game_sequence.h"
#include "game/flow/pause_menu.h"
#include "game/bosses/tutorial.h"
#include "game/frontend/config_menu.h"
#include "game/frontend/login_screens.h"
#include "game/frontend/menus/replay_menu.h"
#include "game/frontend/menus/test_menu.h"
#include "game/frontend/play_scenes/game_over.h"
#include "game/frontend/sprite_font_text.h"
#include "game/frontend/training_menu.h"
#include "game/play/stage_services.h"
#include "game/pool/sprite_frame_table.h"
#include "game/records/card_profile.h"
#include "game/records/paths.h"
#include "game/session/card_login.h"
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
constexpr int32_t kBootScene = 130;
constexpr int32_t kTitleScene = 200;
constexpr int32_t kEndingWait = 451;
constexpr int32_t kTestMenuScene = 3100;
constexpr int32_t kTestMenuWait = 3101;
// The operator's pages by the top menu's row, their waiting states.
constexpr int32_t kTestPageWaits[] = {3111, 3131, 3141};
constexpr int32_t kReplayMenuWait = 2142;
constexpr int32_t kScoreAttackPlayCode = 2;
constexpr int32_t kLastStage = 5;
// The screens the game shows before the title, by the sequence's state.
const std::map<int32_t, const char*> kBootScreens = {
    {130, "BOOT"}, {131, "BOOT"}, {110, "SPLASH"}, {111, "SPLASH"}, {120, "OPENING"}, {121, "OPENING"}};
// The card login's screens the title draws, by login state (the title's
// own flow, off the cabinet, meets the first and the last).
struct LoginScreenCase {
    int32_t state;
    int32_t choices;
    const char* name;
};
constexpr LoginScreenCase kLoginScreenCases[] = {
    {2, 3, "CHOOSE"},  {4, 1, "TOUCH"},        {5, 2, "CONFIRM"}, {9, 2, "RECORDS"},
    {10, 2, "ACCESS CODE"}, {14, 1, "ERROR"}, {15, 2, "START"},   {3, 0, "WAIT"}};
// Every screen the walk must reach: the menus', the story's, the
// cabinet's, the boot's, the title's and its login's, the endings', the
// operator's, the kept replays' and the game over's.
const std::vector<std::string> kScreensToReach = {
    "MAIN MENU", "SCORE ATTACK", "RANKING", "REPLAY", "TRAINING", "CONFIG", "KEY CONFIG", "CREDIT",
    "GAME START", "MODE SELECT", "DRAMATIC", "PROLOGUE", "ASSIST", "LEADER", "STAGE 1", "STAGE 1, PAUSE",
    "STAGE 1, RESUME", "SCORE ATTACK, STAGE 1, PAUSE",
    "CONTINUE", "GAME OVER", "RANKING, AFTER A PLAY", "TRAINING, STAGE 1 POINT 3", "STAGE RESULT",
    "OPENING (CABINET)", "ATTRACT DEMO (CABINET)", "KEY CONFIG (CABINET)", "GAME SELECT",
    "SCORE ATTACK (CABINET)", "RANKING (CABINET)", "BOOT", "SPLASH", "OPENING", "TITLE", "LOGIN CHOOSE",
    "LOGIN START", "LOGIN TOUCH", "LOGIN CONFIRM", "LOGIN RECORDS 0", "LOGIN RECORDS 1", "LOGIN RECORDS 2",
    "LOGIN ACCESS CODE", "LOGIN ERROR 1", "LOGIN ERROR 2", "LOGIN WAIT", "TRAINING, STAGE 5 POINT 3",
    "STAGE 5 RESULT", "ENDINGS", "GAME OVER, CLEARED", "GAME TEST MODE", "BOOKKEEPING", "SOUND SETTING",
    "BACKUP DATA CLEAR", "REPLAY, KEPT", "REPLAY, DELETE REPLAY ?", "REPLAY, DELETED", "SCORE ATTACK, STAGE 1",
    "GAME OVER, NO ROOM"};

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
        ++walked[screen];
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
    // The pause menu over a stage (the prologue has none: START skips its
    // lessons): START opens it, the cursor passes every row down to the
    // last and, to resume, back up to RESUME, whose countdown runs out; or
    // the last row, RETURN TO MENU, is taken.
    void pauseMenu(const std::string& name, bool toTheMenu) {
        screen = name + ", PAUSE";
        tap(kStartSwitch);
        ASSERT_EQ(pauseState, kPauseMenuShown) << name << ": START opened no pause menu";
        idle(20);
        const int rows = pauseMenuRowCount();
        for (int row = 1; row < rows; ++row) {
            tap(kDownSwitch);
            idle(12);
        }
        ASSERT_EQ(pauseCursor, rows - 1);
        ASSERT_STREQ(pauseMenuRows()[size_t(pauseCursor)], "RETURN TO MENU");
        for (int row = 1; row < rows && !toTheMenu; ++row) {
            tap(kUpSwitch);
            idle(12);
        }
        tap(kButton1Switch);
        if (toTheMenu) return;
        ASSERT_EQ(pauseState, kPauseCountingDown) << name << ": RESUME started no countdown";
        screen = name + ", RESUME";
        ASSERT_TRUE(runWhile([] { return pauseState != kPauseClosed; }, [] { return uint16_t(0); },
                             kPauseCountdownFrames + 10))
            << name << ": the countdown never ended";
        screen = name;
    }

    // GAME START on the main menu: the selections, the prologue's lessons
    // (START skips them), stage 1 paused and resumed, then lost into the
    // continue, the game over's replay prompt (the replay kept) and the
    // ranking.
    void story() {
        fresh();
        screen = "GAME START";
        mainMenuCursor = 0;
        menuResultCode = 3;
        seqGoToSelected();
        ASSERT_TRUE(runTo(kMainMenuWait, 200));
        idle(12);
        tap(kButton1Switch);
        screen = "MODE SELECT";
        decide(kModeSelectWait, 31);
        screen = "DRAMATIC";
        decide(kDramaticSelectWait, 31);
        screen = "PROLOGUE";
        ASSERT_TRUE(runTo(kPlaying, 200));
        ASSERT_TRUE(runWhile([] { return tutorialActive == 0; }, [] { return uint16_t(0); }, 200)) << "no lesson";
        idle(120);
        ASSERT_TRUE(runWhile([] { return stageNumber == 0 && seqTask->state == kPlaying; },
                             [] { return kStartSwitch; }, 600));
        screen = "ASSIST";
        decide(kAssistSelectWait, 31);
        screen = "LEADER";
        decide(kLeaderSelectWait, 31);
        screen = "STAGE 1";
        ASSERT_TRUE(runTo(kPlaying, 200));
        idle(240);
        pauseMenu("STAGE 1", false);
        if (HasFatalFailure()) return;
        idle(60);
        loseTheFighter(kLoseFrameLimit);
        screen = "CONTINUE";
        idle(120);
        tap(kButton2Switch);
        screen = "GAME OVER";
        ASSERT_TRUE(runTo(kGameOverWait, 20));
        ASSERT_TRUE(runWhile([] { return overSceneState() != kOverPrompt; }, [] { return uint16_t(0); }, 1200))
            << "the game over never asked to keep the replay";
        idle(60);
        tap(kButton1Switch);
        idle(200);
        screen = "RANKING, AFTER A PLAY";
        runTo(kAttractRankingWait, 300);
        idle(120);
    }

    // TRAINING from a start point: the stage's first frames, its boss's
    // WARNING, the boss beaten by an untouchable pilot and the stage result.
    void training(int32_t stage, int32_t point, bool toTheResult = true) {
        fresh();
        screen = "TRAINING, STAGE " + std::to_string(stage) + " POINT " + std::to_string(point);
        trainingPlayedThrough(stage, point);
        if (HasFatalFailure() || !toTheResult) return;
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
        struct Arcade {
            const char* name;
            int32_t code, wait;
        };
        for (const Arcade& a : {Arcade{"KEY CONFIG (CABINET)", 17, 3161}, Arcade{"GAME SELECT", 16, 3171},
                                Arcade{"SCORE ATTACK (CABINET)", 18, 3181}}) {
            fresh();
            arcadeMode = true;
            screen = a.name;
            menuResultCode = a.code;
            seqGoToSelected();
            ASSERT_TRUE(runTo(a.wait, 60)) << a.name << " never opened";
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

    // From the boot through the splash and the opening into the title, off
    // the cabinet; the title's button 1 starts the card login, whose choice
    // of no card (its cursor's first place) leads to its start screen. Then
    // each screen the login can show, drawn by the title from its state.
    void bootAndTitle() {
        fresh();
        attractMode = 1;
        sequence->state = kBootScene;
        ASSERT_TRUE(runWhile([this] { return sequence->state != kTitleWait; },
                             [this] {
                                 const auto name = kBootScreens.find(sequence->state);
                                 screen = name == kBootScreens.end() ? "BOOT" : name->second;
                                 return uint16_t(0);
                             },
                             6000))
            << "never reached the title; states " << testing::PrintToString(current->states);
        screen = "TITLE";
        idle(200);
        tap(kButton1Switch);
        ASSERT_TRUE(runWhile([] { return cardProfile.loginState != 2; }, [] { return uint16_t(0); }, 200));
        screen = "LOGIN CHOOSE";
        idle(60);
        tap(kButton1Switch);
        ASSERT_TRUE(runWhile([] { return cardProfile.loginState != 15; }, [] { return uint16_t(0); }, 300))
            << "no start screen after the choice of no card: " << cardProfile.loginState;
        screen = "LOGIN START";
        idle(60);
        for (const LoginScreenCase& c : kLoginScreenCases) {
            for (int32_t variant = 0; variant < (c.state == 9 ? 3 : c.state == 14 ? 2 : 1); ++variant) {
                screen = std::string("LOGIN ") + c.name;
                if (c.state == 9) screen += " " + std::to_string(variant);
                if (c.state == 14) screen += " " + std::to_string(variant + 1);
                cardProfile.recordsPage = variant;
                cardProfile.loginError = variant + 1;
                loginChoiceCount = c.choices;
                cardProfile.loginCursor = 0;
                cardProfile.loginState = c.state;
                idle(40);
            }
        }
        cardProfile.loginState = 0;
        cardProfile.recordsPage = 0;
        cardProfile.loginError = 0;
        attractMode = 0;
    }

    // The last boss beaten from TRAINING's start point, the play then taken
    // for a story game's (so the stage's result goes on into the endings,
    // whose roll is walked through page by page, and the game over shows
    // the cleared play's score lines).
    void endings() {
        training(kLastStage, kStartPointBoss, false);
        if (HasFatalFailure()) return;
        menuResultCode = 0;
        screen = "STAGE 5 RESULT";
        ASSERT_TRUE(runTo(kStageResultWait, 60));
        ASSERT_TRUE(runWhile([] { return !endingShows(); }, [] { return uint16_t(0); }, 4000))
            << "the stage result never went on into the endings";
        screen = "ENDINGS";
        ASSERT_TRUE(runWhile([this] { return sequence->state == kStageResultWait; }, [] { return uint16_t(0); },
                             20000))
            << "the endings never ended";
        ASSERT_TRUE(runTo(kEndingWait, 60));
        ASSERT_TRUE(runWhile([this] { return sequence->state != kGameOverWait; }, [] { return uint16_t(0); }, 2000));
        screen = "GAME OVER, CLEARED";
        ASSERT_EQ(playFinished, 1);
        idle(600);
    }
    static bool endingShows() {
        bool on = false;
        OBJtaskWalk(kSceneGroup, [&on](const ObjTask* task) {
            if (task->work != nullptr && scene(task->work).step >= 25) on = true;
        });
        return on;
    }

    // The operator's GAME TEST MODE and its three pages, each opened from
    // its row, its rows walked, and left by its EXIT (BACKUP DATA CLEAR by
    // its answer).
    void operatorScreens() {
        for (int32_t row : {0, 1, 2}) {
            fresh();
            screen = "GAME TEST MODE";
            testMenuCursor = row;
            sequence->state = kTestMenuScene;
            ASSERT_TRUE(runTo(kTestMenuWait, 60));
            idle(60);
            tap(kButton1Switch);
            ASSERT_TRUE(runTo(kTestPageWaits[row], 120)) << "row " << row << " opened no page";
            screen = row == 0 ? "BOOKKEEPING" : row == 1 ? "SOUND SETTING" : "BACKUP DATA CLEAR";
            idle(60);
            if (row == 2) {
                for (int k = 0; k < 2 && backupClearMenu.cursor != 0; ++k) tap(kUpSwitch);
                ASSERT_EQ(backupClearMenu.cursor, 0) << "YES never chosen";
                tap(kButton1Switch);
                ASSERT_EQ(backupClearStep, 1);
                idle(60);
                tap(kButton1Switch);
            } else {
                // BOOKKEEPING opens on its count, SOUND SETTING on its EXIT:
                // down to each row in turn, a value moved, down to EXIT.
                ListMenu& page = row == 0 ? bookkeepingMenu : soundSettingMenu;
                const int32_t exitRow = row == 0 ? 1 : 3;
                for (int k = 0; k < 4 && (k == 0 || page.cursor != exitRow); ++k) {
                    tap(kDownSwitch);
                    tap(kRightSwitch);
                    idle(8);
                }
                ASSERT_EQ(page.cursor, exitRow);
                tap(kButton1Switch);
            }
            screen = "GAME TEST MODE";
            ASSERT_TRUE(runTo(kTestMenuWait, 200)) << screen << " never went back from row " << row;
            idle(60);
        }
    }

    // REPLAY with the story's kept replay: the list, the question of its
    // deletion and its answer.
    void keptReplays() {
        fresh();
        screen = "REPLAY, KEPT";
        menuResultCode = 5;
        seqGoToSelected();
        ASSERT_TRUE(runTo(kReplayMenuWait, 200));
        idle(60);
        ASSERT_NE(replayList[0].present, 0) << "no kept replay on the list";
        tap(kButton2Switch);
        screen = "REPLAY, DELETE REPLAY ?";
        ASSERT_EQ(replayMenu.subState, kReplayMenuPrompt);
        idle(60);
        tap(kButton1Switch);
        screen = "REPLAY, DELETED";
        idle(120);
    }

    // A score-attack play lost with the replay folder full: the game over
    // says the replay cannot be kept.
    void noRoomForTheReplay() {
        const std::filesystem::path folder = makeAppRootPath("replay");
        for (int k = 0; k < kReplayFolderLimit; ++k) {
            std::filesystem::create_directories(folder / ("full" + std::to_string(k)));
        }
        playIsRecorded = 1;
        scoreAttackStage();
        if (HasFatalFailure()) return;
        loseTheFighter(kLoseFrameLimit);
        ASSERT_TRUE(runTo(kGameOverWait, 20));
        ASSERT_TRUE(runWhile([] { return overSceneState() != kOverNoRoom; }, [] { return uint16_t(0); }, 1200))
            << "the game over never said there is no room";
        screen = "GAME OVER, NO ROOM";
        idle(90);
        tap(kButton1Switch);
        idle(120);
        std::filesystem::remove_all(folder);
    }

    // SCORE ATTACK's stage 1 played from its menu, then left through the
    // pause menu's RETURN TO MENU back to that menu.
    void scoreAttackStage() {
        fresh();
        screen = "SCORE ATTACK, STAGE 1";
        gameSettings.SCOREATTACK_STAGE = 1;
        menuResultCode = kScoreAttackPlayCode;
        seqGoToSelected();
        ASSERT_TRUE(runTo(kPlaying, 200));
        idle(120);
    }
    void pauseToTheMenu() {
        scoreAttackStage();
        if (HasFatalFailure()) return;
        pauseMenu("SCORE ATTACK, STAGE 1", true);
        if (HasFatalFailure()) return;
        screen = "SCORE ATTACK";
        ASSERT_TRUE(runTo(kScoreAttackMenuWait, 200)) << "RETURN TO MENU never went back to the menu";
        idle(60);
    }

    screencheck::Frame before;
    std::map<std::string, std::string> found;  // key -> one fault as seen
    std::map<std::string, int> walked;         // screen -> frames checked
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
    keptReplays();
    training(1, kStartPointBoss);
    cabinet();
    bootAndTitle();
    endings();
    operatorScreens();
    noRoomForTheReplay();
    pauseToTheMenu();

    std::string missed, list;
    for (const std::string& name : kScreensToReach) {
        if (walked[name] == 0) missed += name + "\n";
    }
    for (const auto& [name, frames] : walked) {
        if (!name.empty()) list += name + ": " + std::to_string(frames) + " frames\n";
    }
    std::printf("screens walked:\n%s", list.c_str());
    EXPECT_TRUE(missed.empty()) << "screens never reached:\n" << missed;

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
// menu frame's top trim (rows 4 and 5), next to it, or three rows clear;
// and at the main menu's foot, right of its play time: a word whose letters
// end on the line above the foot's trim (the screen's last line) is clear,
// one whose tail reaches it is cut.
TEST_F(ScreenWalkTest, FindsALineUnderOrTouchingTheMenuFrame) {
    struct Case {
        const char* screen;
        const char* text;
        float x, y;
        const char* rule;  // null: clean
    };
    for (const Case& c : {Case{"TRAINING", "UP", 190.0f, 4.0f, "cut"}, Case{"TRAINING", "UP", 190.0f, 7.0f, "touch"},
                          Case{"TRAINING", "UP", 190.0f, 9.0f, nullptr},
                          Case{"MAIN MENU", "UP", 200.0f, 280.0f, nullptr},
                          Case{"MAIN MENU", "yp", 200.0f, 280.0f, "cut"}}) {
        fresh();
        screen = c.screen;
        const bool training = screen == "TRAINING";
        mainMenuCursor = 0;
        menuResultCode = training ? 7 : 3;
        seqGoToSelected();
        ASSERT_TRUE(runTo(training ? kTrainingMenuWait : kMainMenuWait, 200));
        idle(60);
        found.clear();
        ObjWork owner{};
        beforeFlush = [&] {
            OBJdrawText(&owner, c.text, c.x, c.y, 811);
            checkFrame();
        };
        idle(2);
        std::string seen;
        for (const auto& [key, fault] : found) seen += fault + "\n";
        const std::string want =
            c.rule == nullptr ? "" : std::string(c.screen) + ": " + c.rule + ": text \"" + c.text + "\"";
        EXPECT_EQ(found.empty(), c.rule == nullptr) << c.y << "\n" << seen;
        for (const auto& [key, fault] : found) EXPECT_EQ(key.rfind(want, 0), 0u) << c.y << "\n" << seen;
    }
}

// The pause menu over a stage: clean as the game draws it; its draws moved
// 100 pixels to the right, its title and rows are found off the screen.
TEST_F(ScreenWalkTest, FindsAPauseMenuMovedOffTheScreen) {
    scoreAttackStage();
    screen = "PAUSE";
    tap(kStartSwitch);
    ASSERT_EQ(pauseState, kPauseMenuShown);
    idle(20);
    found.clear();
    idle(2);
    std::string seen;
    for (const auto& [key, fault] : found) seen += fault + "\n";
    EXPECT_TRUE(found.empty()) << seen;
    beforeFlush = [this] {
        const int first = OBJdrawRequestCount();
        gameMainQueueOverlays();
        for (int k = first; k < OBJdrawRequestCount(); ++k) OBJdrawStoreEntry(k)->x += 100.0f;
        checkFrame();
    };
    idle(2);
    seen.clear();
    for (const auto& [key, fault] : found) seen += fault + "\n";
    for (const char* text : {"- PAUSE -", "RESUME", "RESTART STAGE", "RETURN TO MENU"}) {
        EXPECT_TRUE(found.count(std::string("PAUSE: off: text \"") + text + "\"")) << text << "\n" << seen;
    }
}

// The card login's choice screen, drawn by the title in the output's
// pixels: clean as the game draws it; with the second choice's words drawn
// again over the first's and the countdown pushed off the output's right
// edge, both faults found and named as the window's.
TEST_F(ScreenWalkTest, FindsTheFaultsOfALoginScreenBrokenInTheWindowsPixels) {
    fresh();
    screen = "LOGIN";
    sequence->state = kTitleScene;
    ASSERT_TRUE(runTo(kTitleWait, 60));
    idle(200);
    tap(kButton1Switch);
    ASSERT_TRUE(runWhile([] { return cardProfile.loginState != 2; }, [] { return uint16_t(0); }, 200));
    idle(40);
    found.clear();
    idle(2);
    std::string seen;
    for (const auto& [key, fault] : found) seen += fault + "\n";
    EXPECT_TRUE(found.empty()) << seen;
    ObjWork owner{};
    beforeFlush = [&] {
        gameMainQueueOverlays();
        OBJdrawFontText(&owner, kLoginFont, "Aimeを使用しません", 930.0f, 540.0f, 1.0f, 255, 255, 255, 1);
        drawSpriteFontText("TIME 30", 0, float(kLoginSpriteLayer), 1890.0f, 50.0f, 1.0f, false, 255, 255, 255, 0,
                           2.0f, 2.0f);
        checkFrame();
    };
    idle(2);
    seen.clear();
    for (const auto& [key, fault] : found) seen += fault + "\n";
    const auto has = [this](const std::string& start) {
        return std::any_of(found.begin(), found.end(),
                           [&start](const auto& f) { return f.first.rfind("LOGIN: " + start, 0) == 0; });
    };
    EXPECT_TRUE(has("over: window text \"Aimeを使用しません\"")) << seen;
    EXPECT_TRUE(has("off: window text \"TIME 30\"")) << seen;
    EXPECT_EQ(found.size(), 2u) << seen;
    cardProfile.loginState = 0;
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

// A menu's row bar (18 pixels high) over the second of two rows 12 apart:
// drawn whole it reaches the first row's letters; one row high (the list
// menus' two thirds) it lights its own row only.
TEST_F(ScreenCheckTest, FindsARowBarOverTwoRows) {
    struct Case {
        float scaleY;
        bool fault;
    };
    for (const Case& c : {Case{1.0f, true}, Case{12.0f / 18.0f, false}}) {
        OBJdrawSprite(&owner, 2833, 112.0f, 53.0f, 811, 1.0f, c.scaleY, 0.0f, 1.0f, 0);
        OBJdrawText(&owner, "RESTART GAME", 64.0f, 38.0f, 811);
        OBJdrawText(&owner, "RETURN TO MENU", 56.0f, 50.0f, 811);
        const std::vector<std::string> found = faults();
        EXPECT_EQ(has(found, "rows: sprite 2833"), c.fault) << c.scaleY << "\n" << screencheck::joined(found);
        EXPECT_EQ(found.size(), c.fault ? 1u : 0u) << c.scaleY << "\n" << screencheck::joined(found);
    }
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
