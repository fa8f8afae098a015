// Each stage played by the pilot as a score-attack play on the generated
// content, from the stage start to the stage clear its boss's death brings:
// the boss must come, die and be gone, and the stage result counts every
// medal line the fighter took into the score. A second play in the same
// process plays alike, and the viewer plays the recorded stage back frame by
// frame to the same state hashes. A play prints its length, its time and
// its last state hash.
//
// The stages are a table: a stage is added with its boss's kind and the
// play frames it may take at most. Where the pilot alone would lose its
// lives, a row keeps the fighter invulnerable (the fighter's own accessor,
// every play frame of every run alike, so the runs stay comparable). The
// head-up display shows a boss gauge during the fight and none once the
// boss has died (the stage result).
#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/frontend/play_scenes/stage_results.h"
#include "game/frontend/scene.h"
#include "game/pool/collision.h"
#include "game/objects/hud.h"
#include "game/stages/enemies/boss_library.h"
#include "game/stages/enemies/enemy_kinds.h"
#include "tests/game/play/play_fixture.h"

namespace {

struct StagePlay {
    int32_t stage;
    int32_t bossKind;
    int playFrameLimit;  // the play fails when the stage has not cleared by then
    bool invulnerable;
};

constexpr StagePlay kStagePlays[] = {
    {1, 100, 20000, false},
    {2, 101, 16000, false},
    {3, 102, 30000, false},
    {4, 103, 27000, false},
    // The pilot loses its last fighter in the boss's last form.
    {5, 104, 38000, true},
};

// What one pilot's play of a stage showed.
struct PilotPlay {
    std::vector<uint64_t> hashes;  // one a play frame
    int bossFirstFrame = -1;       // the play frame the boss came on
    int bossDyingFrame = -1;       // the play frame it started its death
    bool bossGone = false;         // no boss task left when the stage cleared
    bool gaugeWithBoss = false;    // the display showed a boss gauge while the boss fought
    bool gaugeInResult = false;    // ... in a frame of the stage result
    int livesLost = 0;
    std::array<int32_t, 4> medals{};
    std::array<uint64_t, 4> counted{};
    uint64_t scoreBeforeResult = 0;
    uint64_t scoreAfterResult = 0;
    std::string stageFileName;  // the stage file the play recorded, and its bytes
    std::string stageFileBytes;
    double seconds = 0.0;
};

constexpr int32_t kStageClear = 400;
constexpr int32_t kGameOver = 500;
constexpr int32_t kContinue = 1100;
constexpr int kResultFrameLimit = 3000;
constexpr int kViewerFrameLimit = 45000;
// Frames outside play a stage may run besides its play frames (the stage's
// start, the boss's death).
constexpr int kSceneFrameLimit = 2000;
constexpr int32_t kScoreAttack = 2;
constexpr int32_t kReplayViewer = 6;
constexpr int32_t kBossFighting = 1;
constexpr int32_t kBossDying = 3;

class StagePlayTest : public PlayFixture, public testing::WithParamInterface<StagePlay> {
protected:
    // A fresh sequence, its boot run, ready to be sent to a selection.
    void freshSequence() {
        // Every task released through its callbacks first, so the live
        // counters the releases keep (shots, items) go back as in the game.
        OBJtaskReleaseAll(nullptr);
        GameTask::getInstance()->releaseLeftoverMotionSlots();
        createSequence();
        frame();
    }

    std::string keptFolder() const { return folder.path("kept"); }

    // The boss task's record, or null.
    static ObjWork* bossOf(int32_t kind) {
        ObjWork* found = nullptr;
        OBJtaskWalk(kEnemyGroup, [&found, kind](ObjTask* task) {
            if (found == nullptr && task->work != nullptr && task->work->kind == kind && task->state == kObjStateRun) {
                found = task->work;
            }
        });
        return found;
    }

    void watchBoss(const StagePlay& play, PilotPlay& run) {
        const int at = int(run.hashes.size());
        const ObjWork* boss = bossOf(play.bossKind);
        if (boss != nullptr && run.bossFirstFrame < 0) run.bossFirstFrame = at;
        if (boss != nullptr && boss->lifeState == kBossDying && run.bossDyingFrame < 0) run.bossDyingFrame = at;
        if (boss != nullptr && boss->lifeState == kBossFighting && !run.gaugeWithBoss) {
            run.gaugeWithBoss = hudShowsABossGauge();
        }
    }

    // The sprites the head-up display queues when drawn now.
    static int hudSprites() {
        int sprites = 0;
        OBJtaskWalk(kSceneGroup, [&sprites](ObjTask* task) {
            if (task->tag != objTag("INFO") || task->work == nullptr) return;
            const int before = OBJdrawStoreCount();
            TSKinfoDraw(task, task->work);
            for (int k = before; k < OBJdrawStoreCount(); ++k) sprites += OBJdrawStoreEntry(k)->type == kDrawSprite;
        });
        flushDraws();
        return sprites;
    }
    // Whether the display, drawn now, shows a boss gauge: it draws more than
    // it would with no gauge registered (the gauges' words are put back).
    static bool hudShowsABossGauge() {
        BossGauge kept[2];
        std::copy(std::begin(bossGauges), std::end(bossGauges), kept);
        const int shown = hudSprites();
        bossGaugesClear();
        const int without = hudSprites();
        std::copy(std::begin(kept), std::end(kept), bossGauges);
        return shown != without;
    }

    // The stage as a score-attack play with the pilot at the controls, until its result has ended.
    void pilotPlay(const StagePlay& play, PilotPlay& run) {
        freshSequence();
        gameSettings.SCOREATTACK_STAGE = play.stage;
        gameSettings.SAVE_REPLAY = 0;
        // As the score-attack menu leaves it: the play is recorded.
        playIsRecorded = 1;
        menuResultCode = kScoreAttack;
        seqGoToSelected();
        Pilot pilot;
        int32_t lives = -1;
        for (int i = 0; i < play.playFrameLimit + kSceneFrameLimit && sequence->state != kStageClear; ++i) {
            if (sequence->state == kGameOver || sequence->state == kContinue) {
                FAIL() << "the pilot lost the play at play frame " << run.hashes.size() << " (lives lost "
                       << run.livesLost << ", the boss from play frame " << run.bossFirstFrame << ")";
            }
            const bool playing = inPlay();
            if (playing && play.invulnerable) fighterSetInvincible(60);
            playFrame(playing ? pilotInputWord(pilot) : 0);
            if (HasFatalFailure()) return;
            if (!inPlay()) continue;
            run.hashes.push_back(gameStateHash());
            watchBoss(play, run);
            if (lives >= 0 && fighterGetLives() < lives) ++run.livesLost;
            lives = fighterGetLives();
            if (int(run.hashes.size()) > play.playFrameLimit) break;
        }
        ASSERT_EQ(sequence->state, kStageClear) << "the stage has not cleared in " << run.hashes.size()
                                                << " play frames (the boss from play frame " << run.bossFirstFrame << ")";
        // The stage file as the stage clear saved it; the end of a play moves the temporary folder's files on.
        run.stageFileName = std::filesystem::path(replayStagePath()).filename().string();
        std::ifstream stageFile(replayStagePath(), std::ios::binary);
        run.stageFileBytes.assign(std::istreambuf_iterator<char>(stageFile), std::istreambuf_iterator<char>());
        ASSERT_FALSE(run.stageFileBytes.empty()) << "the stage clear saved no stage file";
        run.bossGone = bossOf(play.bossKind) == nullptr;
        if (const ObjWork* fighterWork = fighterGetWork()) {
            for (size_t line = 0; line < run.medals.size(); ++line) run.medals[line] = fighterWork->family.fighter.medals[line];
        }
        run.scoreBeforeResult = fighterGetScore();
        // The result counts by itself; the play ends with it.
        for (int i = 0; i < kResultFrameLimit && sequence->state != kGameOver; ++i) {
            playFrame(0);
            if (HasFatalFailure()) return;
            if (OBJtaskCountByTag(kSceneGroup, objTag("STGC")) == 0) continue;
            run.gaugeInResult = run.gaugeInResult || hudShowsABossGauge();
            run.counted = resultShown;
            run.scoreAfterResult = fighterGetScore();
        }
        ASSERT_EQ(sequence->state, kGameOver) << "the stage result never ended";
    }

    // The stage as the pilot played it first in this process; a play's
    // cases share it, and a case run alone plays it itself.
    const PilotPlay* firstPlay(const StagePlay& play) {
        static std::map<int32_t, PilotPlay> plays;
        if (auto found = plays.find(play.stage); found != plays.end()) return &found->second;
        PilotPlay run;
        const auto start = std::chrono::steady_clock::now();
        pilotPlay(play, run);
        if (HasFatalFailure()) return nullptr;
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return &plays.emplace(play.stage, std::move(run)).first->second;
    }

    // The stage file a play recorded, in the viewer with nobody at the controls.
    std::vector<uint64_t> playBack(const StagePlay& play, const PilotPlay& run) {
        std::filesystem::create_directories(keptFolder());
        std::ofstream(keptFolder() + "/" + run.stageFileName, std::ios::binary) << run.stageFileBytes;
        freshSequence();
        replayChosenFolder = keptFolder();
        replayChosenFirstStage = play.stage;
        menuResultCode = kReplayViewer;
        seqGoToSelected();
        std::vector<uint64_t> hashes;
        for (int i = 0; i < kViewerFrameLimit && sequence->state != kViewerList; ++i) {
            if (inPlay() && play.invulnerable) fighterSetInvincible(60);
            playFrame(0);
            if (HasFatalFailure()) return hashes;
            if (!inPlay()) continue;
            hashes.push_back(gameStateHash());
        }
        EXPECT_EQ(sequence->state, kViewerList) << "the viewer never went back to its list";
        return hashes;
    }

    // Every play frame of the recorded play, in order; the viewer may run a
    // few frames past the end of its input before it leaves the stage.
    static void expectSameHashes(const std::vector<uint64_t>& want, const std::vector<uint64_t>& got) {
        ASSERT_GE(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "first difference at play frame " << i;
    }
};

TEST_P(StagePlayTest, ThePilotPlaysTheStageAndTheResultCounts) {
    const StagePlay& play = GetParam();
    const PilotPlay* played = firstPlay(play);
    if (played == nullptr) return;
    const PilotPlay& first = *played;
    std::printf("stage %d: %zu play frames in %.1f s, boss from play frame %d, dying from %d, lives lost %d, last hash "
                "%016" PRIx64 "\n",
                play.stage, first.hashes.size(), first.seconds, first.bossFirstFrame, first.bossDyingFrame,
                first.livesLost, first.hashes.back());
    // The boss came, and its death cleared the stage.
    EXPECT_GE(first.bossFirstFrame, 0) << "the stage cleared without its boss";
    EXPECT_GT(first.bossDyingFrame, first.bossFirstFrame) << "the boss never died";
    EXPECT_TRUE(first.bossGone);
    // Its gauge came with it and went with it.
    EXPECT_TRUE(first.gaugeWithBoss);
    EXPECT_FALSE(first.gaugeInResult);
    for (size_t line = 0; line < first.medals.size(); ++line) {
        EXPECT_EQ(first.counted[line], uint64_t(first.medals[line])) << "medal line " << line;
    }
    EXPECT_GE(first.scoreAfterResult, first.scoreBeforeResult);
}

// A second play of the stage from a fresh sequence in the same process
// plays as the first: nothing of the first carries over.
TEST_P(StagePlayTest, ThePilotPlaysTheStageAlikeTwice) {
    const StagePlay& play = GetParam();
    const PilotPlay* played = firstPlay(play);
    if (played == nullptr) return;
    const PilotPlay& first = *played;
    PilotPlay again;
    pilotPlay(play, again);
    if (HasFatalFailure()) return;
    expectSameHashes(first.hashes, again.hashes);
    EXPECT_EQ(again.hashes.size(), first.hashes.size());
}

TEST_P(StagePlayTest, TheRecordedStagePlaysBackFrameByFrame) {
    const StagePlay& play = GetParam();
    const PilotPlay* first = firstPlay(play);
    if (first == nullptr) return;
    const std::vector<uint64_t> played = playBack(play, *first);
    if (HasFatalFailure()) return;
    expectSameHashes(first->hashes, played);
}


INSTANTIATE_TEST_SUITE_P(Stages, StagePlayTest, testing::ValuesIn(kStagePlays),
                         [](const testing::TestParamInfo<StagePlay>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
