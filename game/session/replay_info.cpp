// "rep_info.dat": the summary of a recorded play.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "game/base/play_state.h"
#include "game/session/replay_files.h"
#include "game/session/replay_layout.h"
#include "game/base/wheel_file.h"
#include "platform/disk/whole_file.h"

namespace {

std::string infoPath(const std::string& folder) { return folder + "/rep_info.dat"; }

constexpr int kReplayInfoModes = 9;
constexpr int32_t kReplayFirstStages[kReplayInfoModes] = {1, 1, 1, 1, 1, 2, 3, 4, 5};

}  // namespace

void replayWriteInfo(bool finished) {
    if (!playIsRecorded || replayTempFolder.empty()) return;
    const ReplayPlayFacts facts = replayPlayFactsHook != nullptr ? replayPlayFactsHook() : ReplayPlayFacts{};
    ReplayInfo info;
    info.score = facts.score;
    info.stage = stageNumber;
    info.stageProgress = facts.trueRoute ? 3 : facts.stageProgress;
    info.finished = finished ? 1 : 0;
    info.category = replayHeader.category;
    info.fighterType = facts.fighterType;
    info.creditCounter = facts.creditCounter;
    uint8_t bytes[kReplayInfoBytes] = {};
    encodeRecord(&info, kReplayInfoLayout, bytes);
    if (SDL2_wheel_FileWrite(infoPath(replayTempFolder).c_str(), bytes, 1, sizeof bytes) < 0) {
        replayWrites.failed = true;
    }
}

bool replayReadInfo(const std::string& folder, ReplayInfo& info) {
    const std::string path = infoPath(folder);
    // A missing summary is no fault; one there that can't be read is the
    // reader's to say, with why.
    if (platform::openableFile(path).status == platform::WholeReadStatus::Missing) return false;
    long size = 0;
    uint8_t* bytes = SDL2_wheel_FileReadAlloc(path.c_str(), &size);
    if (!bytes) return false;
    const bool whole = size == long(kReplayInfoBytes);
    if (whole) decodeRecord(&info, kReplayInfoLayout, bytes);
    std::free(bytes);
    return whole;
}

int32_t replayFirstStageOfMode(int32_t mode) {
    return mode >= 0 && mode < kReplayInfoModes ? kReplayFirstStages[mode] : 0;
}

bool replayFolderPlays(const std::string& folder, const ReplayInfo& info) {
    const int32_t first = replayFirstStageOfMode(info.category);
    if (info.alwaysOne != 1 || first == 0) return false;
    char stage[32];
    std::snprintf(stage, sizeof stage, "/rep_st%02d.dat", int(first));
    std::error_code missing;
    const uintmax_t size = std::filesystem::file_size(folder + stage, missing);
    return !missing && size >= kReplayHeaderBytes;
}
