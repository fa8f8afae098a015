// The replay folders: the working folder of a play, the dated folder it is
// kept in, and their clearing, copying and deletion.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "game/base/play_state.h"
#include "game/session/replay_files.h"
#include "game/base/wheel_file.h"
#include "game/base/wheel_log.h"
#include "game/base/wheel_time.h"
#include "game/records/paths.h"

std::string replayTempFolder;
std::string replayDatedFolder;

const char* const kReplayFileNameTable[kReplayFileNames] = {
    "rep_st01.dat", "rep_st02.dat", "rep_st03.dat", "rep_st04.dat", "rep_st05.dat", "rep_st06.dat", "rep_info.dat",
};

namespace {

void removeReplayFiles(const std::string& folder) {
    for (const char* name : kReplayFileNameTable) {
        std::error_code ignored;
        std::filesystem::remove(folder + "/" + name, ignored);
    }
}

void makeFolder(const std::string& folder) {
    std::error_code ignored;  // an existing folder is no error; a missing one shows at the first write
    std::filesystem::create_directories(folder, ignored);
}

bool copyFile(const std::string& from, const std::string& to) {
    long size = 0;
    uint8_t* bytes = SDL2_wheel_FileReadAlloc(from.c_str(), &size);
    if (!bytes) return false;
    const bool copied = SDL2_wheel_FileWrite(to.c_str(), bytes, 1, size_t(size)) >= 0;
    std::free(bytes);
    return copied;
}

// Copies the play's replay files into the dated folder. A file that can't
// be copied (a full disk) is moved instead, which needs no room on the
// same disk; false, with the reason in `error`, when one of them is still
// only in the working folder.
bool copyReplayFiles(const std::string& dated, std::error_code& error) {
    std::filesystem::create_directories(dated, error);
    bool committed = true;
    for (const char* name : kReplayFileNameTable) {
        const std::string from = replayTempFolder + "/" + name;
        const std::string to = dated + "/" + name;
        std::error_code missing;
        if (!std::filesystem::is_regular_file(from, missing) || copyFile(from, to)) continue;
        if (std::rename(from.c_str(), to.c_str()) == 0) {
            SDL2_wheel_Log("%s : moved to %s, as it could not be copied", from.c_str(), to.c_str());
        } else {
            if (!error) error = std::error_code(errno, std::generic_category());
            committed = false;
        }
    }
    return committed;
}

std::string folderName(const std::string& folder) { return folder.substr(folder.rfind('/') + 1); }

// The empty file that marks the working folder's replay as not yet saved;
// its name carries the dated folder the replay was to go to (an empty file
// needs no room on the disk).
constexpr const char* kUnsavedSuffix = ".unsaved";

std::string unsavedMarker(const std::string& dated) {
    return replayTempFolder + "/" + folderName(dated) + kUnsavedSuffix;
}

// The dated folder of the replay the working folder holds unsaved, or "".
std::string heldReplayFolder() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(replayTempFolder, error)) {
        const std::string name = entry.path().filename().string();
        const size_t suffix = name.size() - std::min(name.size(), std::strlen(kUnsavedSuffix));
        if (suffix > 0 && name.compare(suffix, std::string::npos, kUnsavedSuffix) == 0) {
            return makeAppRootPath("replay/" + name.substr(0, suffix));
        }
    }
    return {};
}

bool commitTo(const std::string& dated, std::error_code& error) {
    if (copyReplayFiles(dated, error)) return true;
    SDL2_wheel_Log("replay save fail : not copied to %s (%s), kept in %s", dated.c_str(), error.message().c_str(),
                   replayTempFolder.c_str());
    return false;
}

// A replay held from an earlier play goes to its own dated folder before
// the working folder takes the new play; when it still can't, the new play
// needs the folder and it is given up, said in the log.
void saveHeldReplay() {
    const std::string held = heldReplayFolder();
    if (held.empty()) return;
    std::error_code error;
    if (commitTo(held, error)) {
        SDL2_wheel_Log("replay saved : %s, held since its play", held.c_str());
    } else {
        SDL2_wheel_Log("replay given up : %s could not be saved again; the next play records in %s", held.c_str(),
                       replayTempFolder.c_str());
    }
    std::filesystem::remove(unsavedMarker(held), error);
}

}  // namespace

void replayMakeFolder() {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    SDL2_wheel_GetLocalTime(&year, &month, &day, &hour, &minute, &second);
    char name[256];
    std::snprintf(name, sizeof name, "replay/%04d%02d%02d_%02d%02d%02d", year, month, day, hour, minute, second);
    replayDatedFolder = makeAppRootPath(name);
    if (replayTempFolder.empty()) return;
    makeFolder(replayTempFolder);
    saveHeldReplay();
    replayClearFolder();
}

// A replay held unsaved stays for the next play start, which tries again.
void replayClearFolder() {
    if (!replayTempFolder.empty() && heldReplayFolder().empty()) removeReplayFiles(replayTempFolder);
}

// A replay that could not be copied stays in the working folder, marked as
// held, so the play is not lost with it.
bool replayCommitFolder() {
    if (!playIsRecorded || replayTempFolder.empty() || replayDatedFolder.empty()) {
        replayClearFolder();
        return true;
    }
    std::error_code error;
    if (!commitTo(replayDatedFolder, error)) {
        std::ofstream marker(unsavedMarker(replayDatedFolder));
        if (!marker) {
            SDL2_wheel_Log("%s : can't be made; the replay is not held", unsavedMarker(replayDatedFolder).c_str());
        }
        return false;
    }
    replayClearFolder();
    return true;
}

std::string replayStagePath() {
    if (replayTempFolder.empty()) return {};
    char path[512];
    std::snprintf(path, sizeof path, "%s/rep_st%02d.dat", replayTempFolder.c_str(), stageNumber);
    return path;
}

void replayDeleteFolder(const std::string& folder) {
    if (folder.empty()) return;
    removeReplayFiles(folder);
    // Only an empty folder goes: one holding other files is left in place.
    std::error_code notEmpty;
    std::filesystem::remove(folder, notEmpty);
}
