#pragma once
// Writing from a process that is about to end: to the standard error and
// appended to a file, with no allocation and no stdio buffer, so that a
// signal handler may call it and nothing waits in a buffer when the process
// goes. The first backtrace of a process loads the unwinder, which
// allocates: primeBacktrace does that ahead, at start-up.
//
// Threads: any thread may call anything here.

#include <cstddef>

namespace platform {

void writeToStandardError(const char* bytes, size_t size);
// Appends to the file at `path`, made when missing, on a line of its own (a
// line break first when the file ends without one); false when it can't be
// opened or written whole.
bool appendToFile(const char* path, const char* bytes, size_t size);

void primeBacktrace();
// The calling thread's return addresses, at most `frames`, one a line
// ("module(+offset) [address]": `addr2line -e module offset` names the
// source line), to the standard error and, when `path` is not empty,
// appended to that file, from a line of its own.
void writeBacktrace(const char* path, int frames);

}  // namespace platform
