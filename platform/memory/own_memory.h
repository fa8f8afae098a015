#pragma once
// The process's own memory as the kernel sees it: the page size, the map
// listing, a hint that a mapped range will be read soon, and the pages of a
// buffer about to be freed given back.
//
// Threads: any thread.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The system's page size; 4096 when the system reports none.
uint64_t pageSize();

// The text of /proc/self/maps, or empty when it can't be read.
std::string ownMemoryMaps();

// Asks the kernel to read the file behind the mapped range [begin, end) into
// its page cache ahead of use (madvise MADV_WILLNEED). The reads run in the
// background and the pages are not mapped into the process, so the resident
// set does not grow; a later first access maps a cached page without waiting
// for the disk. False when the range is not mapped; never faults.
bool adviseWillNeed(uint64_t begin, uint64_t end);

// Gives the whole pages inside the buffer back to the system (madvise
// MADV_DONTNEED): they leave the resident set and read as zero if touched
// again. For a large heap buffer about to be freed whose heap would keep its
// pages resident (a worker thread's arena under the rendering heap
// settings); the buffer's contents are lost.
void returnPages(void* begin, size_t bytes);

}  // namespace platform
