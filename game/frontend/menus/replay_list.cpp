#include "game/frontend/menus/replay_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "game/frontend/replay_folder_count.h"
#include "game/records/paths.h"
#include "game/session/replay_layout.h"
#include "platform/disk/whole_file.h"

std::array<ReplayListSlot, kReplayListSlots> replayList;
std::string replayChosenFolder;
int32_t replayChosenFirstStage = 1;
bool replayChosenUnplayable = false;

namespace {

constexpr int kReplayModes = 9;
const char* const kReplayModeTexts[kReplayModes] = {"NOVICE  ", "CASUAL  ", "ORIGINAL", "EXPERT  ", "SA ST 1 ",
                                                    "SA ST 2 ", "SA ST 3 ", "SA ST 4 ", "SA ST 5 "};
// In a broken replay's line, where the mode would be.
constexpr const char* kReplayBrokenText = "BROKEN  ";
constexpr size_t kReplayFolderNameMost = 255;

// A directory listing comes in no particular order: sorted by name, the
// dated folders come oldest first.
std::vector<std::string> replayListNames() {
    std::vector<std::string> names;
    std::error_code failed;
    for (std::filesystem::directory_iterator it(makeAppRootPath("replay"), failed), end; !failed && it != end;
         it.increment(failed)) {
        if (replayFolderListed(*it)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The summary's first 40 bytes; a missing or short file leaves the record
// zeroed, unmarked. What follows the 40 bytes is not read.
ReplayInfo replayListInfo(const std::string& path) {
    ReplayInfo info;
    info.alwaysOne = 0;
    std::string bytes;
    const platform::WholeRead read = platform::readFileStart(path, kReplayInfoBytes, bytes);
    if (read.status == platform::WholeReadStatus::Read && bytes.size() == kReplayInfoBytes) {
        decodeRecord(&info, kReplayInfoLayout, reinterpret_cast<const uint8_t*>(bytes.data()));
    }
    return info;
}

// A broken replay shows its name and that it is broken, no score: its
// summary, when there is one, may say anything.
void replayListFill(ReplayListSlot& slot, const std::string& name, const ReplayInfo& info) {
    slot.present = 1;
    slot.folder = name.substr(0, kReplayFolderNameMost);
    slot.info = info;
    slot.playable = replayFolderPlays(makeAppRootPath("replay/" + name), info);
    std::snprintf(slot.line, sizeof slot.line, "%s %s", slot.folder.c_str(),
                  slot.playable ? replayModeText(slot.info.category) : kReplayBrokenText);
    if (slot.playable) {
        std::snprintf(slot.scoreLine, sizeof slot.scoreLine, "            %12llu", (unsigned long long)slot.info.score);
    }
}

}  // namespace

const char* replayModeText(int32_t mode) {
    return mode >= 0 && mode < kReplayModes ? kReplayModeTexts[mode] : "        ";
}

// Every dated folder is listed, the newest 100, as the game over counts
// them: one that doesn't play (a kill or a full disk left it short) is
// listed as broken, so the player can delete it and free its place.
void replayListScan() {
    replayList.fill(ReplayListSlot{});
    for (ReplayListSlot& slot : replayList) slot.info.alwaysOne = 0;
    const std::vector<std::string> names = replayListNames();
    size_t slot = 0;
    for (auto name = names.rbegin(); name != names.rend() && slot < replayList.size(); ++name) {
        replayListFill(replayList[slot++], *name, replayListInfo(makeAppRootPath("replay/" + *name + "/rep_info.dat")));
    }
}
