#include "game/frontend/replay_folder_count.h"

#include <string>
#include <system_error>

#include "game/records/paths.h"
#include "game/session/replay_files.h"

bool replayFolderListed(const std::filesystem::directory_entry& entry) {
    std::error_code failed;
    if (entry.symlink_status(failed).type() != std::filesystem::file_type::directory) return false;
    const std::string name = entry.path().filename().string();
    if (name.find('.') != std::string::npos || name == "temp") return false;
    return replayTempFolder.empty() || !std::filesystem::equivalent(entry.path(), replayTempFolder, failed);
}

int32_t replayFolderCount() {
    std::error_code failed;
    int32_t count = 0;
    for (std::filesystem::directory_iterator it(makeAppRootPath("replay"), failed), end; !failed && it != end;
         it.increment(failed)) {
        if (replayFolderListed(*it)) ++count;
    }
    return count;
}
