// Whole plays of the game's other flows on the generated content, through
// the real menus, a player's presses on the cabinet switches:
// - a story game from GAME START (the prologue's tutorial skipped, the
//   assist and leader chosen) whose fighter flies into the enemy shots until
//   the continue opens: one run lets the countdown run out, one continues
//   and later refuses; then the game over keeps the replay, the ranking
//   shows the play and the attract side goes back to the title; a kept
//   story replay is also watched after a lost score-attack play of stage 3,
//   and after a training play left in stage 4's boss fight;
// - the same on the cabinet, not in free play: a coin and START pay for the
//   continue;
// - a score-attack play of stage 1 chosen on its menu, lost the same way
//   (no continue), its ranking page and back to the main menu;
// - a score-attack play of stage 2 lost at its mid-boss, shown in the
//   ranking with "2 MBOSS";
// - training from a start point: the stage begins there, its boss comes, the
//   pilot plays it and the return button leads back to the training menu;
// - a score-attack play of stage 1 left in the middle, the pilot's shots in
//   flight, by the return button or by the fixture torn down and set up as
//   between two tests: nothing of it is left live, and the same play after
//   it plays alike.
// Each flow is played twice from a fresh sequence to the same hash on every
// play frame; a recorded play is watched in the viewer to the same hashes.
// Each test prints its play frames and its last hash.
#include <algorithm>
#include <string>

#include "game/objects/fshot.h"
#include "game/objects/item.h"
#include "game/play/stage_services.h"
#include "game/stages/enemies/shots/eshot.h"
#include "tests/game/play/flow_fixture.h"

namespace {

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
    static constexpr int32_t kScoreAttackCode = 2;
    static constexpr int32_t kTrainingCode = 8;
    static constexpr int kBurstFrameLimit = 20000;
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

// A kept story replay watched after a score-attack play of stage 3, whose
// recording left the last header the viewer sees before it loads the
// story's, plays as the story game did.
TEST_F(StoryFlowTest, AStoryReplayWatchedAfterAScoreAttackPlayPlaysAsRecorded) {
    FlowRun story;
    playWithoutContinue(story);
    if (HasFatalFailure()) return;
    FlowRun scoreAttack;
    freshStart(scoreAttack);
    gameSettings.SCOREATTACK_STAGE = 3;
    playIsRecorded = 1;
    menuResultCode = kScoreAttackCode;
    seqGoToSelected();
    ASSERT_TRUE(runWhile([] { return seqTask->state != kGameOverState; },
                         [] { return switchesOfWord(flowSeekerWord()); }, kLoseFrameLimit))
        << "the score-attack fighter was still flying";
    ASSERT_GE(replayHeader.category, 4) << "the last recorded header is not a score-attack play's";
    expectSameHashes(story.hashes, watch(story.keptFolder, 1, 20000), story.recorded);
}

// A kept story replay watched again after a training play left in stage 4's
// boss fight while the boss's burst was up (a game-wide word only that boss
// clears, by its calm step and its next start), with every other word a play
// left in the middle leaves behind: it plays as it did when watched first.
TEST_F(StoryFlowTest, AStoryReplayWatchedAfterAPlayLeftInStageFoursBossFightPlaysAsWatchedFirst) {
    FlowRun story;
    playWithoutContinue(story);
    if (HasFatalFailure()) return;
    const std::vector<uint64_t> first = watch(story.keptFolder, 1, 20000);
    expectSameHashes(story.hashes, first, story.recorded);
    FlowRun training;
    freshStart(training);
    gameSettings.TRAINING_STAGE = 4;
    gameSettings.TRAINING_STARTPOINT = kStartPointBoss;
    gameSettings.SAVE_REPLAY = 0;
    menuResultCode = kTrainingCode;
    seqGoToSelected();
    // Nobody at the controls and the fighter kept invulnerable: the boss
    // lives on through its attacks to the one that raises the burst.
    ASSERT_TRUE(runWhile([] { return st4BurstSignal == 0; },
                         [] {
                             if (inPlay()) fighterSetInvincible(60);
                             return uint16_t(0);
                         },
                         kBurstFrameLimit))
        << "stage 4's boss never raised its burst";
    const std::vector<uint64_t> again = watch(story.keptFolder, 1, 20000);
    EXPECT_EQ(again.size(), first.size());
    expectSameHashes(first, again);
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
class ScoreAttackStart : public FlowPlayTest {
protected:
    // From the title through the main menu's SCORE ATTACK, with the stage
    // chosen on its second row, into the stage's play.
    void startScoreAttack(FlowRun& run, int32_t stage) {
        toMainMenu(run);
        if (HasFatalFailure()) return;
        idle(12);
        tap(kDownSwitch);
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kScoreAttackMenuWait, 60));
        idle(12);
        tap(kDownSwitch);
        setValue(scoreAttackMenu.values[1], stage);
        if (HasFatalFailure()) return;
        tap(kUpSwitch);
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kPlaying, 200));
        ASSERT_EQ(stageNumber, stage);
    }
};

class ScoreAttackFlowTest : public ScoreAttackStart {
protected:
    void play(FlowRun& run) {
        startScoreAttack(run, 1);
        if (HasFatalFailure()) return;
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

// SCORE ATTACK on stage 2, flown untouched to its mid-boss and lost there:
// the game over keeps the play's progress, and the ranking view shows the
// stage with "MBOSS" on the play's row.
class ScoreAttackMidBossFlowTest : public ScoreAttackStart {};

TEST_F(ScoreAttackMidBossFlowTest, AGameOverAtTheStageTwoMidBossShowsItInTheRanking) {
    FlowRun run;
    startScoreAttack(run, 2);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(runWhile([] { return !kindOn(81); },
                         [] {
                             if (inPlay()) fighterSetInvincible(60);
                             return uint16_t(0);
                         },
                         6000))
        << "no stage-2 mid-boss";
    EXPECT_EQ(stageProgress, 1);
    const bool lost = runWhile([] { return seqTask->state != kGameOverState; },
                               [] { return switchesOfWord(flowSeekerWord()); }, 8000);
    ASSERT_TRUE(lost) << "the fighter was still flying";
    EXPECT_EQ(stageNumber, 2);
    keepTheReplay(run);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(runTo(kRankingFromMenuWait, 300)) << testing::PrintToString(run.states);
    idle(kRankingInputLock + 2);
    EXPECT_EQ(rankingViewPage.category, 2 + 3);
    EXPECT_GE(sequence->actWords[kSeqActBestPlace], 0) << "the play did not rank";
    const bool shown = std::any_of(run.texts.begin(), run.texts.end(),
                                   [](const std::string& text) { return text.find("2 MBOSS") != std::string::npos; });
    EXPECT_TRUE(shown) << "no \"2 MBOSS\" among " << run.texts.size() << " texts";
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
        ASSERT_TRUE(runWhile([&] { return !kindOn(start.bossKind); },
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

// A play left in the middle of stage 1 with the pilot's shots in flight,
// then the same play again: the second plays as the first frame by frame.
// A live count a release gives back (the fighter's shots cap its fire) must
// be down once the play is left.
enum class LeftBy { returnButton, fixtureTornDown };

class LeftPlayTest : public FlowPlayTest, public testing::WithParamInterface<LeftBy> {
protected:
    static constexpr int kPlayFrames = 600;
    static constexpr int32_t kScoreAttackSelection = 2;

    void play(FlowRun& run) {
        freshStart(run);
        gameSettings.SAVE_REPLAY = 0;
        gameSettings.SCOREATTACK_STAGE = 1;
        playIsRecorded = 1;
        menuResultCode = kScoreAttackSelection;
        seqGoToSelected();
        Pilot pilot;
        ASSERT_TRUE(runWhile([&run] { return run.hashes.size() < size_t(kPlayFrames); },
                             [&pilot] { return switchesOfWord(inPlay() ? pilotInputWord(pilot) : 0); },
                             kPlayFrames + 600));
        ASSERT_EQ(sequence->state, kPlaying) << "the pilot lost the play";
    }
    void leave(LeftBy by) {
        if (by == LeftBy::returnButton) {
            tap(kReturnSwitch);
            ASSERT_TRUE(runTo(kScoreAttackMenuWait, 120)) << testing::PrintToString(current->states);
        } else {
            TearDown();
            SetUp();
        }
    }
};

TEST_P(LeftPlayTest, NothingOfThePlayStaysLiveAndTheSamePlayPlaysAlike) {
    FlowRun first;
    play(first);
    if (HasFatalFailure()) return;
    ASSERT_GT(fshotCounters.all, 0) << "no shot in flight when the play was left";
    leave(GetParam());
    if (HasFatalFailure()) return;
    EXPECT_EQ(fshotCounters.all, 0);
    EXPECT_EQ(fshotCounters.own, 0);
    EXPECT_EQ(fshotCounters.gun, 0);
    EXPECT_EQ(itemLiveBombs + itemLiveChanges + itemLiveSways, 0);
    FlowRun again;
    play(again);
    if (HasFatalFailure()) return;
    expectSameHashes(first.hashes, again.hashes);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeftPlayTest, testing::Values(LeftBy::returnButton, LeftBy::fixtureTornDown),
                         [](const testing::TestParamInfo<LeftBy>& info) {
                             return std::string(info.param == LeftBy::returnButton ? "ReturnButton" : "FixtureTornDown");
                         });

}  // namespace
