#pragma once
// Kilobytes of this process's resident set in the mapping that holds an
// address, from /proc/self/smaps; -1 when no mapping holds it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

inline long residentKilobytesAt(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address));
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long long begin = 0, end = 0;
        char space = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx%c", &begin, &end, &space) == 3 && space == ' ') {
            inside = at >= begin && at < end;
        } else if (inside && line.rfind("Rss:", 0) == 0) {
            return std::atol(line.c_str() + 4);
        }
    }
    return -1;
}
