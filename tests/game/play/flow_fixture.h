#pragma once
// The fixture of the whole plays that go through the game's menus and
// scenes: a fresh sequence as a game just started leaves it, a player's
// presses on the cabinet switches frame by frame, the states the sequence
// took and the texts it drew, a play frame's state hash kept, the ways
// through the selections to stage 1, the game over's replay kept and
// watched in the viewer.

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/bosses/tutorial.h"
#include "game/pool/collision.h"
#include "game/base/game_random.h"
#include "game/flow/game_sequence.h"
#include "game/pool/obj_work_views.h"
#include "game/session/replay_files.h"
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
#include "tests/game/play/frame_invariants.h"
#include "tests/game/play/play_fixture.h"

inline constexpr int32_t kMainMenuWait = 2102;
inline constexpr int32_t kScoreAttackMenuWait = 2112;
inline constexpr int32_t kTrainingMenuWait = 2152;
inline constexpr int32_t kRankingFromMenuWait = 2132;
inline constexpr int32_t kModeSelectWait = 251;
inline constexpr int32_t kDramaticSelectWait = 271;
inline constexpr int32_t kAssistSelectWait = 261;
inline constexpr int32_t kLeaderSelectWait = 276;
inline constexpr int32_t kContinueCountdown = 1101;
inline constexpr int32_t kContinueResume = 1102;
inline constexpr int32_t kGameOverState = 500;
inline constexpr int32_t kGameOverWait = 501;
inline constexpr int32_t kAttractRankingWait = 552;
inline constexpr int32_t kTitleWait = 201;
inline constexpr int32_t kStartPointMidBoss1 = 1;
inline constexpr int32_t kStartPointBoss = 3;

inline constexpr uint16_t kStartSwitch = uint16_t(1u << arcade::kSwitchStart);
inline constexpr uint16_t kButton1Switch = uint16_t(1u << arcade::kSwitchButton1);
inline constexpr uint16_t kButton2Switch = uint16_t(1u << (arcade::kSwitchButton1 + 1));
inline constexpr uint16_t kReturnSwitch = uint16_t(1u << (arcade::kSwitchButton1 + 5));
inline constexpr uint16_t kUpSwitch = uint16_t(1u << arcade::kSwitchUp);
inline constexpr uint16_t kDownSwitch = uint16_t(1u << arcade::kSwitchDown);
inline constexpr uint16_t kLeftSwitch = uint16_t(1u << arcade::kSwitchLeft);
inline constexpr uint16_t kRightSwitch = uint16_t(1u << arcade::kSwitchRight);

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
    bool hashed = true;  // the census's plays compare no hashes and skip their cost
};

// A player who wants to lose: towards the nearest enemy shot, or the nearest
// airborne enemy when no shot is on screen, never firing. It reads the play
// as the pilot does, head to tail, and writes nothing.
inline uint32_t flowSeekerWord() {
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
        // Their motions too, but the menu frame's: the game's first update
        // opened its two slots, and the game keeps them to its end.
        GameTask* root = GameTask::getInstance();
        for (int32_t slot = 0; slot < MotionSlotTable::kSlots; ++slot) {
            if (slot != menuFrameSlot && slot != menuFrameBgSlot) root->releaseMotionSlot(slot);
        }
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
        // The prologue's frames are checked as the stages' are; only the stages' are hashed.
        if (invariants != nullptr) invariants->check(inPlay() || (stageNumber == 0 && fieldRunning()));
        if (beforeFlush) beforeFlush();
        flushDraws();
        GameTask* root = GameTask::getInstance();
        for (int32_t slot = 0; slot < MotionSlotTable::kSlots; ++slot) {
            if (MMotion* motion = root->slotMotion(slot)) motion->update();
        }
        ++run.frames;
        if (run.states.empty() || sequence->state != run.states.back()) run.states.push_back(sequence->state);
        if (run.recorded == 0 && sequence->state == kGameOverState) run.recorded = run.hashes.size();
        if (inPlay() && run.hashed) run.hashes.push_back(gameStateHash());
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
    // TRAINING from a start point, played by an untouchable pilot until the
    // play ends: its boss beaten.
    void trainingPlayedThrough(int32_t stage, int32_t point) {
        trainingMenu.values[5] = stage;
        trainingMenu.values[6] = point;
        gameSettings.TRAINING_STAGE = stage;
        gameSettings.TRAINING_STARTPOINT = point;
        configSave();
        menuResultCode = 7;
        seqGoToSelected();
        ASSERT_TRUE(runTo(kTrainingMenuWait, 200));
        idle(30);
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kPlaying, 200));
        Pilot pilot;
        for (int i = 0; i < kTrainingFrameLimit && sequence->state == kPlaying; ++i) {
            fighterSetInvincible(60);
            step(switchesOfWord(pilotInputWord(pilot)));
        }
        ASSERT_NE(sequence->state, kPlaying) << "the boss was never beaten";
    }
    // A list menu's value moved to the wanted one as a player reads it off the screen.
    void setValue(int32_t& shown, int32_t want) {
        for (int i = 0; i < 20 && shown != want; ++i) tap(shown < want ? kRightSwitch : kLeftSwitch);
        ASSERT_EQ(shown, want);
    }

    static uint16_t switchesOfWord(uint32_t word) { return switchesOf(word); }
    static bool taskTagged(int group, const char (&tag)[5]) { return OBJtaskCountByTag(group, objTag(tag)) > 0; }
    // A running enemy of the kind.
    static bool kindOn(int32_t kind) {
        bool on = false;
        OBJtaskWalk(kEnemyGroup, [&on, kind](ObjTask* task) {
            on = on || (task->work != nullptr && task->work->kind == kind && task->state == kObjStateRun);
        });
        return on;
    }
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

    // The kept stage files in the viewer, nobody at the controls, until it
    // goes back to the replay list. A play that kept its fighter
    // invulnerable is watched the same way.
    std::vector<uint64_t> watch(const std::string& kept, int32_t firstStage, int limit, bool invulnerable = false) {
        FlowRun viewed;
        freshStart(viewed);
        replayChosenFolder = kept;
        replayChosenFirstStage = firstStage;
        menuResultCode = 6;
        seqGoToSelected();
        viewed.states = {sequence->state};
        const bool back = runWhile([this] { return sequence->state != kViewerList; },
                                   [invulnerable] {
                                       if (invulnerable && inPlay()) fighterSetInvincible(60);
                                       return uint16_t(0);
                                   },
                                   limit);
        EXPECT_TRUE(back) << "the viewer never went back to its list; states " << testing::PrintToString(viewed.states);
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
    static constexpr int kTrainingFrameLimit = 20000;
    FlowRun* current = nullptr;
    // Checked on every frame the fixture steps while set.
    FrameInvariants* invariants = nullptr;
    // Run on every frame the fixture steps while set, on the frame's draws.
    std::function<void()> beforeFlush;
    GameSettings startSettings{};
};
