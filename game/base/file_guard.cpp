#include "game/base/file_guard.h"

#include <cerrno>
#include <cstdio>

FileStepFault fileStepFault = nullptr;

namespace {

std::string& leftFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

void leaveFolderAsItIs(const std::string& folder) {
    leftFolder() = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

bool folderLeftAsItIs(const std::string& path) {
    const std::string& folder = leftFolder();
    return !folder.empty() && (path.compare(0, folder.size(), folder) == 0 || path + "/" == folder);
}

int fileStepRefused(const char* step, const std::string& path) {
    if (folderLeftAsItIs(path)) return EROFS;
    return fileStepFault != nullptr ? fileStepFault(step, path) : 0;
}

int fileRemoveGuarded(const std::string& path) {
    if (const int refused = fileStepRefused("remove", path); refused != 0) return refused;
    if (std::remove(path.c_str()) == 0 || errno == ENOENT) return 0;
    return errno;
}
