#pragma once
// The move of a replay from the working folder into its dated folder, which
// appears whole or not at all: the files go into a folder beside it whose
// name the replay list skips (".<name>.part"), which is synced and then
// renamed into place, and "replay" is synced after. What a kill leaves of
// an earlier try is undone first. Each step that changes the disk goes
// through the file guard (game/base/file_guard.h).
//
// Threads: main thread only.

#include <string>

// True when the dated folder holds the working folder's replay files; false,
// with the reason in why and the working folder as it was, otherwise.
bool replayCommitTo(const std::string& dated, std::string& why);
// Puts back into the working folder what a failed or killed try left in
// the folder aside, and removes that folder; false, with the reason in why,
// when something stays there (it is kept, for the next try).
bool replayPutBackAside(const std::string& dated, std::string& why);
