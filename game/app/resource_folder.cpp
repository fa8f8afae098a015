#include "game/app/resource_folder.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/app/win_app.h"
#include "engine/base/win_app_settings.h"
#include "engine/data/search_directories.h"
#include "game/base/resource_fault.h"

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

// The listed files that aren't there; false when the list can't be read.
bool missingResources(const std::filesystem::path& resource, std::vector<std::string>& missing) {
    std::ifstream list(resource / kResourceListName);
    if (!list) return false;
    std::error_code error;
    for (std::string name; std::getline(list, name);) {
        if (!name.empty() && !std::filesystem::is_regular_file(resource / name, error)) missing.push_back(name);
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
    std::vector<std::string> missing;
    if (!missingResources(resource, missing)) {
        return "The resource folder " + resource.string() + " has no list of its files (" + kResourceListName +
               "): it was not made whole. " + kHowToBuild;
    }
    if (!missing.empty()) {
        return "The resource folder " + resource.string() + " lacks " + std::to_string(missing.size()) +
               " of its files (" + namedFiles(missing) + "). " + kHowToBuild;
    }
    return {};
}
