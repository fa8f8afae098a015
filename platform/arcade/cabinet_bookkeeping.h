#pragma once
// The cabinet's bookkeeping kept across runs, as a cabinet keeps it in its
// backup memory: a file beside the settings file, one "key = value" a line
// (play_count, coin_count, service_count), written whole after every
// change. A missing file reads as zeros. One that is there but can't be
// read (no permission, a folder in its place) is never written over: the
// counts run from zero for the run. One holding lines the writer never
// writes is kept aside as "<name>.damaged" (".damaged.2", ...: see
// platform/disk/damaged_copy.h) and its sound counts are written at once, so
// they outlive a run that changes no count or is switched off.
//
// Threads: main thread only.

#include <string>

#include "platform/arcade/apm.h"

namespace arcade {

// "bookkeeping.txt" in the settings file's folder.
std::string bookkeepingPathFor(const std::string& settingsPath);
struct BookkeepingLoad {
    ApmBookkeeping counts;
    // Nothing may write the file this run: it is there but can't be read, or
    // damaged and it can't be kept aside.
    bool leftAlone = false;
    // The damaged file's sound counts could not be written in its place (the
    // line says so and why).
    bool unwritten = false;
    // One line, "cabinet: ..." and sayable, when the file was unreadable or
    // damaged; "" when it was read whole or is missing.
    std::string said;
};

BookkeepingLoad loadBookkeeping(const std::string& path);
// 0 when written; else the error (platform::fileErrorText says it) and the
// old file stays.
int saveBookkeeping(const std::string& path, const ApmBookkeeping& counts);
// What follows the path in the line that says a write failed with error.
std::string bookkeepingUnwrittenSaid(int error);

}  // namespace arcade
