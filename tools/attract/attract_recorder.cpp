#include "tools/attract/attract_recorder.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "game/flow/game_sequence.h"
#include "game/flow/game_sequence_steps.h"
#include "game/flow/game_state_hash.h"
#include "game/pool/obj_task.h"
#include "game/flow/play_start.h"
#include "game/base/play_state.h"
#include "game/session/replay_files.h"
#include "game/flow/stage_load.h"
#include "game/stages/stage_resources.h"
#include "game/objects/fighter.h"
#include "game/objects/fighter_counters.h"
#include "game/session/play_selection.h"
#include "tools/attract/headless_game.h"
#include "tools/pilot/pilot.h"

namespace {

// The sequence's states from the leader's choice to the play.
constexpr int32_t kRecorderLeaderChosen = 277;
constexpr int32_t kRecorderStageStart = 301;
constexpr int32_t kRecorderPlaying = 302;
// The title's menu result of a story play.
constexpr int32_t kRecorderStoryPlay = 3;
// The frames from the play start to the stage's first play frame, at most.
constexpr int32_t kRecorderLeadIn = 600;
// A play that would end is saved this many frames before its end.
constexpr int32_t kRecorderEndMargin = 120;
// Shorter than this a recording shows too little of its stage.
constexpr int32_t kRecorderShortest = 600;

struct RecorderPass {
    std::vector<uint64_t> hashes;
    int32_t livesLost = 0;
    bool ended = false;  // the play left the stage (continue, game over, stage clear)
    bool failed = false;
};

bool recorderStillPlaying(const ObjTask* sequence) {
    return sequence->state == kRecorderLeaderChosen || sequence->state == kRecorderStageStart ||
           sequence->state == kRecorderPlaying;
}

// The sequence's stage start as the demo will make it: the stage loaded
// with the recorder on, then the fighter put at its start point with one
// more credit counted, as the demo does after its stage load (a story
// stage start does that only at stage 1, in the load). Made between two
// frames, where the sequence's own
// start would make it at the head of the next frame's act pass.
void recorderStartStage(ObjTask* sequence) {
    replayIoMode = 1;
    stageLoad(stageNumber, false);
    fighterResetPosition();
    gamePhase = 3;
    sequence->state = kRecorderPlaying;
}

// The stage as a story play reaches it after the leader's choice, with the
// pilot at the controls, for up to frames play frames.
RecorderPass recorderPlay(HeadlessGame& game, const AttractStage& stage, int32_t frames) {
    RecorderPass pass;
    ObjTask* sequence = game.freshSequence();
    if (!sequence) {
        pass.failed = true;
        return pass;
    }
    game.setClockMilliseconds(stage.seed);
    setGameMode(stage.gameMode);
    setLeaderType(stage.leaderType);
    setAutoGameSystem(0);
    setDramaticMode(0);
    menuResultCode = kRecorderStoryPlay;
    playIsRecorded = 1;
    stageNumber = stage.stage;
    // The fighter is made a frame before the stage loads, as after the
    // player select, so the stage load takes its snapshot.
    playStart();
    sequence->state = kRecorderLeaderChosen;
    Pilot pilot;
    int32_t lives = -1;
    for (int32_t i = 0; i < frames + kRecorderLeadIn && int32_t(pass.hashes.size()) < frames; ++i) {
        if (sequence->state == kRecorderStageStart) recorderStartStage(sequence);
        const uint32_t word = headlessInPlay() ? pilotInputWord(pilot) : 0;
        if (!game.frame(word)) {
            pass.failed = true;
            return pass;
        }
        if (!recorderStillPlaying(sequence)) {
            pass.ended = true;
            return pass;
        }
        if (!headlessInPlay()) continue;
        pass.hashes.push_back(gameStateHash());
        if (lives >= 0 && fighterGetLives() < lives) ++pass.livesLost;
        lives = fighterGetLives();
    }
    pass.failed = int32_t(pass.hashes.size()) < frames;
    return pass;
}

// What the end of an attract demo releases.
void recorderEndPlay() {
    seqStopSounds();
    stageRelease(stageNumber, false);
    OBJtaskReleaseAll(nullptr);
    stageImageSlotsFree();
    replayIoMode = 0;
    replayInputFree();
    playIsRecorded = 0;
}

}  // namespace

AttractRecording attractRecordStage(HeadlessGame& game, const AttractStage& stage, const std::string& path) {
    AttractRecording recording;
    RecorderPass pass = recorderPlay(game, stage, stage.playFrames);
    if (pass.ended) {
        const int32_t shorter = int32_t(pass.hashes.size()) - kRecorderEndMargin;
        recorderEndPlay();
        if (shorter < kRecorderShortest) {
            recording.problem = "the play ends after only " + std::to_string(pass.hashes.size()) + " play frames";
            return recording;
        }
        pass = recorderPlay(game, stage, shorter);
    }
    if (pass.failed || pass.ended) {
        recording.problem = "the stage never reached its play frames";
        recorderEndPlay();
        return recording;
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    replaySave(path);
    recording.saved = std::filesystem::exists(path);
    if (!recording.saved) recording.problem = "the game did not save the replay";
    recording.hashes = std::move(pass.hashes);
    recording.livesLost = pass.livesLost;
    recorderEndPlay();
    return recording;
}

bool attractWriteHashes(const std::string& path, const std::vector<uint64_t>& hashes) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    bool written = true;
    for (uint64_t hash : hashes) written = written && std::fprintf(file, "%016" PRIx64 "\n", hash) > 0;
    return std::fclose(file) == 0 && written;
}
