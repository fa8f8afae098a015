#pragma once
// What the game can write into "save.dat" and the ranking files. A file
// holding anything else was not written by the game (random bytes, another
// program's file, a disk fault) and is damaged as a cut one is: kept aside,
// what is sound in it read (player_files.h).
//
// Threads: any; these are pure.

#include <string>
#include <vector>

struct SaveBlock;
struct RankingRecord;

// Puts each field of the block that no play writes back to zero (the date
// as a whole: zero is "no date") and names it; empty for a sound block.
std::vector<std::string> saveBlockMend(SaveBlock& block);
// A record a play or the defaults can have written.
bool rankingRecordSound(const RankingRecord& record);
