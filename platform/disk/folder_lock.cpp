#include "platform/disk/folder_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <string>

namespace platform {

namespace {

// The paths held, each by a descriptor never closed.
std::mutex heldMutex;
std::set<std::string> heldPaths;

bool folderWritable(const std::string& folder, int& error) {
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0) return true;
    error = errno;
    return false;
}

}  // namespace

FolderLock lockFolder(const std::string& folder, const std::string& name) {
    FolderLock result;
    const std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name;
    std::lock_guard lock(heldMutex);
    if (heldPaths.contains(path)) {
        result.held = result.opened = true;
        result.writable = folderWritable(folder, result.error);
        return result;
    }
    // Kept open for the process's life: closing any descriptor of the file
    // would let go of the lock.
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        result.error = errno;
        return result;
    }
    result.opened = true;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(file, F_SETLK, &whole) != 0) {
        result.error = errno;
        result.busy = result.error == EAGAIN || result.error == EACCES;
        struct flock holder {};
        holder.l_type = F_WRLCK;
        holder.l_whence = SEEK_SET;
        if (::fcntl(file, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK) result.holder = long(holder.l_pid);
        ::close(file);
        return result;
    }
    result.writable = folderWritable(folder, result.error);
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (result.writable && ::ftruncate(file, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(file, pid.data(), pid.size(), 0);
    }
    heldPaths.insert(path);
    result.held = true;
    return result;
}

}  // namespace platform
