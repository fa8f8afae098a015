#pragma once
// The kept replays: how many folders a play has kept under "replay" in the
// application root. The replay list reads them; the game over's save prompt
// counts them against its limit.
//
// Threads: main thread only.

#include <cstdint>
#include <filesystem>

// True for an entry of "replay" that holds a kept replay's place: a folder
// of its own (not a link to one, not a file) whose name holds no "." and
// which is not the working folder of the play ("temp", or the working
// folder by its real path).
bool replayFolderListed(const std::filesystem::directory_entry& entry);
// The entries of "replay" that hold a kept replay's place; 0 when there is
// no such folder.
int32_t replayFolderCount();
