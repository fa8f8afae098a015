#pragma once
// A resource file that is there but can't be read whole (cut short, or
// damaged) stops the game with one line, on the standard error and in
// "Log.txt", naming it and saying how to make the resource folder again,
// as a missing one stops it at start: a loader never waits for it.
//
// Threads: main thread (it ends the program).

#include <string>

// How to make the resource folder again, ending every such message.
inline constexpr const char* kResourceFolderHowToBuild =
    "Build it with: cmake --build <build folder> --target halvir_content (scripts/run does this).";

[[noreturn]] void resourceFileUnreadable(const std::string& path);
