// The player's files: missing, unreadable and damaged ones.
#include "game/records/player_files.h"

#include <cerrno>
#include <cstdio>
#include <set>

#include "game/base/file_guard.h"
#include "game/base/wheel_file.h"
#include "game/base/wheel_log.h"
#include "platform/disk/damaged_copy.h"
#include "platform/disk/regular_file.h"
#include "platform/disk/whole_file.h"

namespace {

std::set<std::string>& leftAlone() {
    static std::set<std::string> paths;
    return paths;
}

}  // namespace

PlayerFileRead readPlayerFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    if (playerFileLeftAlone(path)) return PlayerFileRead::LeftAlone;
    const platform::WholeRead read = platform::readWholeFile(path, bytes);
    if (read.status == platform::WholeReadStatus::Read) return PlayerFileRead::Read;
    if (read.status == platform::WholeReadStatus::Missing) return PlayerFileRead::Missing;
    bytes.clear();
    SDL2_wheel_Log("%s : can't be read (%s); the game runs on the defaults and leaves the file alone", path.c_str(),
                   platform::fileErrorText(read.error));
    leftAlone().insert(path);
    return PlayerFileRead::LeftAlone;
}

bool playerFileLeftAlone(const std::string& path) { return leftAlone().count(path) != 0; }

bool writePlayerFile(const std::string& path, const void* bytes, size_t size) {
    return !playerFileLeftAlone(path) && writeFileReplacing(path.c_str(), bytes, size);
}

bool stagePlayerFile(const std::string& path, const void* bytes, size_t size) {
    if (playerFileLeftAlone(path)) return false;
    int refused = fileStepRefused("write", path);
    if (refused == 0) {
        const platform::ReplaceResult written = platform::writeBeside(path, bytes, size);
        refused = written.ok() ? 0 : written.error;
    }
    if (refused != 0) SDL2_wheel_Log("%s : can't be written (%s)", path.c_str(), platform::fileErrorText(refused));
    return refused == 0;
}

bool commitPlayerFile(const std::string& path) {
    platform::ReplaceResult result;
    if (const int refused = fileStepRefused("rename", path); refused != 0) {
        platform::dropBeside(path);
        result = {platform::ReplaceStep::Rename, refused};
    } else {
        result = platform::takeNameFromBeside(path);
    }
    if (!result.ok()) {
        SDL2_wheel_Log("%s : can't replace the old file (%s)", path.c_str(), platform::fileErrorText(result.error));
        return false;
    }
    if (!result.folderSynced) {
        SDL2_wheel_Log("%s : written, but its folder can't be synced (%s)", path.c_str(),
                       platform::fileErrorText(result.error));
    }
    return true;
}

void dropStagedPlayerFile(const std::string& path) { platform::dropBeside(path); }

namespace {

// The platform's damaged names, behind the game's fault hook.
bool moveAside(const std::string& path, std::string& damaged) {
    damaged = path + ".damaged";
    if (const int refused = fileStepRefused("rename", path); refused != 0) {
        errno = refused;
        return false;
    }
    return platform::moveAsideAsDamaged(path, damaged);
}

}  // namespace

bool keepPlayerFileAside(const std::string& path, const std::string& fault, const std::string& kept) {
    std::string damaged;
    if (!moveAside(path, damaged)) {
        SDL2_wheel_Log("%s : %s, and it can't be kept aside as %s (%s); %s, the file is left alone", path.c_str(),
                       fault.c_str(), damaged.c_str(), platform::fileErrorText(errno), kept.c_str());
        leftAlone().insert(path);
        return false;
    }
    platform::syncFolderOf(path);
    SDL2_wheel_Log("%s : %s; kept as %s, %s", path.c_str(), fault.c_str(), damaged.c_str(), kept.c_str());
    return true;
}

std::string playerFileSizeFault(size_t size, size_t expected) {
    if (size == expected) return {};
    return std::to_string(size) + " bytes where " + std::to_string(expected) + " belong";
}

std::string joinFaults(const std::vector<std::string>& faults) {
    std::string joined;
    for (const std::string& fault : faults) {
        if (fault.empty()) continue;
        if (!joined.empty()) joined += ", ";
        joined += fault;
    }
    return joined;
}
