#include "game/session/replay_commit.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "game/base/file_guard.h"
#include "game/base/wheel_file.h"
#include "game/base/wheel_log.h"
#include "game/session/replay_files.h"
#include "platform/disk/regular_file.h"
#include "platform/disk/whole_file.h"

namespace {

namespace fs = std::filesystem;

std::string asideFolder(const std::string& dated) {
    const size_t slash = dated.rfind('/') + 1;
    return dated.substr(0, slash) + "." + dated.substr(slash) + ".part";
}

// False with errno set when the step failed or the guard refused it.
bool stepRefused(const char* step, const std::string& path) {
    const int error = fileStepRefused(step, path);
    errno = error;
    return error != 0;
}

bool makeAsideStep(const std::string& folder) {
    return !stepRefused("mkdir", folder) && ::mkdir(folder.c_str(), 0755) == 0;
}

bool moveStep(const std::string& from, const std::string& to) {
    return !stepRefused("rename", to) && std::rename(from.c_str(), to.c_str()) == 0;
}

bool syncStep(const std::string& folder) {
    return !stepRefused("sync", folder) && platform::syncFolderOf(folder + "/.");
}

bool copyToAside(const std::string& from, const std::string& to) {
    long size = 0;
    uint8_t* bytes = SDL2_wheel_FileReadAlloc(from.c_str(), &size);
    if (!bytes) return false;
    const bool copied = SDL2_wheel_FileWrite(to.c_str(), bytes, 1, size_t(size)) >= 0;
    std::free(bytes);
    return copied;
}

// Removes the folder aside and what it holds (the copies, a "<name>.tmp" a
// kill left); false, with errno set, when the folder stays.
bool removeAside(const std::string& aside) {
    std::vector<std::string> paths;
    std::error_code unlisted;
    for (fs::directory_iterator it(aside, unlisted), end; !unlisted && it != end; it.increment(unlisted)) {
        paths.push_back(it->path().string());
    }
    for (const std::string& path : paths) fileRemoveGuarded(path);
    errno = fileRemoveGuarded(aside);
    return errno == 0;
}

// A file moved aside (it could not be copied) goes back to the working
// folder; only once every one is back does the folder aside go, with the
// copies in it. False, with the reason, when something could not be put
// back or removed: the folder aside then stays, with what it holds, for the
// next try.
bool putBackAside(const std::string& aside, std::string& why) {
    std::error_code missing;
    if (!fs::is_directory(aside, missing)) return true;
    for (const char* name : kReplayFileNameTable) {
        const std::string from = aside + "/" + name;
        const std::string back = replayTempFolder + "/" + name;
        if (fs::exists(back, missing) || !fs::is_regular_file(from, missing)) continue;
        if (!moveStep(from, back)) {
            why = from + " can't be put back (" + platform::fileErrorText(errno) + ")";
            SDL2_wheel_Log("%s : can't be put back to %s (%s); it stays there for the next try", from.c_str(),
                           back.c_str(), platform::fileErrorText(errno));
            return false;
        }
    }
    platform::syncFolderOf(replayTempFolder + "/.");
    if (removeAside(aside)) return true;
    why = aside + " can't be removed (" + platform::fileErrorText(errno) + ")";
    SDL2_wheel_Log("%s", why.c_str());
    return false;
}

bool sameBytes(const std::string& one, const std::string& other) {
    std::string a, b;
    return platform::readWholeFile(one, a).status == platform::WholeReadStatus::Read &&
           platform::readWholeFile(other, b).status == platform::WholeReadStatus::Read && a == b;
}

// A kill after the rename left the replay saved and the working folder
// full: every file there is in the dated folder byte for byte (sizes alone
// would match any replay of the same stages, as a stage file always holds
// its whole capacity).
bool alreadySaved(const std::string& dated) {
    std::error_code missing;
    if (!fs::is_regular_file(replayTempFolder + "/rep_info.dat", missing)) return false;
    for (const char* name : kReplayFileNameTable) {
        const std::string held = replayTempFolder + "/" + name;
        if (fs::is_regular_file(held, missing) && !sameBytes(held, dated + "/" + name)) return false;
    }
    return true;
}

// Copies each replay file aside; one that can't be copied (a full disk) is
// moved instead, which needs no room.
bool fillAside(const std::string& aside) {
    if (!makeAsideStep(aside)) return false;
    for (const char* name : kReplayFileNameTable) {
        const std::string from = replayTempFolder + "/" + name;
        const std::string to = aside + "/" + name;
        std::error_code missing;
        if (!fs::is_regular_file(from, missing) || copyToAside(from, to)) continue;
        if (!moveStep(from, to)) return false;
        SDL2_wheel_Log("%s : moved to %s, as it could not be copied", from.c_str(), to.c_str());
    }
    return syncStep(aside);
}

}  // namespace

bool replayPutBackAside(const std::string& dated, std::string& why) { return putBackAside(asideFolder(dated), why); }

bool replayCommitTo(const std::string& dated, std::string& why) {
    const std::string aside = asideFolder(dated);
    if (!putBackAside(aside, why)) return false;
    if (alreadySaved(dated)) return true;
    errno = 0;
    if (fillAside(aside) && moveStep(aside, dated)) {
        const std::string replay = dated.substr(0, dated.rfind('/'));
        if (!syncStep(replay)) {
            SDL2_wheel_Log("%s : saved, but %s can't be synced (%s)", dated.c_str(), replay.c_str(),
                           platform::fileErrorText(errno));
        }
        return true;
    }
    why = errno != 0 ? platform::fileErrorText(errno) : "a file could not be copied";
    std::string stays;
    if (!putBackAside(aside, stays)) why += "; " + stays;
    return false;
}
