#pragma once
// The one rule every resource file is read under. A file that isn't there
// is its loader's to say (each logs it and plays on without it, and the
// start refuses a folder that lacks a file of its list). One that is there
// but can't be opened or read whole (no permission, a folder in its place,
// an I/O error, cut short, damaged, a text cut to nothing) stops the game
// with one line, on the standard error and in "Log.txt", naming it and why:
// a loader never waits for it, nor plays on without it. An attract replay
// alone is skipped instead when it is cut short or damaged, as when it is
// missing: the game's rule for an attract replay it can't play.
//
// Threads: main thread (a stop ends the program).

#include <cstdint>
#include <string>

// How to make the resource folder again, ending the line of a file that is
// not whole and the start's messages.
inline constexpr const char* kResourceFolderHowToBuild =
    "Build it with: cmake --build <build folder> --target halvir_content (scripts/run does this).";

// The line for a file there that can't be read: error is the errno that
// stopped its read, 0 when its bytes were had but are not whole.
std::string resourceFileFaultLine(const std::string& path, int error);

// Stops the game with that line. With error 0 the file is looked at for why
// (a reader that kept no errno): one there that can't be opened gives the
// errno; one that opens, or is gone (the folder's check had it), is not
// whole, and the folder is to be made again.
[[noreturn]] void resourceFileUnreadable(const std::string& path, int error = 0);

// Whether the file is there: false when nothing has its name (the caller
// says so); one there that can't be opened stops the game.
bool resourceFileThere(const std::string& path);

// Reads the file whole into bytes: false when nothing has its name (the
// caller says so); one there that can't be read whole stops the game.
bool readResourceFile(const std::string& path, std::string& bytes);

// SDL2_wheel_ConfigFileGetInt of a resource text (the volume and voice-cue
// texts): a text there that can't be read, or holds no byte, stops the
// game; a missing one gives the default as before.
int64_t resourceTextGetInt(const std::string& path, const char* key, int64_t defaultValue);
