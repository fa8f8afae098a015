#pragma once
// Opening a file the program reads or writes without waiting on what isn't
// a plain file. A named pipe opened for reading waits for a writer, one
// opened for writing waits for a reader, and a device may wait on its
// hardware: a pipe left where a file belongs would hold the program in the
// open for good, saying nothing. So the file is opened without waiting,
// looked at, and kept only when it is a regular file.
//
// Threads: any; nothing is shared.

#include <sys/types.h>

#include <string>

namespace platform {

// The error of a file that is there but is no regular file and no folder (a
// pipe, a socket, a device): no errno says so, and EINVAL, which the system
// would give, tells its reader nothing. Above every errno.
inline constexpr int kNotRegularFile = 0x10000;

// The words for a file error: "Not a regular file" for kNotRegularFile,
// strerror's for an errno. Every message about a file read or written
// through this folder takes its reason from here.
const char* fileErrorText(int error);

// The regular file at path opened with flags (O_RDONLY, or O_WRONLY with
// O_CREAT and the like, with mode for a file made), its reads and writes
// blocking as usual; -1 with error set when it can't be opened or isn't a
// regular file (EISDIR for a folder, kNotRegularFile for anything else).
int openRegularFile(const std::string& path, int flags, int& error, mode_t mode = 0);

}  // namespace platform
