#include "platform/arcade/cabinet_bookkeeping.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/disk/whole_file.h"

namespace arcade {

namespace {

struct CountKey {
    const char* key;
    int32_t ApmBookkeeping::*count;
};

constexpr CountKey kCountKeys[] = {
    {"play_count", &ApmBookkeeping::playCount},
    {"coin_count", &ApmBookkeeping::coinCount},
    {"service_count", &ApmBookkeeping::serviceCount},
};

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A whole count 0 and above, else -1.
int32_t countOf(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return errno == 0 && value <= INT32_MAX ? int32_t(value) : -1;
}

}  // namespace

std::string bookkeepingPathFor(const std::string& settingsPath) {
    const size_t slash = settingsPath.rfind('/');
    return (slash == std::string::npos ? std::string() : settingsPath.substr(0, slash + 1)) + "bookkeeping.txt";
}

ApmBookkeeping loadBookkeeping(const std::string& path) {
    ApmBookkeeping counts;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, equals));
        const int32_t value = countOf(trimmed(line.substr(equals + 1)));
        for (const CountKey& count : kCountKeys) {
            if (key == count.key && value >= 0) counts.*count.count = value;
        }
    }
    return counts;
}

bool saveBookkeeping(const std::string& path, const ApmBookkeeping& counts) {
    std::ostringstream text;
    text << "# The cabinet's bookkeeping, kept across runs.\n";
    for (const CountKey& count : kCountKeys) text << count.key << " = " << counts.*count.count << "\n";
    const std::string bytes = text.str();
    // The settings folder is made as the player folder is: a fresh machine
    // has neither, and the counts must outlive the run.
    if (const size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0) {
        std::error_code ignored;  // a folder that can't be made shows as the write's failure
        std::filesystem::create_directories(path.substr(0, slash), ignored);
    }
    return platform::replaceFileWhole(path, bytes.data(), bytes.size()).ok();
}

}  // namespace arcade
