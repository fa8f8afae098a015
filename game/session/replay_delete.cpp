// Deleting a kept replay, whole or not at all: the listed folder is renamed
// in one step to a name the list skips, and only then emptied; what a delete
// cut short leaves under such a name goes at the next start.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "game/base/file_guard.h"
#include "game/base/wheel_log.h"
#include "game/records/paths.h"
#include "game/session/replay_files.h"
#include "platform/disk/regular_file.h"
#include "platform/disk/whole_file.h"

namespace {

constexpr const char* kDeletedSuffix = ".deleted";

std::string deletedName(const std::string& folder) {
    const size_t slash = folder.rfind('/') + 1;
    return folder.substr(0, slash) + "." + folder.substr(slash) + kDeletedSuffix;
}

bool isDeletedName(const std::string& name) {
    const size_t suffix = std::strlen(kDeletedSuffix);
    return name.size() > suffix + 1 && name.front() == '.' &&
           name.compare(name.size() - suffix, suffix, kDeletedSuffix) == 0;
}

// 0 for a folder of its own; ENOTDIR for a link (which would take the
// delete elsewhere) or a file.
int notRealFolder(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

// 0 when the folder may be set aside: a real folder this process can write
// and search, so that it can also be emptied once aside (a removal needs
// both; one it can write alone would keep its files aside for good).
int setAsideRefused(const std::string& folder) {
    if (const int error = notRealFolder(folder); error != 0) return error;
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

// What stays of a folder set aside after its emptying: the first name that
// could not go and why (ENOTEMPTY on the folder itself: it holds files that
// aren't the game's, which are never removed).
struct Stays {
    int error = 0;
    std::string path;
};

Stays emptyAside(const std::string& aside) {
    Stays stays;
    for (const char* name : kReplayFileNameTable) {
        const std::string path = aside + "/" + name;
        if (const int error = fileRemoveGuarded(path); error != 0 && stays.error == 0) stays = {error, path};
    }
    if (const int error = fileRemoveGuarded(aside); error != 0 && stays.error == 0) stays = {error, aside};
    return stays;
}

bool onlyOthersFiles(const Stays& stays, const std::string& aside) {
    return (stays.error == ENOTEMPTY || stays.error == EEXIST) && stays.path == aside;
}

void logDeleted(const std::string& folder, const std::string& aside, const Stays& stays) {
    if (stays.error == 0) {
        SDL2_wheel_Log("replay deleted : %s", folder.c_str());
    } else if (onlyOthersFiles(stays, aside)) {
        SDL2_wheel_Log("replay deleted : %s; files that aren't the game's stay in %s", folder.c_str(), aside.c_str());
    } else {
        SDL2_wheel_Log("replay deleted : %s; %s stays (%s) until the next start", folder.c_str(), stays.path.c_str(),
                       platform::fileErrorText(stays.error));
    }
}

}  // namespace

bool replayDeleteFolder(const std::string& folder) {
    if (folder.empty()) return false;
    const std::string aside = deletedName(folder);
    int error = setAsideRefused(folder);
    if (error == 0) error = fileStepRefused("rename", aside);
    if (error == 0 && std::rename(folder.c_str(), aside.c_str()) != 0) error = errno;
    if (error == ENOENT) {
        SDL2_wheel_Log("replay deleted : %s, already gone", folder.c_str());
        return true;
    }
    if (error != 0) {
        SDL2_wheel_Log("%s : can't be deleted (%s); the replay stays", folder.c_str(), platform::fileErrorText(error));
        return false;
    }
    // The files go only once the rename is on the disk: a power cut could
    // otherwise bring the listed name back over a half-emptied folder.
    const std::string replay = folder.substr(0, folder.rfind('/'));
    error = fileStepRefused("sync", replay);
    if (error == 0 && !platform::syncFolderOf(aside)) error = errno;
    if (error != 0) {
        SDL2_wheel_Log("replay deleted : %s; its files stay in %s until the next start (%s)", folder.c_str(),
                       aside.c_str(), platform::fileErrorText(error));
        return true;
    }
    logDeleted(folder, aside, emptyAside(aside));
    return true;
}

void replayClearDeleted() {
    std::vector<std::string> leftovers;
    std::error_code failed;
    for (std::filesystem::directory_iterator it(makeAppRootPath("replay"), failed), end; !failed && it != end;
         it.increment(failed)) {
        const std::string path = it->path().string();
        if (isDeletedName(it->path().filename().string()) && notRealFolder(path) == 0) leftovers.push_back(path);
    }
    for (const std::string& aside : leftovers) {
        const Stays stays = emptyAside(aside);
        if (stays.error != 0 && !onlyOthersFiles(stays, aside)) {
            SDL2_wheel_Log("%s : left by a delete, stays (%s)", stays.path.c_str(),
                           platform::fileErrorText(stays.error));
        }
    }
}
