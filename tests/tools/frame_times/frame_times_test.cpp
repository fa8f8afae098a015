#include "tools/frame_times/frame_times.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct PercentileCase {
    std::vector<double> sorted;
    double p;
    double expected;
};

// Nearest rank: the smallest value with at least p percent at or below it.
TEST(FramePercentile, NearestRankOverFixedTables) {
    const std::vector<double> twenty = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const PercentileCase cases[] = {
        {twenty, 50, 10}, {twenty, 90, 18},  {twenty, 95, 19}, {twenty, 99, 20}, {twenty, 100, 20},
        {twenty, 0, 1},   {twenty, 4.9, 1},  {twenty, 5, 1},   {twenty, 5.1, 2}, {{7}, 50, 7},
        {{7}, 99, 7},     {{1, 2}, 50, 1},   {{1, 2}, 51, 2},  {{}, 95, 0},
    };
    for (const PercentileCase& c : cases) {
        EXPECT_DOUBLE_EQ(framePercentile(c.sorted, c.p), c.expected) << "p" << c.p << " of " << c.sorted.size();
    }
}

// A second of frames as a slow renderer gives them, out of order: the
// distribution sorts them and counts those above the budget.
TEST(FrameDistribution, SummedOverAFixedTable) {
    std::vector<double> ms;
    for (int i = 0; i < 60; ++i) ms.push_back(i % 2 ? 16.0 : 17.0 + i / 10);  // 30 at 16, 30 from 17 to 22
    ms[6] = 40.0;  // one of the 17s
    const FrameDistribution d = frameDistribution(ms, 16.7);
    EXPECT_EQ(d.count, 60u);
    EXPECT_DOUBLE_EQ(d.median, 16.0);
    EXPECT_DOUBLE_EQ(d.p90, 21.0);
    EXPECT_DOUBLE_EQ(d.p95, 22.0);
    EXPECT_DOUBLE_EQ(d.p99, 40.0);
    EXPECT_DOUBLE_EQ(d.max, 40.0);
    EXPECT_EQ(d.over, 30u);

    const FrameDistribution empty = frameDistribution({}, 16.7);
    EXPECT_EQ(empty.count, 0u);
    EXPECT_EQ(empty.over, 0u);
    EXPECT_DOUBLE_EQ(empty.p95, 0.0);
}

std::vector<FramePresent> readOrFail(const std::string& text) {
    std::istringstream in(text);
    std::vector<FramePresent> presents;
    int badLine = 0;
    EXPECT_TRUE(frameReadRecords(in, presents, badLine)) << "line " << badLine;
    return presents;
}

TEST(FrameRecords, ReadsTheShimsLinesWithTheirWords) {
    const std::vector<FramePresent> presents = readOrFail(
        "# present t_ns interval_ns slept_ns process_cpu_ns thread_cpu_ns shot words(2)\n"
        "0 0 0 5000 0 0 0 0 0\n"
        "\n"
        "1 16700000 16700000 4000000 21000000 9000000 1 2 5\n");
    ASSERT_EQ(presents.size(), 2u);
    EXPECT_EQ(presents[1].index, 1u);
    EXPECT_EQ(presents[1].atNs, 16700000);
    EXPECT_EQ(presents[1].intervalNs, 16700000);
    EXPECT_EQ(presents[1].sleptNs, 4000000);
    EXPECT_EQ(presents[1].processCpuNs, 21000000);
    EXPECT_EQ(presents[1].threadCpuNs, 9000000);
    EXPECT_TRUE(presents[1].shot);
    EXPECT_EQ(presents[1].words, (std::vector<uint32_t>{2, 5}));
}

TEST(FrameRecords, RefusesALineThatIsNoRecordWithItsNumber) {
    const char* const bad[] = {
        "1 2 3 0 0 0\n",        // too few fields
        "1 2 -3 0 0 0 0\n",     // a negative interval
        "1 2 3 -1 0 0 0\n",     // negative sleep
        "1 2 3 0 -5 0 0\n",     // negative CPU
        "1 2 3 0 0 -5 0\n",
        "1 2 3 0 0 0 2\n",      // the shot flag is 0 or 1
        "1 2 3 0 0 0 0 7 x\n",  // a word that isn't a number
    };
    for (const char* line : bad) {
        std::istringstream in(std::string("# head\n0 0 0 0 0 0 0\n") + line);
        std::vector<FramePresent> presents;
        int badLine = 0;
        EXPECT_FALSE(frameReadRecords(in, presents, badLine)) << line;
        EXPECT_EQ(badLine, 3) << line;
    }
}

// Presents of a replay: word 0 the mode (2 while playing back), word 1 the
// input index, five words a play frame.
std::string replayPresents() {
    std::string text;
    struct Row {
        uint32_t mode, frame;
        int shot;
    };
    const Row rows[] = {
        {0, 0, 0},    // the menu
        {2, 0, 0},    // playback starts, nothing played yet
        {2, 1, 0},    // frames 1 to 4 one a present
        {2, 2, 0},  {2, 3, 1},  {2, 4, 0},
        {2, 6, 0},    // a speed-up: two frames in one present
        {2, 7, 0},  {2, 7, 0},  // a present that played nothing
        {2, 8, 0},  {0, 8, 0},  // playback ends
    };
    int64_t at = 0;
    int index = 0;
    for (const Row& row : rows) {
        text += std::to_string(index++) + " " + std::to_string(at) + " 20000000 3000000 25000000 12000000 " + std::to_string(row.shot) +
                " " + std::to_string(row.mode) + " " + std::to_string(row.frame * 5) + "\n";
        at += 20000000;
    }
    return text;
}

std::vector<uint64_t> indices(const std::vector<const FramePresent*>& chosen) {
    std::vector<uint64_t> out;
    for (const FramePresent* present : chosen) out.push_back(present->index);
    return out;
}

TEST(FrameSelect, KeepsThePlayFramesOfAWindowAtTheNormalSpeed) {
    const std::vector<FramePresent> presents = readOrFail(replayPresents());
    struct Case {
        int64_t first, end;
        std::vector<uint64_t> expected;
    };
    const Case cases[] = {
        {0, 100, {2, 3, 5, 7, 9}},  // the shot present (frame 3) and the speed-up left out
        {2, 5, {3, 5}},
        {8, 9, {9}},
        {9, 100, {}},
    };
    for (const Case& c : cases) {
        FrameWindow window;
        window.byPlay = true;
        window.firstPlayFrame = c.first;
        window.endPlayFrame = c.end;
        EXPECT_EQ(indices(frameSelect(presents, window)), c.expected) << c.first << "," << c.end;
    }
}

TEST(FrameSelect, KeepsATimeSpanAndOutsidePlaybackOnlyWhenAsked) {
    const std::vector<FramePresent> presents = readOrFail(replayPresents());
    FrameWindow window;
    EXPECT_EQ(indices(frameSelect(presents, window)), (std::vector<uint64_t>{1, 2, 3, 5, 6, 7, 8, 9, 10}));
    window.fromSeconds = 0.1;
    window.seconds = 0.06;
    EXPECT_EQ(indices(frameSelect(presents, window)), (std::vector<uint64_t>{5, 6, 7}));
    window.fromSeconds = 0.0;
    window.seconds = 0.0;
    window.outsidePlayback = true;
    EXPECT_EQ(indices(frameSelect(presents, window)), (std::vector<uint64_t>{10}));
}

// The first present's clock time ties the records to the stall probe's
// pauses; the shim writes it as a comment line, which older readers skip.
TEST(FrameRecords, ReadsTheFirstPresentsClockTimeWhenAskedFor) {
    struct Case {
        const char* text;
        int64_t expected;
    };
    const Case cases[] = {
        {"# head\n# monotonic_ns_at_present_0 123456789\n0 0 0 0 0 0 0\n", 123456789},
        {"# head\n0 0 0 0 0 0 0\n", -1},                           // none written
        {"# monotonic_ns_at_present_0 x\n0 0 0 0 0 0 0\n", -1},     // not a number: a comment
        {"# monotonic_ns_at_present_0 -4\n0 0 0 0 0 0 0\n", -1},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::vector<FramePresent> presents;
        int badLine = 0;
        int64_t first = 7;
        ASSERT_TRUE(frameReadRecords(in, presents, badLine, &first)) << c.text;
        EXPECT_EQ(first, c.expected) << c.text;
        EXPECT_EQ(presents.size(), 1u) << c.text;
    }
}

TEST(FramePauses, ReadsTheProbesLinesAndRefusesOthersWithTheirNumber) {
    std::istringstream good("100 250\n\n# a comment\n300 300\n");
    std::vector<FramePause> pauses;
    int badLine = 0;
    ASSERT_TRUE(frameReadPauses(good, pauses, badLine)) << badLine;
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0].fromNs, 100);
    EXPECT_EQ(pauses[0].toNs, 250);
    EXPECT_EQ(pauses[1].fromNs, 300);
    const char* const bad[] = {"5\n", "5 x\n", "9 4\n", "-1 4\n", "1 2 3\n"};
    for (const char* line : bad) {
        std::istringstream in(std::string("1 2\n") + line);
        std::vector<FramePause> read;
        int number = 0;
        EXPECT_FALSE(frameReadPauses(in, read, number)) << line;
        EXPECT_EQ(number, 2) << line;
    }
}

// Presents every 20 ms from a clock time of 1000 ms: present k covers
// (1000 + 20 (k - 1), 1000 + 20 k] ms. A pause that overlaps a frame's
// interval leaves it out; one that only meets its ends doesn't.
TEST(FramePauses, LeaveOutTheFramesAPauseOverlapped) {
    const std::vector<FramePresent> presents = readOrFail(replayPresents());
    const std::vector<const FramePresent*> all = frameSelect(presents, FrameWindow{});
    constexpr int64_t kMs = 1000000, kFirst = 1000 * kMs;
    struct Case {
        std::vector<FramePause> pauses;
        std::vector<uint64_t> expected;
    };
    const Case cases[] = {
        {{}, {1, 2, 3, 5, 6, 7, 8, 9, 10}},
        {{{kFirst + 25 * kMs, kFirst + 30 * kMs}}, {1, 3, 5, 6, 7, 8, 9, 10}},   // inside frame 2
        {{{kFirst + 35 * kMs, kFirst + 45 * kMs}}, {1, 5, 6, 7, 8, 9, 10}},   // across 2 and 3 (4 is the shot)
        {{{kFirst + 40 * kMs, kFirst + 40 * kMs}}, {1, 2, 3, 5, 6, 7, 8, 9, 10}},  // only the present's instant
        {{{kFirst + 95 * kMs, kFirst + 180 * kMs}}, {1, 2, 3, 10}},  // 5 to 9; it ends as 10 starts
        {{{0, kFirst}, {kFirst + 200 * kMs, kFirst + 300 * kMs}}, {1, 2, 3, 5, 6, 7, 8, 9, 10}},  // before and after
    };
    for (const Case& c : cases) {
        EXPECT_EQ(indices(frameUntouched(all, c.pauses, kFirst)), c.expected)
            << (c.pauses.empty() ? -1 : c.pauses[0].fromNs);
    }
}

// A frame's work is its interval less the sleep on the presenting thread;
// its CPU, every thread's and the presenting thread's, as the shim read it.
TEST(FrameSummary, WallWorkAndCpuOfTheChosenPresents) {
    const std::vector<FramePresent> presents = readOrFail(
        "0 0 0 0 0 0 0\n"
        "1 16000000 16000000 6000000 18000000 8000000 0\n"
        "2 33000000 17000000 1000000 30000000 12000000 0\n"
        "3 53000000 20000000 0 26000000 14000000 0\n"
        "4 55000000 2000000 3000000 1000000 1000000 0\n");  // slept more than the interval: no work, not less
    FrameWindow window;
    const FrameSummary summary = frameSummarize(frameSelect(presents, window), 16.7);
    EXPECT_EQ(summary.wall.count, 4u);
    EXPECT_DOUBLE_EQ(summary.wall.median, 16.0);
    EXPECT_DOUBLE_EQ(summary.wall.max, 20.0);
    EXPECT_EQ(summary.wall.over, 2u);
    EXPECT_DOUBLE_EQ(summary.work.median, 10.0);
    EXPECT_DOUBLE_EQ(summary.work.max, 20.0);
    EXPECT_EQ(summary.work.over, 1u);
    EXPECT_DOUBLE_EQ(summary.work.p90, 20.0);
    EXPECT_DOUBLE_EQ(summary.processCpu.median, 18.0);
    EXPECT_DOUBLE_EQ(summary.processCpu.max, 30.0);
    EXPECT_EQ(summary.processCpu.over, 3u);
    EXPECT_DOUBLE_EQ(summary.threadCpu.median, 8.0);
    EXPECT_DOUBLE_EQ(summary.threadCpu.p95, 14.0);
    EXPECT_EQ(summary.threadCpu.over, 0u);
    EXPECT_NEAR(summary.seconds, 0.055, 1e-12);
    const std::string text = frameSummaryText(summary, 16.7);
    EXPECT_NE(text.find("frames 4 over 0.1 s"), std::string::npos) << text;
    EXPECT_NE(text.find("work   median  10.00"), std::string::npos) << text;
    EXPECT_NE(text.find("thread median   8.00"), std::string::npos) << text;
}

}  // namespace
