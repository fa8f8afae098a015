#include "game/frontend/menus/replay_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "game/records/paths.h"
#include "game/session/replay_layout.h"

std::array<ReplayListSlot, kReplayListSlots> replayList;
std::string replayChosenFolder;
int32_t replayChosenFirstStage = 1;
bool replayChosenUnplayable = false;

namespace {

constexpr int kReplayModes = 9;
const char* const kReplayModeTexts[kReplayModes] = {"NOVICE  ", "CASUAL  ", "ORIGINAL", "EXPERT  ", "SA ST 1 ",
                                                    "SA ST 2 ", "SA ST 3 ", "SA ST 4 ", "SA ST 5 "};
constexpr int32_t kReplayFirstStages[kReplayModes] = {1, 1, 1, 1, 1, 2, 3, 4, 5};
constexpr size_t kReplayFolderNameMost = 255;

bool replayListCounts(const std::string& name) { return name.find('.') == std::string::npos && name != "temp"; }

// A directory listing comes in no particular order: sorted by name, the
// dated folders come oldest first.
std::vector<std::string> replayListNames() {
    std::vector<std::string> names;
    std::error_code failed;
    for (std::filesystem::directory_iterator it(makeAppRootPath("replay"), failed), end; !failed && it != end;
         it.increment(failed)) {
        std::string name = it->path().filename().string();
        if (replayListCounts(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The summary's first 40 bytes; a missing or short file leaves the record
// zeroed: listed, not playable. What follows the 40 bytes is not read.
ReplayInfo replayListInfo(const std::string& path) {
    ReplayInfo info;
    info.alwaysOne = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return info;
    uint8_t bytes[kReplayInfoBytes] = {};
    const bool whole = std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes;
    std::fclose(file);
    if (whole) decodeRecord(&info, kReplayInfoLayout, bytes);
    return info;
}

// A replay plays when its summary is whole and marked, names a mode, and
// the stage the viewer starts on is there, at least a header long.
bool replayListPlayable(const std::string& name, const ReplayInfo& info) {
    const int32_t first = replayFirstStageOfMode(info.category);
    if (info.alwaysOne != 1 || first == 0) return false;
    char stage[32];
    std::snprintf(stage, sizeof stage, "/rep_st%02d.dat", int(first));
    std::error_code missing;
    const uintmax_t size = std::filesystem::file_size(makeAppRootPath("replay/" + name + stage), missing);
    return !missing && size >= kReplayHeaderBytes;
}

void replayListFill(ReplayListSlot& slot, const std::string& name, const ReplayInfo& info) {
    slot.present = 1;
    slot.folder = name.substr(0, kReplayFolderNameMost);
    slot.info = info;
    std::snprintf(slot.line, sizeof slot.line, "%s %s", slot.folder.c_str(), replayModeText(slot.info.category));
    std::snprintf(slot.scoreLine, sizeof slot.scoreLine, "            %12llu", (unsigned long long)slot.info.score);
}

}  // namespace

const char* replayModeText(int32_t mode) {
    return mode >= 0 && mode < kReplayModes ? kReplayModeTexts[mode] : "        ";
}

int32_t replayFirstStageOfMode(int32_t mode) {
    return mode >= 0 && mode < kReplayModes ? kReplayFirstStages[mode] : 0;
}

// Only the replays that play are listed (a folder a kill or a full disk
// left short, or one that predates its summary, is not): the newest 100 of
// them.
void replayListScan() {
    replayList.fill(ReplayListSlot{});
    for (ReplayListSlot& slot : replayList) slot.info.alwaysOne = 0;
    const std::vector<std::string> names = replayListNames();
    size_t slot = 0;
    for (auto name = names.rbegin(); name != names.rend() && slot < replayList.size(); ++name) {
        const ReplayInfo info = replayListInfo(makeAppRootPath("replay/" + *name + "/rep_info.dat"));
        if (replayListPlayable(*name, info)) replayListFill(replayList[slot++], *name, info);
    }
}
