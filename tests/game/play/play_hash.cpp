// game_play_hash: fixed pilot plays through the real game main update, and
// a digest of their per-frame state hashes, to compare builds: the same
// sources built at -O0, -O1 with the sanitizers and -O2/-O3, and by both
// compilers, must print the same lines. The plays: a stage-1 score attack,
// stage 5's boss from its training start point, and the normal route's
// whole story game (as the whole-game test plays it) with its kept replay
// watched in the viewer, which must match the game on every recorded play
// frame. It exits non-zero when a play fails, the viewer parts from the
// game or any check of the fixtures it shares with the tests fails. Run
// from any build tree (scripts/test runs it in two):
//
//   game_play_hash            one line a play and the digest of them all
//   game_play_hash --each     every play frame's hash too (diff two builds'
//                             output to find the first frame that parts)
//   game_play_hash --densest  stage 5 played through: its densest second and
//                             the second of its boss (kind 104) with most
//                             live tasks, as the densest-frame benchmark
//                             uses, and the digest of the whole play
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/game_state_hash.h"
#include "game/pool/obj_task.h"
#include "game/stages/stage_field.h"
#include "tests/game/play/pilot_run.h"
#include "tests/game/play/whole_game_fixture.h"

namespace {

enum class PlayStart { scoreAttack, trainingBoss };

struct HashedPlay {
    const char* name;
    PlayStart start;
    int32_t stage;
    int playFrames;
};

// A stage played from its start, and a boss fight, a few thousand play
// frames each: the fighter kept invulnerable, so every build plays as long.
constexpr HashedPlay kHashedPlays[] = {
    {"stage 1, score attack", PlayStart::scoreAttack, 1, 4000},
    {"stage 5, training from the boss", PlayStart::trainingBoss, 5, 3000},
};

constexpr int32_t kStageClearState = 400;
constexpr int32_t kGameOverState = 500;
constexpr int kSecond = 60;
constexpr int32_t kStage5Boss = 104;

// FNV-1a over the bytes of each hash, little-endian.
uint64_t digestAdd(uint64_t digest, uint64_t hash) {
    for (int byte = 0; byte < 8; ++byte) {
        digest ^= (hash >> (8 * byte)) & 0xFF;
        digest *= 0x100000001B3ull;
    }
    return digest;
}
constexpr uint64_t kDigestStart = 0xCBF29CE484222325ull;

void startPlay(PilotRun& run, PlayStart start, int32_t stage) {
    if (start == PlayStart::scoreAttack) {
        run.startScoreAttack(stage);
    } else {
        run.startTraining(stage, PilotRun::kStartPointBoss);
    }
}

bool playOver(const PilotRun& run) {
    return run.sequenceState() == kStageClearState || run.sequenceState() == kGameOverState;
}

// The play's per-frame hashes, its play frames only.
std::vector<uint64_t> hashPlay(PilotRun& run, const HashedPlay& play) {
    startPlay(run, play.start, play.stage);
    std::vector<uint64_t> hashes;
    for (int i = 0; i < play.playFrames * 2 && int(hashes.size()) < play.playFrames && !playOver(run); ++i) {
        if (run.step(true)) hashes.push_back(gameStateHash());
    }
    return hashes;
}

// One play's line (and each frame's with --each), its hashes added to the digest of all.
void printPlay(const char* name, const std::vector<uint64_t>& hashes, bool each, uint64_t& all) {
    uint64_t digest = kDigestStart;
    for (size_t i = 0; i < hashes.size(); ++i) {
        digest = digestAdd(digest, hashes[i]);
        all = digestAdd(all, hashes[i]);
        if (each) std::printf("%s %zu %016" PRIx64 "\n", name, i, hashes[i]);
    }
    std::printf("%s: %zu play frames, last hash %016" PRIx64 ", digest %016" PRIx64 "\n", name, hashes.size(),
                hashes.back(), digest);
}

int printPilotPlays(PilotRun& run, bool each, uint64_t& all) {
    for (const HashedPlay& play : kHashedPlays) {
        const std::vector<uint64_t> hashes = hashPlay(run, play);
        if (hashes.empty()) {
            std::fprintf(stderr, "%s: no play frame\n", play.name);
            return 1;
        }
        printPlay(play.name, hashes, each, all);
    }
    return 0;
}

// The normal route's whole story game through the menus, as the whole-game
// test plays it (the fighter kept invulnerable), and the replay its game
// over kept, watched in the viewer.
class WholeGameRun final : public WholeGameTest {
public:
    void TestBody() override {}
    void open() { SetUp(); }
    void close() { TearDown(); }

    int print(bool each, uint64_t& all) {
        const WholeGame& game = kWholeGames[0];
        FlowRun run;
        GameLog log;
        playGame(game, run, log);
        if (HasFatalFailure() || run.hashes.empty()) {
            std::fprintf(stderr, "%s: the game did not reach its game over\n", game.name);
            return 1;
        }
        const std::vector<uint64_t> watched = watch(run.keptFolder, 1, kGameViewerFrameLimit, true);
        if (watched.empty()) {
            std::fprintf(stderr, "%s: the viewer played no frame\n", game.name);
            return 1;
        }
        printPlay("whole story game, normal route", run.hashes, each, all);
        printPlay("its replay in the viewer", watched, each, all);
        const size_t same = std::min(run.recorded, watched.size());
        const auto parted = std::mismatch(run.hashes.begin(), run.hashes.begin() + ptrdiff_t(same), watched.begin());
        if (watched.size() < run.recorded || parted.first != run.hashes.begin() + ptrdiff_t(same)) {
            std::fprintf(stderr, "the viewer parts from the game at play frame %td of %zu recorded\n",
                         parted.first - run.hashes.begin(), run.recorded);
            return 1;
        }
        return 0;
    }
};

int printHashes(bool each) {
    uint64_t all = kDigestStart;
    PilotRun run;
    run.open();
    int status = printPilotPlays(run, each, all);
    run.close();
    if (status != 0) return status;
    WholeGameRun game;
    game.open();
    status = game.print(each, all);
    game.close();
    if (status != 0) return status;
    std::printf("all plays: digest %016" PRIx64 "\n", all);
    return 0;
}

bool bossUp() {
    bool up = false;
    OBJtaskWalk(kGroupEnemies, [&up](ObjTask* task) {
        up = up || (task->work != nullptr && task->work->kind == kStage5Boss && task->state == kObjStateRun);
    });
    return up;
}

// The second (60 play frames) with the most live tasks, summed over its frames.
struct Densest {
    int firstFrame = -1;
    long tasks = 0;
    int peakTasks = 0;
    int peakShots = 0;
};

void keepIfDenser(Densest& best, const std::deque<int>& window, int lastFrame, long sum) {
    if (int(window.size()) < kSecond || sum <= best.tasks) return;
    best.firstFrame = lastFrame - kSecond + 1;
    best.tasks = sum;
}

int printDensest(PilotRun& run) {
    constexpr int kPlayFrameLimit = 40000;
    run.startScoreAttack(5);
    std::deque<int> window, bossWindow;
    long sum = 0, bossSum = 0;
    Densest play, boss;
    int playFrame = 0, bossFirst = -1;
    uint64_t digest = kDigestStart;
    for (int i = 0; i < kPlayFrameLimit * 2 && playFrame < kPlayFrameLimit && !playOver(run); ++i) {
        if (!run.step(true)) continue;
        digest = digestAdd(digest, gameStateHash());
        const int tasks = PilotRun::liveTasks();
        const int shots = PilotRun::liveEnemyShots();
        if (tasks > play.peakTasks) play.peakTasks = tasks;
        if (shots > play.peakShots) play.peakShots = shots;
        window.push_back(tasks);
        sum += tasks;
        if (int(window.size()) > kSecond) {
            sum -= window.front();
            window.pop_front();
        }
        keepIfDenser(play, window, playFrame, sum);
        if (bossUp()) {
            if (bossFirst < 0) bossFirst = playFrame;
            bossWindow.push_back(tasks);
            bossSum += tasks;
            if (int(bossWindow.size()) > kSecond) {
                bossSum -= bossWindow.front();
                bossWindow.pop_front();
            }
            keepIfDenser(boss, bossWindow, playFrame, bossSum);
        } else {
            bossWindow.clear();
            bossSum = 0;
        }
        if (playFrame % 1000 == 0) {
            std::printf("play frame %d: %d tasks, %d enemy shots, stage frame %d\n", playFrame, tasks, shots,
                        stageFrame);
        }
        ++playFrame;
    }
    std::printf("stage 5: %d play frames, the boss from play frame %d, at most %d tasks and %d enemy shots, "
                "digest %016" PRIx64 "\n",
                playFrame, bossFirst, play.peakTasks, play.peakShots, digest);
    std::printf("densest second: play frames %d to %d, %.1f tasks a frame\n", play.firstFrame,
                play.firstFrame + kSecond - 1, double(play.tasks) / kSecond);
    std::printf("the boss's densest second: play frames %d to %d, %.1f tasks a frame\n", boss.firstFrame,
                boss.firstFrame + kSecond - 1, double(boss.tasks) / kSecond);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const bool each = argc > 1 && std::strcmp(argv[1], "--each") == 0;
    const bool densest = argc > 1 && std::strcmp(argv[1], "--densest") == 0;
    int status = 0;
    if (densest) {
        PilotRun run;
        run.open();
        status = printDensest(run);
        run.close();
    } else {
        status = printHashes(each);
    }
    // The fixtures' own checks run here outside any test: GoogleTest prints a
    // failed one and keeps it in its result of what ran outside the tests.
    if (status == 0 && testing::UnitTest::GetInstance()->Failed()) {
        std::fprintf(stderr, "game_play_hash: a check failed in the plays (above)\n");
        status = 1;
    }
    return status;
}
