#pragma once
// The pilots' trims (blue, red, green, violet for types A to D), which the
// leader screen's pictures are drawn in and its menu frame is tinted with,
// as 0xRRGGBB.
//
// Threads: any; constants.

#include <array>
#include <cstdint>

inline constexpr std::array<uint32_t, 4> kLeaderTrims = {0x3399ffu, 0xff594du, 0x4de666u, 0xcc73ffu};

// A trim as a motion slot's colour word (0x80 a channel at full strength,
// alpha full), so a white picture in the slot draws in the trim.
constexpr uint32_t leaderTrimColorWord(uint32_t trim) {
    uint32_t word = 0xffu;
    for (int shift : {16, 8, 0}) {
        const uint32_t channel = (trim >> shift) & 0xffu;
        word |= ((channel * 0x80u + 0x7fu) / 0xffu) << (shift + 8);
    }
    return word;
}
