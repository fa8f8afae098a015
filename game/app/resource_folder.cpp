#include "game/app/resource_folder.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/app/win_app.h"
#include "engine/base/win_app_settings.h"
#include "engine/data/search_directories.h"
#include "game/base/resource_fault.h"
#include "platform/disk/whole_file.h"

namespace {

constexpr const char* kHowToBuild = kResourceFolderHowToBuild;
constexpr size_t kMissingNamed = 5;

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::string gameFolder() {
    if (const MWinApp* app = MWinApp::getInstance()) {
        const auto& option = app->options().dataDirectory;
        if (option && !option->empty()) return withSlash(*option);
    }
    return withSlash(winAppSettings().executableDirectory);
}

void useGameFolder(const std::string& folder) { setPrimarySearchDirectory(folder); }

namespace {

struct ListedFaults {
    std::vector<std::string> missing;
    std::string firstUnreadable;  // the line of the first file there that can't be opened
    size_t unreadable = 0;
};

// The listed files that aren't there or can't be opened; false when the list
// can't be read.
bool listedFaults(const std::filesystem::path& resource, ListedFaults& faults) {
    std::ifstream list(resource / kResourceListName);
    if (!list) return false;
    for (std::string name; std::getline(list, name);) {
        if (name.empty()) continue;
        const std::filesystem::path file = resource / name;
        const platform::WholeRead open = platform::openableFile(file);
        if (open.status == platform::WholeReadStatus::Missing) {
            faults.missing.push_back(name);
        } else if (open.status == platform::WholeReadStatus::Failed && faults.unreadable++ == 0) {
            faults.firstUnreadable = resourceFileFaultLine(file, open.error);
        }
    }
    return !list.bad();
}

std::string namedFiles(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size() && i < kMissingNamed; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > kMissingNamed) text += ", ...";
    return text;
}

}  // namespace

std::string checkResourceFolder(const std::string& folder) {
    const std::filesystem::path resource = std::filesystem::path(folder) / "resource";
    std::error_code error;
    std::filesystem::directory_iterator listing(resource, error);
    if (error) {
        return "The resource folder " + resource.string() + " is missing or unreadable (" + error.message() + "). " +
               kHowToBuild;
    }
    ListedFaults faults;
    if (!listedFaults(resource, faults)) {
        return "The resource folder " + resource.string() + " has no list of its files (" + kResourceListName +
               "): it was not made whole. " + kHowToBuild;
    }
    if (!faults.missing.empty()) {
        return "The resource folder " + resource.string() + " lacks " + std::to_string(faults.missing.size()) +
               " of its files (" + namedFiles(faults.missing) + "). " + kHowToBuild;
    }
    if (faults.unreadable > 1) {
        return faults.firstUnreadable + " " + std::to_string(faults.unreadable - 1) +
               " more of its folder's files can't be read either.";
    }
    return faults.firstUnreadable;
}
