#pragma once
// What the game main's initialisation registers and its release takes down:
// the base sprite sheets, the base motion files and the order in which the
// sounds and tunes are registered.
//
// Threads: constant data and a pure function; any thread.

#include <array>
#include <cstdint>
#include <vector>

// The sheets the first frames draw (the bitmap font, the network icons, the
// backdrop) are loaded before them; the others are loaded ahead while the
// boot scene runs, each made at the latest when it is first looked up.
struct StartupSheet {
    int slot;
    const char* path;
    bool firstFrames;
};
inline constexpr std::array<StartupSheet, 9> kStartupSheets{{
    {3, "resource/graphic/font8x8.png", true},
    {5, "resource/graphic/boot_0.png", true},
    {6, "resource/graphic/boot_1.png", false},
    {7, "resource/graphic/boot_2.png", true},
    {8, "resource/graphic/modeselect_0.png", false},
    {9, "resource/graphic/modeselect_1.png", false},
    {10, "resource/graphic/fighter_0.png", false},
    {11, "resource/graphic/enemy_0.png", false},
    {12, "resource/graphic/bgpart_0.png", false},
}};

// The cache keys of the base motion files, in load order; each is read from
// "resource/motion/<name>.psb".
inline constexpr std::array<const char*, 9> kBaseMotionFiles{
    "warning", "stage_title", "lazer", "gameover", "result1", "menuframe", "menuframe_bg", "bomb_ex",
    "playerselect_figimage",
};

struct StartupSound {
    enum Kind : uint8_t { kEffect, kVoice, kBossTune, kMusic };
    Kind kind;
    int32_t id;  // a sound id, or a music number for kMusic
    int32_t channel;
};
// Effects, voices, the boss tunes played as sound ids, then the music
// numbers, in the order they are registered.
std::vector<StartupSound> startupSoundLoads();
// Registers them with the sound layer, as the game main's initialisation does.
void loadStartupSounds();
