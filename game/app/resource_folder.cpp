#include "game/app/resource_folder.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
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

// The files of the list (one name a line) that aren't there or can't be
// opened.
ListedFaults listedFaults(const std::filesystem::path& resource, std::string_view list) {
    ListedFaults faults;
    while (!list.empty()) {
        const size_t end = std::min(list.find('\n'), list.size());
        const std::string name(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
        if (name.empty()) continue;
        const std::filesystem::path file = resource / name;
        const platform::WholeRead open = platform::openableFile(file);
        if (open.status == platform::WholeReadStatus::Missing) {
            faults.missing.push_back(name);
        } else if (open.status == platform::WholeReadStatus::Failed && faults.unreadable++ == 0) {
            faults.firstUnreadable = resourceFileFaultLine(file, open.error);
        }
    }
    return faults;
}

std::string namedFiles(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size() && i < kMissingNamed; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > kMissingNamed) text += ", ...";
    return text;
}

}  // namespace

// Building the folder again is offered where it helps: for what is missing
// or not whole, never for what is there but kept from this user.
std::string checkResourceFolder(const std::string& folder) {
    const std::filesystem::path resource = std::filesystem::path(folder) / "resource";
    std::error_code error;
    std::filesystem::directory_iterator listing(resource, error);
    if (error == std::errc::no_such_file_or_directory) {
        return "The resource folder " + resource.string() + " is missing. " + kHowToBuild;
    }
    if (error) return "The resource folder " + resource.string() + " can't be read (" + error.message() + ").";
    const std::string listPath = (resource / kResourceListName).string();
    std::string list;
    const platform::WholeRead read = platform::readWholeFile(listPath, list);
    if (read.status == platform::WholeReadStatus::Failed) return resourceFileFaultLine(listPath, read.error);
    if (list.empty()) {
        return "The resource folder " + resource.string() + " has no list of its files (" + kResourceListName +
               "): it was not made whole. " + kHowToBuild;
    }
    const ListedFaults faults = listedFaults(resource, list);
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
