// A whole story game on the generated content, through the real menus and
// scenes: GAME START, the mode, the prologue with its tutorial played to
// the end, the assist and the leader, stages 1 to 5 each to its boss's death
// and its result, the ending of the route and its credit roll, the game
// over keeping the replay and the ranking with the play entered; the kept
// replay then watched in the viewer from stage 1 to the same hash on every
// play frame of every stage (the ORIGINAL and EXPERT true routes' are not).
// - The normal route: ORIGINAL, the pilot leaving the hidden targets alone;
//   stage 5's boss ends the game and the normal ending plays.
// - The true route: no continue, the pilot hunting each stage's hidden
//   target for its secret item; stage 5's boss calls the true last boss
//   (kind 105), whose death brings the true ending. At CASUAL, where that
//   boss asks no rank, and at ORIGINAL and EXPERT, where it asks for rank
//   15, which the medals and power tips of stages 1 to 5 have earned before
//   stage 5's boss comes (EXPERT at a smaller step a pick-up, its stages
//   offering about twice as many).
// The pilot alone loses its last fighter before the end (at stage 5's boss,
// as the stage plays show), so the fighter is kept invulnerable through its
// own accessor on every play frame, in the play and in the viewer alike. Each game prints
// its stages' play frames, its secret items and rank as each stage ended,
// its rank before and after stage 5's boss and its last hash.
#include "tests/game/play/whole_game_fixture.h"

namespace {

TEST_P(WholeGameTest, FromGameStartThroughFiveStagesToTheEndingAndBackInTheViewer) {
    const WholeGame& game = GetParam();
    const PlayedGame* played = playedGame(game);
    if (played == nullptr) return;
    const FlowRun& run = played->run;
    const GameLog& log = played->log;
    report(game, run, log);

    EXPECT_GT(log.tutorialFrames, 0);
    for (int32_t stage = 0; stage <= kGameLastStage; ++stage) EXPECT_GT(log.stageFrames[size_t(stage)], 0) << stage;
    EXPECT_EQ(log.creditCount, 1) << "the game took a continue";
    expectStatesInOrder(run, {250, 270, 300, 302, 400, 260, 275, 301, 302, 400, 301, 302, 400, 301, 302, 400, 301,
                              302, 400, 301, 302, 400, kGameEnding, kGameOverState, kGameOverWait, 502, 550, 552});
    EXPECT_EQ(log.endingReached, 1);
    EXPECT_EQ(log.trueLastBossSeen, game.trueRoute);
    EXPECT_EQ(log.trueRouteFlag, game.trueRoute ? 1 : 0);
    if (game.trueRoute) {
        EXPECT_GE(log.secretsAfter[kGameLastStage], 5);
    }
    if (game.mode >= kGameOriginal) {
        EXPECT_GE(log.rankBeforeStage5Boss, kGameTrueRouteRank) << "the rank as stage 5's boss came";
    }
    EXPECT_EQ(run.recorded, run.hashes.size()) << "every play frame of the five stages is in the replay";
    if (!game.watched) return;

    std::vector<uint64_t> watched = watch(restoreKept(*played), 1, kGameViewerFrameLimit, true);
    expectSameHashes(run.hashes, watched, run.recorded);
}

INSTANTIATE_TEST_SUITE_P(Routes, WholeGameTest, testing::ValuesIn(kWholeGames),
                         [](const testing::TestParamInfo<WholeGame>& info) { return info.param.name; });

}  // namespace
