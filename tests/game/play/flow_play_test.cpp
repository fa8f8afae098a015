// Whole plays of the game's other flows on the generated content, through
// the real menus, a player's presses on the cabinet switches:
// - a story game from GAME START (the prologue's tutorial skipped, the
//   assist and leader chosen) whose fighter flies into the enemy shots until
//   the continue opens: one run lets the countdown run out, one continues
//   and later refuses; then the game over keeps the replay, the ranking
//   shows the play and the attract side goes back to the title;
// - the same on the cabinet, not in free play: a coin and START pay for the
//   continue;
// - a score-attack play of stage 1 chosen on its menu, lost the same way
//   (no continue), its ranking page and back to the main menu;
// - training from a start point: the stage begins there, its boss comes, the
//   pilot plays it and the return button leads back to the training menu.
// Each flow is played twice from a fresh sequence to the same hash on every
// play frame; a recorded play is watched in the viewer to the same hashes.
// Each test prints its play frames and its last hash.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/bosses/tutorial.h"
#include "game/core/collision.h"
#include "game/core/game_random.h"
#include "game/core/game_sequence.h"
#include "game/core/obj_work_views.h"
#include "game/core/replay_files.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/menu_frame.h"
#include "game/frontend/play_scenes/game_over.h"
#include "game/frontend/ranking_view.h"
#include "game/frontend/scene.h"
#include "game/frontend/score_attack_menu.h"
#include "game/frontend/training_menu.h"
#include "game/objects/fighter_counters.h"
#include "game/records/card_profile.h"
#include "game/stages/enemies/enemy_kinds.h"
#include "tests/game/play/play_fixture.h"

namespace {

constexpr int32_t kMainMenuWait = 2102;
constexpr int32_t kScoreAttackMenuWait = 2112;
constexpr int32_t kTrainingMenuWait = 2152;
constexpr int32_t kRankingFromMenuWait = 2132;
constexpr int32_t kModeSelectWait = 251;
constexpr int32_t kDramaticSelectWait = 271;
constexpr int32_t kAssistSelectWait = 261;
constexpr int32_t kLeaderSelectWait = 276;
constexpr int32_t kContinueCountdown = 1101;
constexpr int32_t kContinueResume = 1102;
constexpr int32_t kGameOverState = 500;
constexpr int32_t kGameOverWait = 501;
constexpr int32_t kAttractRankingWait = 552;
constexpr int32_t kTitleWait = 201;
constexpr int32_t kStartPointMidBoss1 = 1;
constexpr int32_t kStartPointBoss = 3;

constexpr uint16_t kStartSwitch = uint16_t(1u << arcade::kSwitchStart);
constexpr uint16_t kButton1Switch = uint16_t(1u << arcade::kSwitchButton1);
constexpr uint16_t kButton2Switch = uint16_t(1u << (arcade::kSwitchButton1 + 1));
constexpr uint16_t kReturnSwitch = uint16_t(1u << (arcade::kSwitchButton1 + 5));
constexpr uint16_t kUpSwitch = uint16_t(1u << arcade::kSwitchUp);
constexpr uint16_t kDownSwitch = uint16_t(1u << arcade::kSwitchDown);
constexpr uint16_t kLeftSwitch = uint16_t(1u << arcade::kSwitchLeft);
constexpr uint16_t kRightSwitch = uint16_t(1u << arcade::kSwitchRight);

// What one play of a flow showed.
struct FlowRun {
    std::vector<uint64_t> hashes;  // one a play frame (stages 1 to 5)
    std::vector<int32_t> states;   // the sequence's states in the order it took them
    std::set<std::string> texts;   // every bitmap text drawn
    int frames = 0;                // every frame the test stepped
    std::string keptFolder;        // where the game over kept the replay
    // The play frames the replay holds: the play goes on behind the game
    // over scene, no longer recorded.
    size_t recorded = 0;
};

// A player who wants to lose: towards the nearest enemy shot, or the nearest
// airborne enemy when no shot is on screen, never firing. It reads the play
// as the pilot does, head to tail, and writes nothing.
uint32_t flowSeekerWord() {
    const ObjWork* fighterWork = fighterGetWork();
    if (fighterWork == nullptr) return 0;
    float bestDistance = 1e9f;
    float tx = fighterWork->x, ty = fighterWork->y;
    auto consider = [&](ObjTask* task) {
        if (task->state != kObjStateRun || task->work == nullptr || task->work->hitBoxes == nullptr) return;
        if (task->group == kGroupEnemies && task->work->ground != 0) return;
        const float distance = std::hypot(task->work->x - fighterWork->x, task->work->y - fighterWork->y);
        if (distance < bestDistance) {
            bestDistance = distance;
            tx = task->work->x;
            ty = task->work->y;
        }
    };
    OBJtaskWalk(kGroupEnemyShots, consider);
    if (bestDistance > 1e8f) OBJtaskWalk(kGroupEnemies, consider);
    uint32_t word = 0;
    if (tx < fighterWork->x - 2.0f) word |= kPilotLeft;
    if (tx > fighterWork->x + 2.0f) word |= kPilotRight;
    if (ty < fighterWork->y - 2.0f) word |= kPilotUp;
    if (ty > fighterWork->y + 2.0f) word |= kPilotDown;
    return word;
}

class FlowPlayTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        startSettings = gameSettings;
        // The game's first update sets the menu frame up; every run starts after it.
        FlowRun boot;
        current = &boot;
        step(0);
    }

    // A fresh sequence, as in a game just started: the settings file as the
    // first run found it (the menus keep their choices there), the guest's
    // profile (the selections keep theirs there), the menu frame closed and
    // the generator seeded as the game's start seeds it (a training play
    // records nothing, so nothing seeds it again at its stage start; the
    // menu frame's glow draws from it).
    void freshStart(FlowRun& run) {
        // The last run's screens first: a menu keeps its choices as it goes.
        OBJtaskReleaseAll(nullptr);
        GameTask::getInstance()->releaseLeftoverMotionSlots();
        // The menu frame's slots went with them: the next update opens them again.
        menuFrameSlot = menuFrameBgSlot = -1;
        gameSettings = startSettings;
        configSave();
        cardProfileResetGuest();
        createSequence();
        frame();
        gameRandSeed(kPlayClockMilliseconds);
        CloseMenuFrame();
        menuFrameGlowCounter = 0;
        current = &run;
    }
    // The main menu, as the title leaves a player there.
    void toMainMenu(FlowRun& run) {
        freshStart(run);
        mainMenuCursor = 0;
        menuResultCode = 3;
        seqGoToSelected();
        run.states = {sequence->state};
        ASSERT_TRUE(runTo(kMainMenuWait, 120)) << "no main menu";
    }

    // The root task's frame with these switches held: the platform, the
    // game main update, the texts drawn noted, the draw store emptied, the
    // motions one frame on. A play frame's hash is kept.
    void step(uint16_t switches) {
        FlowRun& run = *current;
        cab->heldSwitches = switches;
        coinFlag = 0;
        SDL2_wheel_APMUpdate(kFrameMicroseconds, attractMode);
        ASSERT_TRUE(gameMainUpdate(true));
        for (int i = 0; i < OBJdrawRequestCount(); ++i) {
            const DrawObj* entry = OBJdrawStoreEntry(i);
            if (entry->text != nullptr) run.texts.insert(entry->text);
        }
        flushDraws();
        GameTask* root = GameTask::getInstance();
        for (int32_t slot = 0; slot < MotionSlotTable::kSlots; ++slot) {
            if (MMotion* motion = root->slotMotion(slot)) motion->update();
        }
        ++run.frames;
        if (run.states.empty() || sequence->state != run.states.back()) run.states.push_back(sequence->state);
        if (run.recorded == 0 && sequence->state == kGameOverState) run.recorded = run.hashes.size();
        if (inPlay()) run.hashes.push_back(gameStateHash());
    }
    // Frames with nothing held until the sequence is in the state.
    bool runTo(int32_t state, int limit) {
        for (int i = 0; i < limit && sequence->state != state; ++i) {
            step(0);
            if (HasFatalFailure()) return false;
        }
        return sequence->state == state;
    }
    bool runWhile(const std::function<bool()>& going, const std::function<uint16_t()>& hands, int limit) {
        for (int i = 0; i < limit && going(); ++i) {
            step(hands());
            if (HasFatalFailure()) return false;
        }
        return !going();
    }
    void idle(int frames) {
        for (int i = 0; i < frames; ++i) step(0);
    }
    // A press held one frame, let go, and the frames for the screen to take it.
    void tap(uint16_t switches, int times = 1) {
        for (int i = 0; i < times; ++i) {
            step(switches);
            idle(2);
        }
    }
    // A screen the sequence opened waits for its input lock, then button 1,
    // and button 1 again now and then to hurry what follows the choice.
    void decide(int32_t waitState, int lockFrames) {
        ASSERT_TRUE(runTo(waitState, 600)) << "never reached state " << waitState << "; states "
                                           << testing::PrintToString(current->states);
        idle(lockFrames);
        int frames = 0;
        ASSERT_TRUE(runWhile([&] { return sequence->state == waitState; },
                             [&] { return ++frames % kHurryFrames == 1 ? kButton1Switch : uint16_t(0); }, 1500))
            << "state " << waitState << " never ended; states " << testing::PrintToString(current->states);
    }
    // A list menu's value moved to the wanted one as a player reads it off the screen.
    void setValue(int32_t& shown, int32_t want) {
        for (int i = 0; i < 20 && shown != want; ++i) tap(shown < want ? kRightSwitch : kLeftSwitch);
        ASSERT_EQ(shown, want);
    }

    static uint16_t switchesOfWord(uint32_t word) { return switchesOf(word); }
    static bool taskTagged(int group, const char (&tag)[5]) { return OBJtaskCountByTag(group, objTag(tag)) > 0; }
    static bool sawState(const FlowRun& run, int32_t state) {
        return std::find(run.states.begin(), run.states.end(), state) != run.states.end();
    }
    // The sequence took these states in this order (others between them).
    static void expectStatesInOrder(const FlowRun& run, const std::vector<int32_t>& states) {
        size_t at = 0;
        for (int32_t state : run.states) {
            if (at < states.size() && state == states[at]) ++at;
        }
        EXPECT_EQ(at, states.size()) << "missing state " << (at < states.size() ? states[at] : -1) << " in "
                                     << testing::PrintToString(run.states);
    }

    // GAME START on the main menu: the mode and the dramatic choice, the
    // prologue's tutorial skipped with START, the assist and the leader; the
    // play then runs stage 1.
    void storyToStage1(FlowRun& run) {
        toMainMenu(run);
        if (HasFatalFailure()) return;
        idle(12);
        tap(kButton1Switch);
        storyFromTheModeSelect();
    }
    void storyFromTheModeSelect() {
        decide(kModeSelectWait, 31);
        decide(kDramaticSelectWait, 31);
        ASSERT_TRUE(runTo(kPlaying, 200));
        ASSERT_EQ(stageNumber, 0);
        ASSERT_TRUE(runWhile([] { return tutorialActive == 0; }, [] { return uint16_t(0); }, 200)) << "no tutorial";
        idle(40);
        ASSERT_TRUE(runWhile([] { return stageNumber == 0 && seqTask->state == kPlaying; },
                             [] { return kStartSwitch; }, 600))
            << "the tutorial was not skipped";
        decide(kAssistSelectWait, 31);
        decide(kLeaderSelectWait, 31);
        ASSERT_TRUE(runTo(kPlaying, 200));
        ASSERT_EQ(stageNumber, 1);
    }

    // The seeker at the controls until the continue's countdown shows.
    void loseTheFighter(int limit) {
        const bool lost = runWhile([] { return seqTask->state != kContinueCountdown && seqTask->state != kGameOverState; },
                                   [] { return switchesOfWord(flowSeekerWord()); }, limit);
        ASSERT_TRUE(lost) << "the fighter was still flying after " << limit << " frames";
    }

    // The game over scene offers to keep the replay: button 1 keeps it; the
    // scene then ends by itself.
    void keepTheReplay(FlowRun& run) {
        ASSERT_TRUE(runTo(kGameOverWait, 10));
        EXPECT_TRUE(taskTagged(kSceneGroup, "OVER"));
        ASSERT_TRUE(runWhile([] { return overSceneState() != kOverPrompt; }, [] { return uint16_t(0); }, 1200))
            << "the game over never asked to keep the replay";
        run.keptFolder = replayDatedFolder;
        tap(kButton1Switch);
        ASSERT_TRUE(runWhile([] { return taskTagged(kSceneGroup, "OVER"); }, [] { return uint16_t(0); }, 600))
            << "the game over never ended";
        EXPECT_TRUE(run.texts.count("SAVE REPLAY?"));
        EXPECT_TRUE(run.texts.count("SAVE OK!"));
    }
    static int32_t overSceneState() {
        int32_t state = -1;
        OBJtaskWalk(kSceneGroup, [&state](ObjTask* task) {
            if (task->act == TSKgameOver) state = task->state;
        });
        return state;
    }

    // The kept stage file in the viewer, nobody at the controls, until it
    // goes back to the replay list.
    std::vector<uint64_t> watch(const std::string& kept, int32_t firstStage, int limit) {
        FlowRun viewed;
        freshStart(viewed);
        replayChosenFolder = kept;
        replayChosenFirstStage = firstStage;
        menuResultCode = 6;
        seqGoToSelected();
        viewed.states = {sequence->state};
        EXPECT_TRUE(runTo(kViewerList, limit)) << "the viewer never went back to its list; states "
                                                 << testing::PrintToString(viewed.states);
        return viewed.hashes;
    }

    static void expectSameHashes(const std::vector<uint64_t>& want, const std::vector<uint64_t>& got,
                                 size_t count = 0) {
        if (count == 0) count = want.size();
        ASSERT_GT(count, 0u);
        ASSERT_LE(count, want.size());
        ASSERT_GE(got.size(), count);
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(got[i], want[i]) << "first difference at play frame " << i;
    }
    static void report(const char* what, const FlowRun& run) {
        std::printf("%s: %d frames, %zu play frames (%zu recorded), last hash %016" PRIx64 "\n", what, run.frames,
                    run.hashes.size(), run.recorded, run.hashes.empty() ? uint64_t(0) : run.hashes.back());
    }

    static constexpr int kHurryFrames = 60;
    static constexpr int kLoseFrameLimit = 8000;
    FlowRun* current = nullptr;
    GameSettings startSettings{};
};

// Stage 1 of a story game lost, the countdown left to run out: the game
// over keeps the replay, the ranking shows the play, button 1 leaves it and
// the attract side comes back round to the title.
class StoryFlowTest : public FlowPlayTest {
protected:
    void playWithoutContinue(FlowRun& run) {
        storyToStage1(run);
        if (HasFatalFailure()) return;
        loseTheFighter(kLoseFrameLimit);
        if (HasFatalFailure()) return;
        ASSERT_EQ(sequence->state, kContinueCountdown);
        idle(10);
        EXPECT_EQ(continueScreenActive, 1);
        EXPECT_TRUE(run.texts.count("YES= 1 BUTTON")) << "no continue prompt";
        const int before = run.frames;
        ASSERT_TRUE(runTo(kGameOverState, 11 * 181 + 10)) << "the countdown never ran out";
        EXPECT_GE(run.frames - before, 10 * 180);
        keepTheReplay(run);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(runTo(kAttractRankingWait, 300)) << testing::PrintToString(run.states);
        EXPECT_TRUE(taskTagged(kSceneGroup, "RANK"));
        EXPECT_GE(sequence->actWords[kSeqActBestPlace], 0) << "the play did not rank";
        idle(kRankingInputLock + 2);
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kTitleWait, kTitleFrameLimit)) << testing::PrintToString(run.states);
        EXPECT_EQ(attractMode, 1);
        expectStatesInOrder(run, {2102, 250, 270, 300, 302, 400, 260, 275, 301, 302, 1100, 1101, 500, 501, 502, 550,
                                  552, 110, 120, 200, 201});
    }
    void playWithContinue(FlowRun& run) {
        storyToStage1(run);
        if (HasFatalFailure()) return;
        loseTheFighter(kLoseFrameLimit);
        if (HasFatalFailure()) return;
        ASSERT_EQ(sequence->state, kContinueCountdown);
        const uint64_t score = fighterGetScore();
        idle(30);
        tap(kButton1Switch);
        ASSERT_TRUE(sawState(run, kContinueResume));
        ASSERT_TRUE(runTo(kPlaying, 20));
        // The whole team is back and flies in under the player's hands.
        EXPECT_EQ(fighterCountReady(), 4);
        EXPECT_EQ(fighterGetScore(), score + 1);
        ASSERT_TRUE(runWhile([] { return fighter(fighterGetWork()).absent != 0; }, [] { return uint16_t(0); },
                             300))
            << "the fighter never came back";
        EXPECT_EQ(fighterGetControl(), 1);
        EXPECT_EQ(stageNumber, 1);
        loseTheFighter(kLoseFrameLimit);
        if (HasFatalFailure()) return;
        ASSERT_EQ(sequence->state, kContinueCountdown);
        idle(30);
        tap(kButton2Switch);
        ASSERT_TRUE(sawState(run, kGameOverState));
        keepTheReplay(run);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(runTo(kAttractRankingWait, 300)) << testing::PrintToString(run.states);
        EXPECT_TRUE(taskTagged(kSceneGroup, "RANK"));
        expectStatesInOrder(run, {301, 302, 1100, 1101, 1102, 302, 1100, 1101, 500, 501, 502, 550, 552});
    }

    static constexpr int kTitleFrameLimit = 3000;
};

TEST_F(StoryFlowTest, TheCountdownRunsOutIntoTheGameOverAndTheTitle) {
    FlowRun first;
    playWithoutContinue(first);
    if (HasFatalFailure()) return;
    report("story, no continue", first);
    FlowRun again;
    playWithoutContinue(again);
    if (HasFatalFailure()) return;
    expectSameHashes(first.hashes, again.hashes);
    EXPECT_EQ(again.hashes.size(), first.hashes.size());
    EXPECT_EQ(again.states, first.states);
    expectSameHashes(first.hashes, watch(first.keptFolder, 1, 20000), first.recorded);
}

TEST_F(StoryFlowTest, AContinueBringsTheFighterBackUntilTheGameOver) {
    FlowRun first;
    playWithContinue(first);
    if (HasFatalFailure()) return;
    report("story, one continue", first);
    FlowRun again;
    playWithContinue(again);
    if (HasFatalFailure()) return;
    expectSameHashes(first.hashes, again.hashes);
    EXPECT_EQ(again.hashes.size(), first.hashes.size());
    expectSameHashes(first.hashes, watch(first.keptFolder, 1, 20000), first.recorded);
}

// On the cabinet, not in free play: the game select's story choice, stage 1
// lost; the continue asks for a coin, a coin and START pay for it and the
// fighter comes back; lost again, the countdown runs out into the game over
// (no replay to keep on the cabinet), the end of the play for the platform
// and the ranking.
class CabinetStoryFlowTest : public FlowPlayTest {
protected:
    void TearDown() override {
        arcadeMode = false;
        FlowPlayTest::TearDown();
    }
    void playPaidContinue(FlowRun& run) {
        freshStart(run);
        arcadeMode = true;
        cab->freePlay = false;
        cab->credits = 0;
        menuResultCode = 0;  // the game select's story choice
        seqGoToSelected();
        run.states = {sequence->state};
        storyFromTheModeSelect();
        if (HasFatalFailure()) return;
        loseTheFighter(kLoseFrameLimit);
        if (HasFatalFailure()) return;
        ASSERT_EQ(sequence->state, kContinueCountdown);
        idle(40);
        EXPECT_TRUE(run.texts.count("INSERT COIN(S)")) << "no coin asked for";
        tap(kStartSwitch);
        EXPECT_EQ(sequence->state, kContinueCountdown) << "START without a credit";
        cab->insertCoins(1);
        idle(40);
        EXPECT_TRUE(run.texts.count("PRESS START BUTTON"));
        const size_t calls = cab->sequenceCalls.size();
        tap(kStartSwitch);
        ASSERT_TRUE(sawState(run, kContinueResume));
        ASSERT_GT(cab->sequenceCalls.size(), calls);
        EXPECT_EQ(cab->sequenceCalls.back().call, "continue-play");
        ASSERT_TRUE(runTo(kPlaying, 20));
        EXPECT_EQ(fighterCountReady(), 4);
        EXPECT_EQ(fighterGetCreditCount(), 2);
        loseTheFighter(kLoseFrameLimit);
        if (HasFatalFailure()) return;
        ASSERT_EQ(sequence->state, kContinueCountdown);
        ASSERT_TRUE(runTo(kGameOverState, 11 * 181 + 10)) << "the countdown never ran out";
        ASSERT_TRUE(runTo(kGameOverWait, 10));
        ASSERT_TRUE(runWhile([] { return taskTagged(kSceneGroup, "OVER"); }, [] { return uint16_t(0); }, 1200))
            << "the game over never ended";
        EXPECT_FALSE(run.texts.count("SAVE REPLAY?"));
        ASSERT_TRUE(runTo(kAttractRankingWait, 300)) << testing::PrintToString(run.states);
        EXPECT_TRUE(taskTagged(kSceneGroup, "RANK"));
        expectStatesInOrder(run, {250, 270, 300, 302, 400, 260, 275, 301, 302, 1100, 1101, 1102, 302, 1100, 1101,
                                  500, 501, 502, 550, 552});
    }
};

TEST_F(CabinetStoryFlowTest, ACoinPaysForTheContinueUntilTheCountdownRunsOut) {
    FlowRun first;
    playPaidContinue(first);
    if (HasFatalFailure()) return;
    report("story on the cabinet, one paid continue", first);
    FlowRun again;
    playPaidContinue(again);
    if (HasFatalFailure()) return;
    expectSameHashes(first.hashes, again.hashes);
    EXPECT_EQ(again.hashes.size(), first.hashes.size());
}

// SCORE ATTACK, stage 1 chosen on its menu, lost without a continue; the
// game over keeps the replay, the ranking opens on the stage's page with the
// play marked, button 1 goes back to the main menu.
class ScoreAttackFlowTest : public FlowPlayTest {
protected:
    void play(FlowRun& run) {
        toMainMenu(run);
        if (HasFatalFailure()) return;
        idle(12);
        tap(kDownSwitch);
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kScoreAttackMenuWait, 60));
        idle(12);
        tap(kDownSwitch);
        setValue(scoreAttackMenu.values[1], 1);
        if (HasFatalFailure()) return;
        tap(kUpSwitch);
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kPlaying, 200));
        ASSERT_EQ(stageNumber, 1);
        ASSERT_EQ(gameMode, 2);
        const bool lost = runWhile([] { return seqTask->state != kGameOverState; },
                                   [] { return switchesOfWord(flowSeekerWord()); }, 8000);
        ASSERT_TRUE(lost) << "the fighter was still flying";
        EXPECT_FALSE(run.texts.count("YES= 1 BUTTON")) << "a score-attack play has no continue";
        keepTheReplay(run);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(runTo(kRankingFromMenuWait, 300)) << testing::PrintToString(run.states);
        idle(kRankingInputLock + 2);
        EXPECT_EQ(rankingViewPage.category, 1 + 3);
        EXPECT_GE(sequence->actWords[kSeqActBestPlace], 0) << "the play did not rank";
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kMainMenuWait, 120)) << testing::PrintToString(run.states);
        expectStatesInOrder(run, {2102, 2110, 2112, 2120, 2123, 2124, 302, 1100, 1101, 500, 501, 2130, 2132, 2100,
                                  2102});
        EXPECT_FALSE(sawState(run, 502)) << "off the cabinet a score-attack play goes to the ranking view";
    }
};

TEST_F(ScoreAttackFlowTest, StageOneIsLostRankedAndWatched) {
    FlowRun first;
    play(first);
    if (HasFatalFailure()) return;
    report("score attack, stage 1", first);
    EXPECT_GT(first.recorded, 0u);
    FlowRun again;
    play(again);
    if (HasFatalFailure()) return;
    expectSameHashes(first.hashes, again.hashes);
    EXPECT_EQ(again.hashes.size(), first.hashes.size());
    expectSameHashes(first.hashes, watch(first.keptFolder, 1, 20000), first.recorded);
}

// TRAINING from a start point: the stage starts at the point's stage frame,
// the boss of the point comes within the row's frames, the pilot plays on
// and the return button leads back to the training menu.
struct TrainingStart {
    int32_t stage;
    int32_t point;
    int32_t startFrame;  // the stage frame the point starts at
    int32_t bossKind;
    int bossFrameLimit;  // play frames until the boss must be on
    int playFrames;      // play frames the pilot plays once it is
};

constexpr TrainingStart kTrainingStarts[] = {
    {2, kStartPointMidBoss1, 3319, 81, 120, 600},
    {5, kStartPointBoss, 21096, 104, 800, 600},
};

class TrainingFlowTest : public FlowPlayTest, public testing::WithParamInterface<TrainingStart> {
protected:
    static bool bossOn(int32_t kind) {
        bool on = false;
        OBJtaskWalk(kEnemyGroup, [&on, kind](ObjTask* task) {
            on = on || (task->work != nullptr && task->work->kind == kind && task->state == kObjStateRun);
        });
        return on;
    }
    void play(const TrainingStart& start, FlowRun& run, int& bossFrame) {
        toMainMenu(run);
        if (HasFatalFailure()) return;
        idle(12);
        tap(kDownSwitch, 4);
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kTrainingMenuWait, 60));
        idle(12);
        tap(kDownSwitch, 5);
        setValue(trainingMenu.values[5], start.stage);
        if (HasFatalFailure()) return;
        tap(kDownSwitch);
        setValue(trainingMenu.values[6], start.point);
        if (HasFatalFailure()) return;
        tap(kUpSwitch, 6);
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kPlaying, 200));
        ASSERT_EQ(stageNumber, start.stage);
        EXPECT_GE(stageFrame, start.startFrame);
        Pilot pilot;
        const size_t first = run.hashes.size();
        ASSERT_TRUE(runWhile([&] { return !bossOn(start.bossKind); },
                             [&] { return switchesOfWord(inPlay() ? pilotInputWord(pilot) : 0); },
                             start.bossFrameLimit))
            << "no kind " << start.bossKind << " within " << start.bossFrameLimit << " frames";
        bossFrame = int(run.hashes.size() - first);
        for (int i = 0; i < start.playFrames; ++i) {
            ASSERT_EQ(sequence->state, kPlaying) << "the pilot lost the play";
            step(switchesOfWord(pilotInputWord(pilot)));
        }
        tap(kReturnSwitch);
        ASSERT_TRUE(runTo(kTrainingMenuWait, 120)) << testing::PrintToString(run.states);
        EXPECT_EQ(playIsRecorded, 0);
        expectStatesInOrder(run, {2102, 2150, 2152, 2160, 2163, 2164, 302, 2150, 2152});
    }
};

TEST_P(TrainingFlowTest, ThePlayStartsAtThePointAndEndsAtTheMenu) {
    const TrainingStart& start = GetParam();
    FlowRun first;
    int bossFrame = -1;
    play(start, first, bossFrame);
    if (HasFatalFailure()) return;
    std::printf("training stage %d point %d: boss kind %d on play frame %d\n", start.stage, start.point,
                start.bossKind, bossFrame);
    report("training", first);
    FlowRun again;
    int bossAgain = -1;
    play(start, again, bossAgain);
    if (HasFatalFailure()) return;
    EXPECT_EQ(bossAgain, bossFrame);
    expectSameHashes(first.hashes, again.hashes);
    EXPECT_EQ(again.hashes.size(), first.hashes.size());
}

INSTANTIATE_TEST_SUITE_P(StartPoints, TrainingFlowTest, testing::ValuesIn(kTrainingStarts),
                         [](const testing::TestParamInfo<TrainingStart>& info) {
                             return "Stage" + std::to_string(info.param.stage) + "Point" +
                                    std::to_string(info.param.point);
                         });

}  // namespace
