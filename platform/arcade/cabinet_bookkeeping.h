#pragma once
// The cabinet's bookkeeping kept across runs, as a cabinet keeps it in its
// backup memory: a file beside the settings file, one "key = value" a line
// (play_count, coin_count, service_count), written whole after every
// change. A missing file reads as zeros; a line that can't be read is
// skipped, its count staying 0.
//
// Threads: main thread only.

#include <string>

#include "platform/arcade/apm.h"

namespace arcade {

// "bookkeeping.txt" in the settings file's folder.
std::string bookkeepingPathFor(const std::string& settingsPath);
ApmBookkeeping loadBookkeeping(const std::string& path);
// False when the file can't be written; the old one stays.
bool saveBookkeeping(const std::string& path, const ApmBookkeeping& counts);

}  // namespace arcade
