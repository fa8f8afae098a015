#include "platform/arcade/cabinet_bookkeeping.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/arcade/said_text.h"
#include "platform/disk/damaged_copy.h"
#include "platform/disk/regular_file.h"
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

struct Unsound {
    int lines = 0;
    int first = 0;  // the first such line's number

    std::string said() const {
        if (lines == 1) return " holds 1 line that isn't a count (line " + std::to_string(first) + ")";
        return " holds " + std::to_string(lines) + " lines that aren't counts (the first: line " +
               std::to_string(first) + ")";
    }
};

std::string countsSaid(const ApmBookkeeping& counts) {
    return "play " + std::to_string(counts.playCount) + ", coin " + std::to_string(counts.coinCount) + ", service " +
           std::to_string(counts.serviceCount);
}

// What the writer writes: its comment line and "key = value" lines; a blank
// line or a comment of the operator's harms nothing either.
bool soundLine(const std::string& line, ApmBookkeeping& counts) {
    const std::string content = trimmed(line);
    if (content.empty() || content[0] == '#') return true;
    const size_t equals = content.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = trimmed(content.substr(0, equals));
    const int32_t value = countOf(trimmed(content.substr(equals + 1)));
    for (const CountKey& count : kCountKeys) {
        if (key != count.key || value < 0) continue;
        counts.*count.count = value;
        return true;
    }
    return false;
}

Unsound readCounts(const std::string& text, ApmBookkeeping& counts) {
    Unsound unsound;
    std::istringstream lines(text);
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        if (soundLine(line, counts)) continue;
        if (unsound.lines++ == 0) unsound.first = number;
    }
    return unsound;
}

}  // namespace

std::string bookkeepingPathFor(const std::string& settingsPath) {
    const size_t slash = settingsPath.rfind('/');
    return (slash == std::string::npos ? std::string() : settingsPath.substr(0, slash + 1)) + "bookkeeping.txt";
}

BookkeepingLoad loadBookkeeping(const std::string& path) {
    BookkeepingLoad load;
    std::string text;
    const platform::WholeRead read = platform::readWholeFile(path, text);
    if (read.status == platform::WholeReadStatus::Missing) return load;
    if (read.status == platform::WholeReadStatus::Failed) {
        load.leftAlone = true;
        load.said = "cabinet: " + sayableText(path) + " can't be read (" + platform::fileErrorText(read.error) +
                    "); the counts run from zero for this run only and the file is left alone";
        return load;
    }
    const Unsound unsound = readCounts(text, load.counts);
    if (unsound.lines == 0) return load;
    const std::string fault = "cabinet: " + sayableText(path) + unsound.said();
    const std::string counts = countsSaid(load.counts);
    std::string damaged;
    if (!platform::moveAsideAsDamaged(path, damaged)) {
        const int error = errno;
        load.leftAlone = true;
        load.said = fault + ", and it can't be kept aside as " + sayableText(damaged) + " (" +
                    platform::fileErrorText(error) + "); its sound counts (" + counts +
                    ") are used for this run only and the file is left alone";
        return load;
    }
    platform::syncFolderOf(path);
    // Written at once, not at the next change: a run that changes no count,
    // or is switched off, would leave no file, and the next start would read
    // zeros in silence.
    const int unwritten = saveBookkeeping(path, load.counts);
    load.unwritten = unwritten != 0;
    load.said = fault + "; kept as " + sayableText(damaged) + ", its sound counts " +
                (load.unwritten ? "(" + counts + ") " + bookkeepingUnwrittenSaid(unwritten) : "kept (" + counts + ")");
    return load;
}

std::string bookkeepingUnwrittenSaid(int error) {
    return std::string("can't be written (") + platform::fileErrorText(error) +
           "); the bookkeeping is kept for this run only";
}

int saveBookkeeping(const std::string& path, const ApmBookkeeping& counts) {
    std::ostringstream text;
    text << "# The cabinet's bookkeeping, kept across runs.\n";
    for (const CountKey& count : kCountKeys) text << count.key << " = " << counts.*count.count << "\n";
    const std::string bytes = text.str();
    // The settings folder is made as the player folder is: a fresh machine
    // has neither, and the counts must outlive the run.
    if (const size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0) {
        std::error_code made;
        std::filesystem::create_directories(path.substr(0, slash), made);
        if (made) return made.value();
    }
    const platform::ReplaceResult written = platform::replaceFileWhole(path, bytes.data(), bytes.size());
    return written.ok() ? 0 : written.error != 0 ? written.error : EIO;
}

}  // namespace arcade
