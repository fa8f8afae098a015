#pragma once
// Where the game's files are: the game folder is the engine's data directory
// when "--data-directory=" names one, else the executable's folder, and the
// resource folder is "resource/" in it. The game folder becomes the first
// search directory, so "resource/..." requests resolve there.
//
// Threads: main thread, at start-up.

#include <string>

// With its trailing '/'.
std::string gameFolder();

// Makes the game folder the primary search directory.
void useGameFolder(const std::string& folder);

// The content generator's list of the resource folder's files, one path
// relative to it a line.
inline constexpr const char* kResourceListName = "contents.txt";

// Empty when "resource/" in the folder can be listed and holds every file
// its list names, each one that can be opened for reading; else the message
// that names the folder (and the first files missing) and says how to make
// it, or the one line of the folder, its list or the first file there that
// can't be read (resourceFileFaultLine: its reason), with how many more
// can't. A folder with no list or an empty one (one the generator never
// finished) is refused too.
std::string checkResourceFolder(const std::string& folder);
