#pragma once
// The frame shim's records (frame_shim.cpp) read back and summed up: the
// presents chosen by time or by play frame, and the distribution of their
// wall time (the swap-to-swap interval), of their work (the interval minus
// the time the presenting thread slept) and of the CPU time they took (the
// whole process's, and the presenting thread's).
//
// Threads: any; no shared state.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct FramePresent {
    uint64_t index = 0;
    int64_t atNs = 0;        // since the first present
    int64_t intervalNs = 0;  // since the present before (0 for the first)
    int64_t sleptNs = 0;     // slept on the presenting thread in that interval
    int64_t processCpuNs = 0;  // CPU of every thread of the game in that interval
    int64_t threadCpuNs = 0;   // CPU of the presenting thread in that interval
    bool shot = false;       // the back buffer was read before this swap
    std::vector<uint32_t> words;
};

// The records of a file; '#' lines are skipped, but for the shim's
// "# monotonic_ns_at_present_0 N", whose N (the first present's
// CLOCK_MONOTONIC time) goes to firstPresentNs when it is asked for (-1
// when the file has none). False, with the line number in badLine, when a
// line is not a record.
bool frameReadRecords(std::istream& in, std::vector<FramePresent>& presents, int& badLine,
                      int64_t* firstPresentNs = nullptr);

// A span in which the machine paused every core: halvir_stall_probe's
// "FROM_NS TO_NS" lines, CLOCK_MONOTONIC.
struct FramePause {
    int64_t fromNs = 0, toNs = 0;
};
// False, with the line number in badLine, when a line is not a pause.
bool frameReadPauses(std::istream& in, std::vector<FramePause>& pauses, int& badLine);
// The chosen presents whose interval (from the present before to this one)
// no pause overlaps, firstPresentNs being the first present's
// CLOCK_MONOTONIC time: a frame a pause hit was slow through no fault of
// the game's.
std::vector<const FramePresent*> frameUntouched(const std::vector<const FramePresent*>& chosen,
                                                const std::vector<FramePause>& pauses, int64_t firstPresentNs);

// Which presents count. A play window keeps the presents whose play frame
// (word playWord divided by wordsPerFrame, while word modeWord holds
// modeValue) lies in [firstPlayFrame, endPlayFrame) and is one more than the
// present's before: a present that played no frame or several (a speed-up)
// is not a play frame at the normal speed. A time window keeps the presents
// from fromSeconds for seconds (all after it when seconds <= 0), and with
// outsidePlayback only those while the mode word doesn't hold modeValue (the
// idle title without the attract demo that interrupts it). The first present
// (no interval) and flagged ones never count.
struct FrameWindow {
    bool byPlay = false;
    int modeWord = 0;
    uint32_t modeValue = 2;
    int playWord = 1;
    uint32_t wordsPerFrame = 5;
    int64_t firstPlayFrame = 0, endPlayFrame = 0;
    double fromSeconds = 0.0, seconds = 0.0;
    bool outsidePlayback = false;
};
std::vector<const FramePresent*> frameSelect(const std::vector<FramePresent>& presents, const FrameWindow& window);

// The nearest-rank percentile (the smallest value with at least p percent
// of the values at or below it) of values sorted ascending; 0 when empty.
double framePercentile(const std::vector<double>& sorted, double p);

struct FrameDistribution {
    size_t count = 0;
    double median = 0, p90 = 0, p95 = 0, p99 = 0, max = 0, mean = 0;
    size_t over = 0;  // above the budget
};
// Milliseconds in, any order; budget in milliseconds.
FrameDistribution frameDistribution(std::vector<double> ms, double budgetMs);

struct FrameSummary {
    FrameDistribution wall, work, processCpu, threadCpu;
    double seconds = 0;  // the chosen presents' intervals summed
};
FrameSummary frameSummarize(const std::vector<const FramePresent*>& chosen, double budgetMs);

// The summary as the tool prints it.
std::string frameSummaryText(const FrameSummary& summary, double budgetMs);
