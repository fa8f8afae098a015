// halvir_dense_replay: a kept replay of stage 5 as a score-attack play, the
// pilot (tools/pilot) at the controls, written by the game itself into a
// player's replay folder, so the game's replay viewer shows the stage's
// densest second in a real window as a player would see it. With --whole,
// a whole story game instead (whole_game.h), so the viewer shows every
// stage one after another.
//
//   halvir_dense_replay --game DIR --root DIR [--frames N | --whole]
//
// --game holds the generated "resource/"; --root is the player's
// application root (the game's is $XDG_DATA_HOME/halvir); N play frames are
// recorded (13,400 by default: the densest second and half a minute after
// it). The fighter is not kept invulnerable: a replay holds only the input,
// so the play watched is the play recorded, lives lost and all. Prints the
// densest second and the densest minute of the recorded play in play frames
// from the stage's start (the replay's input index over five), for
// halvir_frame_summary's --play and the shim's shot rule.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/base/play_state.h"
#include "game/objects/fighter.h"
#include "game/objects/fighter_counters.h"
#include "game/pool/obj_task.h"
#include "game/records/settings_file.h"
#include "game/session/replay_files.h"
#include "game/session/seq_requests.h"
#include "tools/attract/headless_game.h"
#include "tools/dense_replay/whole_game.h"
#include "tools/pilot/pilot.h"

namespace {

constexpr int32_t kDenseStage = 5;
constexpr int32_t kScoreAttackResult = 2;
constexpr uint32_t kDenseSeed = 20261212;  // the still clock's reading: the stage's seed
constexpr int kSecond = 60, kMinute = 3600;
constexpr int kLeadIn = 600;

struct DenseArguments {
    std::string game, root;
    int frames = 13400;
    bool whole = false;
};

bool denseParse(int argc, char** argv, DenseArguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--whole") == 0) {
            arguments.whole = true;
        } else if (valued && std::strcmp(argv[i], "--game") == 0) {
            arguments.game = argv[++i];
        } else if (valued && std::strcmp(argv[i], "--root") == 0) {
            arguments.root = argv[++i];
        } else if (valued && std::strcmp(argv[i], "--frames") == 0) {
            arguments.frames = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return !arguments.game.empty() && !arguments.root.empty() && arguments.frames >= kMinute;
}

int denseLiveTasks() {
    int count = 0;
    for (int group = 0; group < kObjTaskGroups; ++group) OBJtaskWalk(group, [&count](ObjTask*) { ++count; });
    return count;
}

// The first of the span frames in a row with the most live tasks summed.
size_t denseWindow(const std::vector<int>& live, size_t span, double& perFrame) {
    long sum = 0, best = -1;
    size_t first = 0;
    for (size_t i = 0; i < live.size(); ++i) {
        sum += live[i];
        if (i >= span) sum -= live[i - span];
        if (i + 1 >= span && sum > best) best = sum, first = i + 1 - span;
    }
    perFrame = double(best) / double(span);
    return first;
}

// Stage 5 as the main menu's SCORE ATTACK leaves it, replays kept.
int denseStage(HeadlessGame& game, int frames) {
    gameSettings.SCOREATTACK_STAGE = kDenseStage;
    playIsRecorded = 1;
    menuResultCode = kScoreAttackResult;
    seqGoToSelected();
    Pilot pilot;
    std::vector<int> live;  // by play frame: live[f] after the replay's f+1-th frame
    int32_t lives = -1, livesLost = 0;
    for (int i = 0; i < frames + kLeadIn && int(live.size()) < frames; ++i) {
        const bool playing = headlessInPlay();
        if (!game.frame(playing ? pilotInputWord(pilot) : 0)) break;
        if (!headlessInPlay() || replayIoMode != 1) {
            if (playing) break;  // the play left the stage
            continue;
        }
        const size_t frame = replayInputIndex / kReplayWordsPerFrame;
        if (frame == 0) continue;
        if (live.size() < frame) live.resize(frame, 0);
        live[frame - 1] = denseLiveTasks();
        if (lives >= 0 && fighterGetLives() < lives) ++livesLost;
        lives = fighterGetLives();
    }
    if (int(live.size()) < kMinute) {
        std::fprintf(stderr, "halvir_dense_replay: the play ended after %zu play frames\n", live.size());
        return 1;
    }
    replaySave(replayStagePath());
    replayWriteInfo(false);
    replayCommitFolder();
    double secondTasks = 0, minuteTasks = 0;
    const size_t second = denseWindow(live, kSecond, secondTasks);
    const size_t minute = denseWindow(live, kMinute, minuteTasks);
    std::printf("replay %s: %zu play frames, %d lives lost\n", replayDatedFolder.c_str(), live.size(), livesLost);
    std::printf("densest second: play frames %zu,%zu (%.1f live tasks a frame)\n", second + 1, second + 1 + kSecond,
                secondTasks);
    std::printf("densest minute: play frames %zu,%zu (%.1f live tasks a frame)\n", minute + 1, minute + 1 + kMinute,
                minuteTasks);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    DenseArguments arguments;
    if (!denseParse(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: %s --game DIR --root DIR [--frames N >= %d | --whole]\n", argv[0], kMinute);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    HeadlessGame game(arguments.game, arguments.root);
    // The sequence task takes its place in its first frame.
    if (!game.started() || !game.freshSequence() || !game.frame(0)) {
        std::fprintf(stderr, "halvir_dense_replay: the platform did not start\n");
        return 1;
    }
    // What the game's initialisation installs: the summary gets the play's
    // score and fighter, as a replay the player kept.
    fighterInstallReplayHooks();
    game.setClockMilliseconds(kDenseSeed);
    gameSettings.SAVE_REPLAY = 1;
    return arguments.whole ? wholeGameRecord(game) : denseStage(game, arguments.frames);
}
