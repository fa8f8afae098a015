#include "platform/disk/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

const char* fileErrorText(int error) {
    return error == kNotRegularFile ? "Not a regular file" : std::strerror(error);
}

int openRegularFile(const std::string& path, int flags, int& error, mode_t mode) {
    // O_NOCTTY: a terminal in the file's place never becomes the program's.
    const int file = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (file < 0) {
        // A socket, or a device with no driver behind it, can't be opened at
        // all; a pipe with no reader can't be opened for writing.
        error = errno == ENXIO || errno == ENODEV ? kNotRegularFile : errno;
        return -1;
    }
    struct stat info {};
    if (::fstat(file, &info) != 0) {
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
    } else if (const int status = ::fcntl(file, F_GETFL);
               status < 0 || ::fcntl(file, F_SETFL, status & ~O_NONBLOCK) != 0) {
        error = errno;
    } else {
        return file;
    }
    ::close(file);
    return -1;
}

}  // namespace platform
