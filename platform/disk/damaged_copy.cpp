#include "platform/disk/damaged_copy.h"

#include <cerrno>

#include "platform/disk/whole_file.h"

namespace platform {
namespace {

// Enough for any folder a person looks after; past it something is wrong
// with the folder, not the file.
constexpr int kMostDamagedCopies = 1000;

}  // namespace

bool moveAsideAsDamaged(const std::string& path, std::string& damaged) {
    for (int copy = 1; copy <= kMostDamagedCopies; ++copy) {
        damaged = path + ".damaged";
        if (copy > 1) damaged.append(".").append(std::to_string(copy));
        if (renameWithoutReplacing(path, damaged)) return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

}  // namespace platform
