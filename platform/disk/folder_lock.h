#pragma once
// One running copy of a program per folder: an advisory record lock on a
// file in the folder, held for the process's life. The kernel lets go of it
// when the process ends however it ends, so a lock left by a dead process
// never stands in the way; the file's bytes (the holder's process id) are
// only a note for people.
//
// Threads: any; call once, at start-up.

#include <string>

namespace platform {

struct FolderLock {
    bool held = false;
    long holder = 0;   // when not held: the process that holds it, 0 if unknown
    int error = 0;     // when not held and no holder: why the file can't be locked
};

// Locks "<folder>/<name>" (made when missing) for the rest of the process;
// a path this process holds already is held again at no cost.
FolderLock lockFolder(const std::string& folder, const std::string& name);

}  // namespace platform
