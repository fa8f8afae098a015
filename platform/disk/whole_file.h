#pragma once
// Files read and written whole, as a careful program keeps its user's
// records: a read tells a file that isn't there from one that is there but
// can't be read; a write goes to a file beside the target, reaches the
// device, and only then takes the target's name, so after a crash or a power
// cut the name holds the old bytes or the new ones, never a mix or nothing.
// Only regular files are read or written: anything else in a file's place
// (a folder, a pipe, a socket, a device) is refused at once, never waited
// on (regular_file.h), and fileErrorText gives the reason in words.
//
// Threads: any; nothing is shared.

#include <cstddef>
#include <string>

#include "platform/disk/regular_file.h"

namespace platform {

enum class WholeReadStatus {
    Read,
    Missing,  // nothing of that name (ENOENT)
    Failed,   // something is there but its bytes can't be had
};

struct WholeRead {
    WholeReadStatus status = WholeReadStatus::Failed;
    // The errno of a failure; EISDIR when a folder stands in the file's
    // place, kNotRegularFile when anything else does.
    int error = 0;
};

// Reads the whole regular file into bytes.
WholeRead readWholeFile(const std::string& path, std::string& bytes);
// Reads the regular file's first bytes, at most `most` of them, into bytes:
// what follows is never read.
WholeRead readFileStart(const std::string& path, size_t most, std::string& bytes);
// Whether the regular file can be opened for reading, as readWholeFile
// would find it, without reading it: Read when it can.
WholeRead openableFile(const std::string& path);

enum class ReplaceStep {
    Done,
    Create,  // the file beside the target could not be made
    Write,   // writing or syncing it failed; it is removed again
    Rename,  // it could not take the target's name; it is removed again
};

struct ReplaceResult {
    ReplaceStep failedAt = ReplaceStep::Done;
    int error = 0;
    bool folderSynced = true;  // the rename reached the device too
    bool ok() const { return failedAt == ReplaceStep::Done; }
};

// Writes size bytes to "<path>.tmp" with the old file's permissions, syncs
// it, renames it over path and syncs the folder.
ReplaceResult replaceFileWhole(const std::string& path, const void* bytes, size_t size);

// The two halves of replaceFileWhole, for a change of several files that
// must know each can be written before it changes any: the bytes written
// and synced beside path (nothing left there when it fails), then put in
// path's place (the file beside removed again when that fails), or the file
// beside dropped.
ReplaceResult writeBeside(const std::string& path, const void* bytes, size_t size);
ReplaceResult takeNameFromBeside(const std::string& path);
void dropBeside(const std::string& path);

// Gives the file the name `to` unless something already has that name
// (false with errno EEXIST then), so a copy kept aside never replaces
// another; false with errno set on any other failure.
bool renameWithoutReplacing(const std::string& from, const std::string& to);

// Syncs the folder that holds path, so a name made or changed there
// survives a power cut; false with errno set when it can't.
bool syncFolderOf(const std::string& path);

}  // namespace platform
