#pragma once
// A damaged file kept aside rather than written over: its bytes may be all
// that is left of what it held, and whoever looks into it later must find
// every copy, so a later damage never replaces an earlier one.
//
// Threads: any; nothing is shared.

#include <string>

namespace platform {

// Renames path to the first of "<path>.damaged", "<path>.damaged.2", ".3"
// and so on that nothing has yet. `damaged` holds the name taken, or the
// last one tried when it fails (false, errno set).
bool moveAsideAsDamaged(const std::string& path, std::string& damaged);

}  // namespace platform
