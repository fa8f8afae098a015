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
    bool opened = false;  // the file could be opened for writing
    bool busy = false;    // not held because a live process holds it
    long holder = 0;      // when busy: that process, 0 if unknown
    bool writable = false;  // when held: the folder can be written
    int error = 0;  // when not held: the errno of the open or of the lock; when held and not writable, why
};

// Locks "<folder>/<name>" (made when missing) for the rest of the process;
// a path this process holds already is held again at no cost. The holder's
// note goes into the file only when the folder can be written: a copy that
// may write nothing there writes nothing, the lock file included.
FolderLock lockFolder(const std::string& folder, const std::string& name);

}  // namespace platform
