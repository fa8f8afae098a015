#pragma once
// "save.dat": the cabinet's own values (play time, the date of the daily
// ranking, the staff-roll mini-game's high score) in one block of 1024
// little-endian 32-bit words, read once at start and written whole.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

// The play time stops at its top: a century of running, and what the main
// menu's foot has room for.
inline constexpr uint32_t kPlayHoursMost = 999999;

struct SaveBlock {
    uint32_t playFrames;   // 0..59
    uint32_t playSeconds;  // 0..59
    uint32_t playMinutes;  // 0..59
    uint32_t playHours;    // 0..kPlayHoursMost
    // The date the daily ranking belongs to: a day that exists in the years
    // 1000..9999, or 0 0 0 when none is known.
    uint32_t rankingYear;
    uint32_t rankingMonth;
    uint32_t rankingDay;
    uint32_t staffRollHighScore;  // 0..INT32_MAX
    uint32_t reserved[1016];      // zero
};

inline constexpr size_t kSaveBlockBytes = 4096;
inline constexpr int kSaveBlockWords = 1024;
inline constexpr const char* kSaveDataFile = "save.dat";

SaveBlock& saveBlock();

// The words read: 1024, or -1 with the block zeroed when the file doesn't
// exist or can't be read (it is then left alone). A file of another size
// fills the whole words it holds, the others keep what they held; a word
// outside its range above (a file no play wrote) is read as zero; either
// way the file is kept aside as damaged; see player_files.h.
int saveDataRead(const std::string& path);
// 1024, or -1 when the file is left alone or can't be written (logged); the
// old file stays.
int saveDataWrite(const std::string& path);
// One frame more of play time, up to kPlayHoursMost hours and 59:59:59.
void saveDataAdvancePlayTime();
// On the first start of a new local date: resets the daily ranking and
// writes it (not when "save.dat" was missing, unreadable or cut before its
// date, as its date is unknown). Every start: stores the date and writes
// "save.dat". Run after both rankings load.
void saveDataApplyRankingDate();
