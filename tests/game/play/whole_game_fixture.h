#pragma once
// The whole story games of the play tests (whole_game_test.cpp tells what
// a game goes through), played once a process: the cases that read a game
// share it, and the first to ask plays it. A played game keeps its flow's
// record, its log, the play census it left and the breaches of the frame
// invariants found on its frames, and the stage files its game over kept,
// so any case can watch them in the viewer from its own folder. CTest runs
// each case in a process of its own: there the census reads the games'
// census from the files their cases left (played_game_file.h).
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "game/play/boss_flags.h"
#include "game/frontend/ending/ending.h"
#include "game/frontend/play_scenes/countdown_select.h"
#include "game/stages/rank_carriers.h"
#include "game/base/play_census.h"
#include "tests/game/play/flow_fixture.h"
#include "tests/game/play/played_game_file.h"

constexpr int32_t kGameOriginal = 2;
constexpr int32_t kGameCasual = 1;
constexpr int32_t kGameExpert = 3;
constexpr int32_t kGameLastStage = 5;
constexpr int32_t kGameStage5BossKind = 104;
constexpr int32_t kGameTrueLastBossKind = 105;
// The rank the true last boss asks of ORIGINAL and EXPERT at the stage-5 boss's death.
constexpr int32_t kGameTrueRouteRank = 15;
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
    bool watched;  // watched in the viewer too
};

// The ORIGINAL and EXPERT true routes are not watched: the normal route's
// viewing plays an ORIGINAL game's rising rank back already.
constexpr WholeGame kWholeGames[] = {
    {"NormalRoute", kGameOriginal, false, false, true},
    {"TrueRoute", kGameCasual, true, true, true},
    {"TrueRouteOriginal", kGameOriginal, true, true, false},
    {"TrueRouteExpert", kGameExpert, true, true, false},
};

// What a whole game showed besides the flow's record.
struct GameLog {
    std::array<int, kGameLastStage + 1> stageFrames{};  // play frames of each stage (0 the prologue)
    std::array<int32_t, kGameLastStage + 1> secretsAfter{};  // secret items held when each stage ended
    std::array<int32_t, kGameLastStage + 1> rankAfter{};     // the rank when each stage ended
    int tutorialFrames = 0;
    bool trueLastBossSeen = false;
    bool stage5BossSeen = false;
    int32_t rankBeforeStage5Boss = 0;  // the rank as the stage-5 boss came on
    int32_t rankAtStage5 = 0;  // the last seen in stage 5
    int32_t creditCount = 0;  // the fighter's credit count in stage 5
    int32_t endingReached = 0;  // the flags as the game over left them
    int32_t trueRouteFlag = 0;
    double seconds = 0.0;
};

struct PlayedGame {
    FlowRun run;
    GameLog log;
    PlayCensus census;
    std::map<InvariantKey, InvariantTally> breaches;
    std::map<std::string, std::string> keptFiles;  // the kept stage files by name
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
        log.rankAfter[size_t(stageNumber)] = rankCounter;
        if (stageNumber == 0 && tutorialActive != 0) ++log.tutorialFrames;
        if (stageNumber == kGameLastStage) {
            log.rankAtStage5 = rankCounter;
            log.stage5BossSeen = log.stage5BossSeen || kindOn(kGameStage5BossKind);
            if (!log.stage5BossSeen) log.rankBeforeStage5Boss = rankCounter;
            log.creditCount = fighterGetCreditCount();
        }
        log.trueLastBossSeen = log.trueLastBossSeen || kindOn(kGameTrueLastBossKind);
        return switchesOfWord(pilotInputWord(pilot));
    }

    // GAME START at the mode, through the menus to the prologue's first play frame.
    void startStory(FlowRun& run, int32_t mode) {
        toMainMenu(run);
        if (HasFatalFailure()) return;
        idle(12);
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kModeSelectWait, 600));
        idle(31);
        choose(mode);
        if (HasFatalFailure()) return;
        decide(kModeSelectWait, 0);
        decide(kDramaticSelectWait, 31);
        ASSERT_TRUE(runTo(kPlaying, 200));
        ASSERT_EQ(stageNumber, 0);
        ASSERT_EQ(gameMode, mode);
    }

    void playGame(const WholeGame& game, FlowRun& run, GameLog& log) {
        const auto start = std::chrono::steady_clock::now();
        startStory(run, game.mode);
        if (HasFatalFailure()) return;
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
        log.endingReached = endingReached;
        log.trueRouteFlag = trueRouteFlag;
        log.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    static void report(const WholeGame& game, const FlowRun& run, const GameLog& log) {
        std::printf("%s: %d frames, %zu play frames, %.1f s; prologue %d (tutorial %d)", game.name, run.frames,
                    run.hashes.size(), log.seconds, log.stageFrames[0], log.tutorialFrames);
        for (int32_t stage = 1; stage <= kGameLastStage; ++stage) {
            std::printf(", stage %d %d (secret items %d, rank %d)", stage, log.stageFrames[size_t(stage)],
                        log.secretsAfter[size_t(stage)], log.rankAfter[size_t(stage)]);
        }
        std::printf("; rank %d before stage 5's boss, %d at the end; last hash %016" PRIx64 "\n",
                    log.rankBeforeStage5Boss, log.rankAtStage5, run.hashes.empty() ? uint64_t(0) : run.hashes.back());
    }

    // The route played once in this process: the first case to ask plays it.
    // With HALVIR_WHOLE_GAMES_DIR set, it leaves its census there too.
    const PlayedGame* playedGame(const WholeGame& game) {
        std::map<std::string, PlayedGame>& games = playedGames();
        if (auto found = games.find(game.name); found != games.end()) return &found->second;
        const std::string shared = sharedGameFile(game);
        if (!shared.empty()) std::filesystem::remove(shared);
        PlayedGame played;
        FrameInvariants frames;
        invariants = &frames;
        censusClear();
        playGame(game, played.run, played.log);
        invariants = nullptr;
        if (HasFatalFailure()) return nullptr;
        played.census = playCensus();
        played.breaches = frames.tallies;
        for (const auto& file : std::filesystem::directory_iterator(played.run.keptFolder)) {
            std::ifstream in(file.path(), std::ios::binary);
            played.keptFiles[file.path().filename().string()].assign(std::istreambuf_iterator<char>(in),
                                                                     std::istreambuf_iterator<char>());
        }
        if (!shared.empty()) {
            EXPECT_TRUE(writePlayedGame(shared, {played.census, played.breaches})) << shared;
        }
        return &games.emplace(game.name, std::move(played)).first->second;
    }
    // A game's census and breaches: read from the file its own case left in
    // HALVIR_WHOLE_GAMES_DIR when this process has not played it and the
    // file is newer than this binary (the game plays alike in every run of
    // one build), else played here. False when the play failed or the file
    // can't be read.
    bool gameRecord(const WholeGame& game, PlayedGameRecord& record) {
        const std::string shared = sharedGameFile(game);
        std::error_code error;
        const auto written = std::filesystem::last_write_time(shared, error);
        if (!shared.empty() && !error && playedGames().count(game.name) == 0 &&
            written >= std::filesystem::last_write_time("/proc/self/exe")) {
            std::printf("%s: its census read from %s\n", game.name, shared.c_str());
            const bool read = readPlayedGame(shared, record);
            EXPECT_TRUE(read) << shared << " is not a census file";
            return read;
        }
        const PlayedGame* played = playedGame(game);
        if (played == nullptr) return false;
        record = {played->census, played->breaches};
        return true;
    }
    static std::map<std::string, PlayedGame>& playedGames() {
        static std::map<std::string, PlayedGame> games;
        return games;
    }
    // Empty when HALVIR_WHOLE_GAMES_DIR is not set.
    static std::string sharedGameFile(const WholeGame& game) {
        const char* folder = std::getenv("HALVIR_WHOLE_GAMES_DIR");
        if (folder == nullptr || *folder == '\0') return {};
        std::filesystem::create_directories(folder);
        return std::string(folder) + "/" + game.name + ".census";
    }
    // The stage files a played game kept, in this case's folder; returns the folder.
    std::string restoreKept(const PlayedGame& played) {
        const std::string kept = folder.path("kept");
        std::filesystem::create_directories(kept);
        for (const auto& [name, bytes] : played.keptFiles) std::ofstream(kept + "/" + name, std::ios::binary) << bytes;
        return kept;
    }

    int hurry = 0;
};

