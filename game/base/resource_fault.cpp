#include "game/base/resource_fault.h"

#include "engine/base/fatal_stop.h"

void resourceFileUnreadable(const std::string& path) {
    const std::string line = "The resource file " + path + " can't be read whole. " + kResourceFolderHowToBuild;
    fatalStopExit(line.c_str(), 1);
}
