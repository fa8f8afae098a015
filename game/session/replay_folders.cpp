// The replay folders: the working folder of a play, the dated folder it is
// kept in, and their clearing and copying.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "game/base/file_guard.h"
#include "game/base/play_state.h"
#include "game/session/replay_commit.h"
#include "game/session/replay_files.h"
#include "game/base/wheel_log.h"
#include "game/base/wheel_time.h"
#include "game/records/paths.h"
#include "platform/disk/whole_file.h"

std::string replayTempFolder;
std::string replayDatedFolder;

const char* const kReplayFileNameTable[kReplayFileNames] = {
    "rep_st01.dat", "rep_st02.dat", "rep_st03.dat", "rep_st04.dat", "rep_st05.dat", "rep_st06.dat", "rep_info.dat",
};

namespace {

// The working folder's files: one that can't go is written over by the
// next play's (a folder left as it is keeps them all).
void removeReplayFiles(const std::string& folder) {
    for (const char* name : kReplayFileNameTable) fileRemoveGuarded(folder + "/" + name);
}

void makeFolder(const std::string& folder) {
    std::error_code ignored;  // an existing folder is no error; a missing one shows at the first write
    std::filesystem::create_directories(folder, ignored);
}

std::string folderName(const std::string& folder) { return folder.substr(folder.rfind('/') + 1); }

// The empty file that marks the working folder's replay as not yet saved;
// its name carries the dated folder the replay was to go to (an empty file
// needs no room on the disk).
constexpr const char* kUnsavedSuffix = ".unsaved";
// Seconds past a play's start tried for a name no kept replay has.
constexpr int kReplayFolderNameTries = 3600;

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

bool commitTo(const std::string& dated) {
    std::string why;
    if (replayCommitTo(dated, why)) return true;
    SDL2_wheel_Log("replay save fail : not copied to %s (%s), kept in %s", dated.c_str(), why.c_str(),
                   replayTempFolder.c_str());
    return false;
}

// The marker is made, and reaches the disk, before the commit begins, so a
// kill in the middle of it leaves the replay held, not lost at the exit. A
// pipe of that name, which an open for writing would wait on, is refused.
void holdReplay(const std::string& dated) {
    const std::string marker = unsavedMarker(dated);
    int error = fileStepRefused("write", marker);
    const int file = error != 0 ? -1 : platform::openRegularFile(marker, O_WRONLY | O_CREAT, error, 0644);
    if (file >= 0 && ::fsync(file) == 0 && platform::syncFolderOf(marker)) {
        ::close(file);
        return;
    }
    if (error == 0) error = errno;
    if (file >= 0) ::close(file);
    SDL2_wheel_Log("%s : can't be made (%s); the replay is not held", marker.c_str(),
                   platform::fileErrorText(error));
}

// A marker that stays makes the next play start find the replay already
// saved in its dated folder.
void releaseReplay(const std::string& dated) { fileRemoveGuarded(unsavedMarker(dated)); }

// A held replay is saved only when it plays: without the stage its mode
// starts on (a put-back that failed, a file lost) it would be a listed
// folder that does nothing.
bool heldReplayPlays(const std::string& held) {
    ReplayInfo info;
    if (replayReadInfo(replayTempFolder, info) && replayFolderPlays(replayTempFolder, info)) return true;
    SDL2_wheel_Log("replay save fail : the replay held for %s lacks its summary or the stage its mode starts on",
                   held.c_str());
    return false;
}

// A replay held from an earlier play goes to its own dated folder before
// the working folder takes the new play; when it still can't, the new play
// needs the folder and it is given up, said in the log. A file a failed
// try left aside is put back first; one that still can't be stays there.
void saveHeldReplay() {
    const std::string held = heldReplayFolder();
    if (held.empty()) return;
    std::string why;
    if (!replayPutBackAside(held, why)) {
        SDL2_wheel_Log("replay given up : %s could not be saved again (%s); the next play records in %s",
                       held.c_str(), why.c_str(), replayTempFolder.c_str());
    } else if (heldReplayPlays(held) && commitTo(held)) {
        SDL2_wheel_Log("replay saved : %s, held since its play", held.c_str());
    } else {
        SDL2_wheel_Log("replay given up : %s could not be saved again; the next play records in %s", held.c_str(),
                       replayTempFolder.c_str());
    }
    releaseReplay(held);
}

std::string datedFolderAt(const std::tm& at) {
    char name[64];
    std::snprintf(name, sizeof name, "replay/%04d%02d%02d_%02d%02d%02d", at.tm_year + 1900, at.tm_mon + 1, at.tm_mday,
                  at.tm_hour, at.tm_min, at.tm_sec);
    return makeAppRootPath(name);
}

// The dated folder of a play begun now. A play begun in the same second as
// one already kept would take its name, and its replay could then never be
// moved into place: it takes the next second that names no folder, which
// keeps the name's form (the list shows and finds a replay by it).
std::string freeDatedFolder() {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    SDL2_wheel_GetLocalTime(&year, &month, &day, &hour, &minute, &second);
    std::tm at{};
    at.tm_year = year - 1900;
    at.tm_mon = month - 1;
    at.tm_mday = day;
    at.tm_hour = hour;
    at.tm_min = minute;
    at.tm_sec = second;
    std::string dated = datedFolderAt(at);
    for (int tries = 0; tries < kReplayFolderNameTries; ++tries) {
        std::error_code unknown;
        if (!std::filesystem::exists(dated, unknown) || unknown) break;
        ++at.tm_sec;
        timegm(&at);  // carries the second into the minute, hour and day
        dated = datedFolderAt(at);
    }
    return dated;
}

}  // namespace

// Named once a replay held from an earlier play has its folder.
void replayMakeFolder() {
    replayWrites = {};
    if (!replayTempFolder.empty()) {
        makeFolder(replayTempFolder);
        saveHeldReplay();
        replayClearFolder();
    }
    replayDatedFolder = freeDatedFolder();
}

// A replay held unsaved stays for the next play start, which tries again.
void replayClearFolder() {
    if (!replayTempFolder.empty() && heldReplayFolder().empty()) removeReplayFiles(replayTempFolder);
}

bool replayHasSomethingToKeep() {
    return playIsRecorded != 0 && (replayWrites.stages > 0 || replayWrites.failed);
}

bool replayHeldUnsaved() { return !replayTempFolder.empty() && !heldReplayFolder().empty(); }

// A replay that could not be moved stays in the working folder, marked as
// held, so the play is not lost with it.
bool replayCommitFolder() {
    if (!playIsRecorded || replayTempFolder.empty() || replayDatedFolder.empty()) {
        replayClearFolder();
        return true;
    }
    if (replayWrites.failed || replayWrites.stages == 0) {
        SDL2_wheel_Log("replay save fail : %s, nothing is kept in %s",
                       replayWrites.failed ? "a file of the play's replay was not written" : "no stage was recorded",
                       replayDatedFolder.c_str());
        return false;
    }
    holdReplay(replayDatedFolder);
    if (!commitTo(replayDatedFolder)) return false;
    releaseReplay(replayDatedFolder);
    replayClearFolder();
    return true;
}

std::string replayStagePath() {
    if (replayTempFolder.empty()) return {};
    char name[32];
    std::snprintf(name, sizeof name, "/rep_st%02d.dat", stageNumber);
    return replayTempFolder + name;
}
