#pragma once
// How the player's files are read and written, so a player's records are
// never replaced behind their back:
// - only a file that doesn't exist is made from the defaults;
// - a file that is there but can't be read (no permission, a folder in its
//   place, an I/O error) is logged with the reason and left alone for the
//   rest of the run: the game plays on the defaults in memory and no later
//   save writes over it;
// - a file of the wrong size, or one the game can't make sense of (holding
//   values no play writes), gives what is sound in it (whole words, records
//   or settings; the rest as it was or the defaults),
//   is kept aside as "<name>.damaged" (then
//   "<name>.damaged.2", ".3": a later damage never replaces an earlier
//   copy), and the mended file takes its name at the next write;
// - writes replace the file whole (game/base's writeFileReplacing).
//
// Threads: main thread only.

#include <cstddef>
#include <string>
#include <vector>

enum class PlayerFileRead { Read, Missing, LeftAlone };

// Reads the whole file.
PlayerFileRead readPlayerFile(const std::string& path, std::string& bytes);
// True for a file that could not be read this run: nothing writes it.
bool playerFileLeftAlone(const std::string& path);
// Replaces the file whole; false when it is left alone or the write failed
// (logged), and the old file stays.
bool writePlayerFile(const std::string& path, const void* bytes, size_t size);
// The two halves of writePlayerFile, for a change of several files made
// only when each can be: the bytes written beside the file (false, logged,
// nothing left beside it, when the file is left alone or that fails), then
// put in its place (false, logged, the old file kept, when that fails), or
// dropped.
bool stagePlayerFile(const std::string& path, const void* bytes, size_t size);
bool commitPlayerFile(const std::string& path);
void dropStagedPlayerFile(const std::string& path);
// Moves a damaged file aside under the first free damaged name and logs it
// with what is wrong with it (`fault`) and what was kept of it (`kept`);
// false when it can't be moved, and the file is then left alone.
bool keepPlayerFileAside(const std::string& path, const std::string& fault, const std::string& kept);
// What is wrong with a file of `size` bytes where `expected` belong, for
// keepPlayerFileAside; empty when the size is right.
std::string playerFileSizeFault(size_t size, size_t expected);
// The faults found, joined as one log line says them.
std::string joinFaults(const std::vector<std::string>& faults);
