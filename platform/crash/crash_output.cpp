#include "platform/crash/crash_output.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

constexpr int kMostBacktraceFrames = 64;

bool writeWhole(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

// Opened for appending, and ready for a line of its own: when what was
// written before ends without a line break (another writer, a line cut by a
// crash), one goes in first. Only calls safe in a signal handler.
int openLogForAppending(const char* path) {
    if (path == nullptr || path[0] == '\0') return -1;
    const int fd = ::open(path, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') writeWhole(fd, "\n", 1);
    return fd;
}

}  // namespace

void writeToStandardError(const char* bytes, size_t size) { writeWhole(STDERR_FILENO, bytes, size); }

bool appendToFile(const char* path, const char* bytes, size_t size) {
    const int fd = openLogForAppending(path);
    if (fd < 0) return false;
    const bool whole = writeWhole(fd, bytes, size);
    ::close(fd);
    return whole;
}

void primeBacktrace() {
    void* frames[1];
    ::backtrace(frames, 1);
}

void writeBacktrace(const char* path, int frames) {
    void* addresses[kMostBacktraceFrames];
    const int count = ::backtrace(addresses, frames < kMostBacktraceFrames ? frames : kMostBacktraceFrames);
    ::backtrace_symbols_fd(addresses, count, STDERR_FILENO);
    const int fd = openLogForAppending(path);
    if (fd < 0) return;
    ::backtrace_symbols_fd(addresses, count, fd);
    ::close(fd);
}

}  // namespace platform
