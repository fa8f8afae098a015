#pragma once
// Bytes of any value, the same every run: a file no writer of ours makes.

#include <cstddef>
#include <random>
#include <string>

inline std::string seededBytes(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = char(random());
    return bytes;
}
