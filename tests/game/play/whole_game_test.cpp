// A whole story game on the generated content, through the real menus and
// scenes: GAME START, the mode, the prologue with its tutorial played to
// the end, the assist and the leader, stages 1 to 5 each to its boss's death
// and its result, the ending of the route and its credit roll, the game
// over keeping the replay and the ranking with the play entered; the kept
// replay then watched in the viewer from stage 1 to the same hash on every
// play frame of every stage.
// - The normal route: ORIGINAL, the pilot leaving the hidden targets alone;
//   stage 5's boss ends the game and the normal ending plays.
// - The true route: CASUAL (its true last boss asks no rank), no continue,
//   the pilot hunting each stage's hidden target for its secret item; stage
//   5's boss calls the true last boss (kind 105), whose death brings the
//   true ending.
// The pilot alone loses its last fighter before the end (at stage 5's boss,
// as the stage plays show), so the fighter is kept invulnerable through its
// own accessor on every play frame, in the play and in the viewer alike. Each game prints
// its stages' play frames, its secret items and its last hash.
#include <array>
#include <chrono>

#include "game/play/boss_flags.h"
#include "game/frontend/ending/ending.h"
#include "game/frontend/play_scenes/countdown_select.h"
#include "game/stages/rank_carriers.h"
#include "tests/game/play/flow_fixture.h"

namespace {

constexpr int32_t kGameOriginal = 2;
constexpr int32_t kGameCasual = 1;
constexpr int32_t kGameLastStage = 5;
constexpr int32_t kGameTrueLastBossKind = 105;
constexpr int32_t kGameEnding = 450;
// Frames from the first play frame of the prologue to the game over: the
// five stages take about 105,000 play frames, their scenes and the ending a
// few thousand more.
constexpr int kGameFrameLimit = 160000;
constexpr int kGameViewerFrameLimit = 150000;

struct WholeGame {
    const char* name;
    int32_t mode;
    bool huntSecrets;
    bool trueRoute;
};

constexpr WholeGame kWholeGames[] = {
    {"NormalRoute", kGameOriginal, false, false},
    {"TrueRoute", kGameCasual, true, true},
};

// What a whole game showed besides the flow's record.
struct GameLog {
    std::array<int, kGameLastStage + 1> stageFrames{};  // play frames of each stage (0 the prologue)
    std::array<int32_t, kGameLastStage + 1> secretsAfter{};  // secret items held when each stage ended
    int tutorialFrames = 0;
    bool trueLastBossSeen = false;
    int32_t rankAtStage5 = 0;
    int32_t creditCount = 0;  // the fighter's credit count in stage 5
    double seconds = 0.0;
};

class WholeGameTest : public FlowPlayTest, public testing::WithParamInterface<WholeGame> {
protected:
    // A countdown screen's choice moved to the wanted one, Down a step.
    void choose(int32_t want) {
        for (int i = 0; i < 8 && countdownState.choice != want; ++i) tap(kDownSwitch);
        ASSERT_EQ(countdownState.choice, want);
    }

    // Every frame of a stage (the prologue too): the fighter kept
    // invulnerable, the pilot at the controls. On the selections button 1
    // now and then; the results, the ending and the roll run by themselves.
    uint16_t hands(Pilot& pilot, GameLog& log) {
        const int32_t state = sequence->state;
        if (state == kAssistSelectWait || state == kLeaderSelectWait) {
            return ++hurry % kHurryFrames == 1 ? kButton1Switch : uint16_t(0);
        }
        if (stageNumber < 0 || stageNumber > kGameLastStage || !fieldRunning()) return 0;
        fighterSetInvincible(60);
        ++log.stageFrames[size_t(stageNumber)];
        log.secretsAfter[size_t(stageNumber)] = fighterGetSecretItems();
        if (stageNumber == 0 && tutorialActive != 0) ++log.tutorialFrames;
        if (stageNumber == kGameLastStage) {
            log.rankAtStage5 = rankCounter;
            log.creditCount = fighterGetCreditCount();
        }
        log.trueLastBossSeen = log.trueLastBossSeen || kindOn(kGameTrueLastBossKind);
        return switchesOfWord(pilotInputWord(pilot));
    }

    void playGame(const WholeGame& game, FlowRun& run, GameLog& log) {
        const auto start = std::chrono::steady_clock::now();
        toMainMenu(run);
        if (HasFatalFailure()) return;
        idle(12);
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kModeSelectWait, 600));
        idle(31);
        choose(game.mode);
        if (HasFatalFailure()) return;
        decide(kModeSelectWait, 0);
        decide(kDramaticSelectWait, 31);
        ASSERT_TRUE(runTo(kPlaying, 200));
        ASSERT_EQ(stageNumber, 0);
        ASSERT_EQ(gameMode, game.mode);
        Pilot pilot;
        pilot.huntSecrets = game.huntSecrets;
        hurry = 0;
        ASSERT_TRUE(runWhile([this] { return sequence->state != kGameOverState; }, [&] { return hands(pilot, log); },
                             kGameFrameLimit))
            << "no game over after " << kGameFrameLimit << " frames; states " << testing::PrintToString(run.states);
        keepTheReplay(run);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(runTo(kAttractRankingWait, 300)) << testing::PrintToString(run.states);
        EXPECT_TRUE(taskTagged(kSceneGroup, "RANK"));
        EXPECT_GE(sequence->actWords[kSeqActBestPlace], 0) << "the game was not entered in the ranking";
        log.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    static void report(const WholeGame& game, const FlowRun& run, const GameLog& log) {
        std::printf("%s: %d frames, %zu play frames, %.1f s; prologue %d (tutorial %d)", game.name, run.frames,
                    run.hashes.size(), log.seconds, log.stageFrames[0], log.tutorialFrames);
        for (int32_t stage = 1; stage <= kGameLastStage; ++stage) {
            std::printf(", stage %d %d (secret items %d)", stage, log.stageFrames[size_t(stage)],
                        log.secretsAfter[size_t(stage)]);
        }
        std::printf("; rank %d at stage 5; last hash %016" PRIx64 "\n", log.rankAtStage5,
                    run.hashes.empty() ? uint64_t(0) : run.hashes.back());
    }

    int hurry = 0;
};

TEST_P(WholeGameTest, FromGameStartThroughFiveStagesToTheEndingAndBackInTheViewer) {
    const WholeGame& game = GetParam();
    FlowRun run;
    GameLog log;
    playGame(game, run, log);
    if (HasFatalFailure()) return;
    report(game, run, log);

    EXPECT_GT(log.tutorialFrames, 0);
    for (int32_t stage = 0; stage <= kGameLastStage; ++stage) EXPECT_GT(log.stageFrames[size_t(stage)], 0) << stage;
    EXPECT_EQ(log.creditCount, 1) << "the game took a continue";
    expectStatesInOrder(run, {250, 270, 300, 302, 400, 260, 275, 301, 302, 400, 301, 302, 400, 301, 302, 400, 301,
                              302, 400, 301, 302, 400, kGameEnding, kGameOverState, kGameOverWait, 502, 550, 552});
    EXPECT_EQ(endingReached, 1);
    EXPECT_EQ(log.trueLastBossSeen, game.trueRoute);
    EXPECT_EQ(trueRouteFlag, game.trueRoute ? 1 : 0);
    if (game.trueRoute) {
        EXPECT_GE(log.secretsAfter[kGameLastStage], 5);
    }
    EXPECT_EQ(run.recorded, run.hashes.size()) << "every play frame of the five stages is in the replay";

    std::vector<uint64_t> watched = watch(run.keptFolder, 1, kGameViewerFrameLimit, true);
    expectSameHashes(run.hashes, watched, run.recorded);
}

INSTANTIATE_TEST_SUITE_P(Routes, WholeGameTest, testing::ValuesIn(kWholeGames),
                         [](const testing::TestParamInfo<WholeGame>& info) { return info.param.name; });

}  // namespace
