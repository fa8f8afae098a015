#include "game/base/file_guard.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

FileStepFault fileStepFault = nullptr;

namespace {

// The folder as it was named, and where it really is: a path that reaches
// it through a link is under it all the same.
struct LeftFolder {
    std::string named;
    std::string real;
};

LeftFolder& leftFolder() {
    static LeftFolder folder;
    return folder;
}

std::string slashed(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

// "" when the path can't be resolved.
std::string realPathOf(const std::string& path) {
    std::error_code failed;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, failed);
    return failed ? std::string() : real.string();
}

bool lies(const std::string& path, const std::string& folder) {
    return !folder.empty() && (path.compare(0, folder.size(), folder) == 0 || path + "/" == folder);
}

}  // namespace

void leaveFolderAsItIs(const std::string& folder) {
    leftFolder() = {slashed(folder), folder.empty() ? std::string() : slashed(realPathOf(folder))};
}

bool folderLeftAsItIs(const std::string& path) {
    const LeftFolder& left = leftFolder();
    if (left.named.empty()) return false;
    return lies(path, left.named) || lies(realPathOf(path), left.real);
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
