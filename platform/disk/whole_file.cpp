#include "platform/disk/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

namespace platform {

namespace {

// Reads until the end of the file, or until bytes holds most.
bool readUpTo(int file, size_t most, std::string& bytes) {
    char chunk[65536];
    while (bytes.size() < most) {
        const ssize_t got = ::read(file, chunk, std::min(sizeof chunk, most - bytes.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(chunk, size_t(got));
    }
    return true;
}

bool writeAll(int file, const void* bytes, size_t size) {
    const auto* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t put = ::write(file, at, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = ENOSPC;
            return false;
        }
        at += put;
        size -= size_t(put);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The permissions a new file takes: the old file's, so a replaced file
// stays as private as its owner made it.
mode_t modeFor(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0666;
}

// The regular file at path opened for reading, with its size, or -1 with
// the result's status and error set.
int openForRead(const std::string& path, WholeRead& result, off_t& size) {
    const int file = openRegularFile(path, O_RDONLY, result.error);
    if (file < 0) {
        result.status = result.error == ENOENT ? WholeReadStatus::Missing : WholeReadStatus::Failed;
        return -1;
    }
    struct stat info {};
    if (::fstat(file, &info) != 0) {
        result.error = errno;
        ::close(file);
        return -1;
    }
    size = info.st_size;
    return file;
}

std::string besideName(const std::string& path) { return path + ".tmp"; }

}  // namespace

WholeRead readFileStart(const std::string& path, size_t most, std::string& bytes) {
    WholeRead result;
    bytes.clear();
    off_t size = 0;
    const int file = openForRead(path, result, size);
    if (file < 0) return result;
    bytes.reserve(std::min(size_t(size), most));
    if (readUpTo(file, most, bytes)) {
        result.status = WholeReadStatus::Read;
    } else {
        result.error = errno;
    }
    ::close(file);
    return result;
}

WholeRead readWholeFile(const std::string& path, std::string& bytes) {
    return readFileStart(path, std::numeric_limits<size_t>::max(), bytes);
}

WholeRead openableFile(const std::string& path) {
    WholeRead result;
    off_t size = 0;
    const int file = openForRead(path, result, size);
    if (file < 0) return result;
    ::close(file);
    result.status = WholeReadStatus::Read;
    return result;
}

ReplaceResult writeBeside(const std::string& path, const void* bytes, size_t size) {
    ReplaceResult result;
    const std::string temporary = besideName(path);
    const int file = openRegularFile(temporary, O_WRONLY | O_CREAT | O_TRUNC, result.error, modeFor(path));
    if (file < 0) {
        result.failedAt = ReplaceStep::Create;
        return result;
    }
    const bool written = writeAll(file, bytes, size) && ::fsync(file) == 0;
    const int writeError = errno;
    const bool closed = ::close(file) == 0;
    if (!written || !closed) {
        result.failedAt = ReplaceStep::Write;
        result.error = written ? errno : writeError;
        ::unlink(temporary.c_str());
    }
    return result;
}

ReplaceResult takeNameFromBeside(const std::string& path) {
    ReplaceResult result;
    const std::string temporary = besideName(path);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        result.failedAt = ReplaceStep::Rename;
        result.error = errno;
        ::unlink(temporary.c_str());
        return result;
    }
    if (!syncFolderOf(path)) {
        result.folderSynced = false;
        result.error = errno;
    }
    return result;
}

void dropBeside(const std::string& path) { ::unlink(besideName(path).c_str()); }

ReplaceResult replaceFileWhole(const std::string& path, const void* bytes, size_t size) {
    const ReplaceResult written = writeBeside(path, bytes, size);
    return written.ok() ? takeNameFromBeside(path) : written;
}

bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a second link fails on a taken name too.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

bool syncFolderOf(const std::string& path) {
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool synced = ::fsync(folder) == 0;
    const int error = errno;
    ::close(folder);
    errno = error;
    return synced;
}

}  // namespace platform
