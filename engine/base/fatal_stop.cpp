#include "engine/base/fatal_stop.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/crash/crash_output.h"

namespace {

constexpr size_t kFatalLogPathBytes = 4096;
char fatalLogPathText[kFatalLogPathBytes] = {};
std::atomic<MFatalContext> fatalContext{nullptr};

}  // namespace

MFatalLine& MFatalLine::add(const char* text) {
    if (text == nullptr || ended_) return *this;
    while (*text != '\0' && size_ < kCapacity) text_[size_++] = *text++;
    text_[size_] = '\0';
    return *this;
}

MFatalLine& MFatalLine::add(int64_t value) {
    char digits[24];
    size_t count = 0;
    // Negated digit by digit, so the most negative value needs no special case.
    const bool negative = value < 0;
    do {
        const int64_t digit = value % 10;
        digits[count++] = char('0' + (negative ? -digit : digit));
        value /= 10;
    } while (value != 0);
    if (negative) add("-");
    char text[sizeof digits + 1];
    for (size_t i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
    text[count] = '\0';
    return add(text);
}

MFatalLine& MFatalLine::addAddress(const void* address) {
    uintptr_t value = reinterpret_cast<uintptr_t>(address);
    char text[2 + 2 * sizeof value + 1];
    size_t count = 2 * sizeof value;
    text[0] = '0';
    text[1] = 'x';
    text[2 + count] = '\0';
    for (size_t i = 0; i < count; ++i, value >>= 4) text[2 + count - 1 - i] = "0123456789abcdef"[value & 0xF];
    return add(text);
}

void MFatalLine::dropLineEnds() {
    if (ended_) return;
    while (size_ > 0 && (text_[size_ - 1] == '\n' || text_[size_ - 1] == '\r')) --size_;
    text_[size_] = '\0';
}

void MFatalLine::endLine() {
    if (ended_) return;
    ended_ = true;
    text_[size_++] = '\n';
    text_[size_] = '\0';
}

void setFatalLogPath(const char* path) {
    const size_t size = path != nullptr ? std::strlen(path) : 0;
    if (size >= kFatalLogPathBytes) {
        fatalLogPathText[0] = '\0';
        return;
    }
    if (size > 0) std::memcpy(fatalLogPathText, path, size);
    fatalLogPathText[size] = '\0';
}

const char* fatalLogPath() { return fatalLogPathText; }

void setFatalContext(MFatalContext next) { fatalContext = next; }

void fatalStopReport(const char* message) {
    MFatalLine line;
    line.add(message);
    // One line however the message ends.
    line.dropLineEnds();
    if (MFatalContext describe = fatalContext.load()) describe(line);
    line.endLine();
    platform::writeToStandardError(line.text(), line.size());
    platform::appendToFile(fatalLogPathText, line.text(), line.size());
}

// Ends at once, without exit's destructors and handlers: the loader's
// threads may still be reading (a damaged resource file stops the boot with
// reads queued), and the tables they read would be torn down under them.
void fatalStopExit(const char* message, int exitCode) {
    std::fflush(nullptr);
    fatalStopReport(message);
    std::_Exit(exitCode);
}

void fatalStopAbort(const char* message) {
    std::fflush(stdout);
    std::fflush(stderr);
    fatalStopReport(message);
    std::abort();
}
