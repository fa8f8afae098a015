#pragma once
// The engine's and the game's fatal stops: a condition the program can't go
// on under ends it here. Each stop still says its message where its own
// contract puts it (most on the standard output, which a cabinet or a
// desktop launcher throws away); fatalStopExit and fatalStopAbort say it
// again as one line on the standard error and in the fatal log (the game's
// "Log.txt"), with what the program was doing, written before the process
// ends. The game's crash report writes its line through fatalStopReport.
//
// Threads: set the log path and the context at start-up, before other
// threads run; any thread may then stop the program. The line is built and
// written without allocation, locks or stdio, so a signal handler may write
// it; what the context reads may be changing on the main thread meanwhile,
// which a dying process accepts.

#include <cstddef>
#include <cstdint>

// A line in a fixed buffer, cut at its capacity: no allocation.
class MFatalLine {
public:
    static constexpr size_t kCapacity = 1024;

    MFatalLine& add(const char* text);
    MFatalLine& add(int64_t value);
    // Hexadecimal, "0x" first.
    MFatalLine& addAddress(const void* address);
    // Drops line feeds and carriage returns at the end.
    void dropLineEnds();
    // A line feed, even on a full line; nothing can be added after it.
    void endLine();
    const char* text() const { return text_; }
    size_t size() const { return size_; }

private:
    char text_[kCapacity + 2] = {};
    size_t size_ = 0;
    bool ended_ = false;
};

// Adds what the program is doing to a line. Must be async-signal-safe: it
// reads words and adds them, nothing more.
using MFatalContext = void (*)(MFatalLine& line);

// The file the lines are appended to; null or "" for none (the default: a
// tool or a test writes no log unless it asks). Longer than 4095 bytes: none.
void setFatalLogPath(const char* path);
const char* fatalLogPath();
void setFatalContext(MFatalContext context);

// The message (its line ends dropped) and the context as one line on the
// standard error and at the end of the fatal log.
void fatalStopReport(const char* message);

// Every output stream flushed, the line reported, then _Exit(exitCode) (no
// static destructors or exit handlers, which other threads could still meet)
// or abort().
[[noreturn]] void fatalStopExit(const char* message, int exitCode);
[[noreturn]] void fatalStopAbort(const char* message);
