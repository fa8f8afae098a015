#include "game/base/resource_fault.h"

#include "engine/base/fatal_stop.h"
#include "game/base/wheel_config.h"
#include "platform/disk/whole_file.h"

std::string resourceFileFaultLine(const std::string& path, int error) {
    if (error == 0) return "The resource file " + path + " can't be read whole. " + kResourceFolderHowToBuild;
    return "The resource file " + path + " can't be read (" + platform::fileErrorText(error) + ").";
}

void resourceFileUnreadable(const std::string& path, int error) {
    if (error == 0) {
        const platform::WholeRead open = platform::openableFile(path);
        if (open.status == platform::WholeReadStatus::Failed) error = open.error;
    }
    fatalStopExit(resourceFileFaultLine(path, error).c_str(), 1);
}

bool resourceFileThere(const std::string& path) {
    const platform::WholeRead open = platform::openableFile(path);
    if (open.status == platform::WholeReadStatus::Failed) resourceFileUnreadable(path, open.error);
    return open.status == platform::WholeReadStatus::Read;
}

bool readResourceFile(const std::string& path, std::string& bytes) {
    const platform::WholeRead read = platform::readWholeFile(path, bytes);
    if (read.status == platform::WholeReadStatus::Failed) resourceFileUnreadable(path, read.error);
    return read.status == platform::WholeReadStatus::Read;
}

int64_t resourceTextGetInt(const std::string& path, const char* key, int64_t defaultValue) {
    // The reader keeps the last text it read: it is looked at again only
    // when another is asked for, as the reader reads it again.
    static std::string looked;
    if (path != looked) {
        // Cut to nothing, a text would give every value its default: the
        // volume text would play the whole game mute.
        std::string bytes;
        if (readResourceFile(path, bytes) && bytes.empty()) resourceFileUnreadable(path);
        looked = path;
    }
    return SDL2_wheel_ConfigFileGetInt(path.c_str(), key, defaultValue);
}
