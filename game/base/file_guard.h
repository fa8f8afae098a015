#pragma once
// What the game may change on the disk: nothing under a folder it was told to
// leave as it is (the player folder a copy could not lock), and, for the
// tests, a fault made to order at any step that changes the disk.
//
// Threads: main thread only.

#include <string>

// Every change under folder ("" none) is refused from now on: the files are
// read, never written, made, moved or removed.
void leaveFolderAsItIs(const std::string& folder);
// True when path lies under the folder left as it is, by its name or by
// where it really is (a path through a link into the folder is under it).
bool folderLeftAsItIs(const std::string& path);

// The tests' seam: called before each step that changes the disk ("write",
// "mkdir", "rename", "sync", "remove") with the path it changes; a non-zero
// errno it gives fails the step as the disk would. Null: no faults.
using FileStepFault = int (*)(const char* step, const std::string& path);
extern FileStepFault fileStepFault;

// 0 when the step may go ahead, else the errno it fails with (EROFS under the
// folder left as it is, else the seam's).
int fileStepRefused(const char* step, const std::string& path);

// Removes a file or an empty folder once the guard lets the "remove" step go
// ahead: 0 when the name is gone (or was never there), else the errno (the
// guard's, or the disk's: ENOTEMPTY for a folder that still holds files).
int fileRemoveGuarded(const std::string& path);
