#pragma once
// The replay list: the 100 newest kept replays, slot 0 the newest, each with
// its folder name, its summary and the two lines the list shows; and what
// the list leaves for the replay viewer.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "game/session/replay_files.h"

inline constexpr int kReplayListSlots = 100;
inline constexpr int kReplayListLineBytes = 256;

struct ReplayListSlot {
    uint8_t present = 0;
    std::string folder;  // the name under "replay", at most 255 characters
    ReplayInfo info;     // all zero when "rep_info.dat" is missing or damaged
    bool playable = false;  // else listed as broken: refused with the cancel sound, deletable
    char line[kReplayListLineBytes] = {};       // "<folder> <mode text>"
    char scoreLine[kReplayListLineBytes] = {};  // the score, right-aligned
};
extern std::array<ReplayListSlot, kReplayListSlots> replayList;

// The chosen replay's folder (a dated folder under "replay/"), for the viewer.
extern std::string replayChosenFolder;
// The stage the viewer starts on (1..5).
extern int32_t replayChosenFirstStage;
// Set by the viewer when a stage of the chosen replay could not be loaded;
// the list says so when it opens again, and clears it.
extern bool replayChosenUnplayable;

// The eight-character text of a mode word; eight blanks outside 0..8.
const char* replayModeText(int32_t mode);
// Rebuilds the list from the folders under "replay" in the application root:
// the newest 100 dated folders, those that don't play marked broken.
void replayListScan();
