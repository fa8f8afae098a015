#include "tools/frame_times/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

constexpr const char* kMonotonicKey = "# monotonic_ns_at_present_0";

// The shim's line of the first present's clock time, into at.
bool frameMonotonicLine(const std::string& line, int64_t& at) {
    if (line.rfind(kMonotonicKey, 0) != 0) return false;
    std::istringstream fields(line.substr(std::strlen(kMonotonicKey)));
    int64_t value = 0;
    if (!(fields >> value) || value < 0) return false;
    at = value;
    return true;
}

}  // namespace

bool frameReadRecords(std::istream& in, std::vector<FramePresent>& presents, int& badLine, int64_t* firstPresentNs) {
    std::string line;
    int number = 0;
    if (firstPresentNs) *firstPresentNs = -1;
    while (std::getline(in, line)) {
        ++number;
        if (firstPresentNs && frameMonotonicLine(line, *firstPresentNs)) continue;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        FramePresent present;
        int shot = 0;
        if (!(fields >> present.index >> present.atNs >> present.intervalNs >> present.sleptNs >>
              present.processCpuNs >> present.threadCpuNs >> shot) ||
            present.intervalNs < 0 || present.sleptNs < 0 || present.processCpuNs < 0 || present.threadCpuNs < 0 ||
            (shot != 0 && shot != 1)) {
            badLine = number;
            return false;
        }
        present.shot = shot == 1;
        uint32_t word = 0;
        while (fields >> word) present.words.push_back(word);
        if (!fields.eof()) {
            badLine = number;
            return false;
        }
        presents.push_back(std::move(present));
    }
    return true;
}

bool frameReadPauses(std::istream& in, std::vector<FramePause>& pauses, int& badLine) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        FramePause pause;
        std::string rest;
        if (!(fields >> pause.fromNs >> pause.toNs) || pause.fromNs < 0 || pause.toNs < pause.fromNs ||
            (fields >> rest)) {
            badLine = number;
            return false;
        }
        pauses.push_back(pause);
    }
    return true;
}

std::vector<const FramePresent*> frameUntouched(const std::vector<const FramePresent*>& chosen,
                                                const std::vector<FramePause>& pauses, int64_t firstPresentNs) {
    std::vector<const FramePresent*> kept;
    for (const FramePresent* present : chosen) {
        const int64_t to = firstPresentNs + present->atNs, from = to - present->intervalNs;
        auto overlaps = [&](const FramePause& pause) { return pause.fromNs < to && pause.toNs > from; };
        if (std::none_of(pauses.begin(), pauses.end(), overlaps)) kept.push_back(present);
    }
    return kept;
}

namespace {

bool framePlayFrameOf(const FramePresent& present, const FrameWindow& window, int64_t& frame) {
    const size_t needed = size_t(std::max(window.modeWord, window.playWord)) + 1;
    if (present.words.size() < needed || window.wordsPerFrame == 0) return false;
    if (present.words[size_t(window.modeWord)] != window.modeValue) return false;
    frame = int64_t(present.words[size_t(window.playWord)] / window.wordsPerFrame);
    return true;
}

}  // namespace

std::vector<const FramePresent*> frameSelect(const std::vector<FramePresent>& presents, const FrameWindow& window) {
    std::vector<const FramePresent*> chosen;
    for (size_t i = 1; i < presents.size(); ++i) {
        const FramePresent& present = presents[i];
        if (present.shot) continue;
        if (window.byPlay) {
            int64_t frame = 0, before = 0;
            if (!framePlayFrameOf(present, window, frame) || !framePlayFrameOf(presents[i - 1], window, before)) continue;
            if (frame != before + 1 || frame < window.firstPlayFrame || frame >= window.endPlayFrame) continue;
        } else {
            const double at = double(present.atNs) / 1e9;
            if (at < window.fromSeconds) continue;
            if (window.seconds > 0 && at >= window.fromSeconds + window.seconds) continue;
            int64_t frame = 0;
            if (window.outsidePlayback && framePlayFrameOf(present, window, frame)) continue;
        }
        chosen.push_back(&present);
    }
    return chosen;
}

double framePercentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0.0;
    const double rank = std::ceil(p / 100.0 * double(sorted.size()));
    const size_t index = rank < 1.0 ? 0 : std::min(size_t(rank) - 1, sorted.size() - 1);
    return sorted[index];
}

FrameDistribution frameDistribution(std::vector<double> ms, double budgetMs) {
    FrameDistribution d;
    std::sort(ms.begin(), ms.end());
    d.count = ms.size();
    if (ms.empty()) return d;
    d.median = framePercentile(ms, 50);
    d.p90 = framePercentile(ms, 90);
    d.p95 = framePercentile(ms, 95);
    d.p99 = framePercentile(ms, 99);
    d.max = ms.back();
    double sum = 0;
    for (double v : ms) {
        sum += v;
        if (v > budgetMs) ++d.over;
    }
    d.mean = sum / double(ms.size());
    return d;
}

FrameSummary frameSummarize(const std::vector<const FramePresent*>& chosen, double budgetMs) {
    std::vector<double> wall, work, processCpu, threadCpu;
    FrameSummary summary;
    for (const FramePresent* present : chosen) {
        wall.push_back(double(present->intervalNs) / 1e6);
        work.push_back(double(std::max<int64_t>(present->intervalNs - present->sleptNs, 0)) / 1e6);
        processCpu.push_back(double(present->processCpuNs) / 1e6);
        threadCpu.push_back(double(present->threadCpuNs) / 1e6);
        summary.seconds += double(present->intervalNs) / 1e9;
    }
    summary.wall = frameDistribution(std::move(wall), budgetMs);
    summary.work = frameDistribution(std::move(work), budgetMs);
    summary.processCpu = frameDistribution(std::move(processCpu), budgetMs);
    summary.threadCpu = frameDistribution(std::move(threadCpu), budgetMs);
    return summary;
}

namespace {

std::string frameDistributionLine(const char* name, const FrameDistribution& d) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "%-6s median %6.2f  p90 %6.2f  p95 %6.2f  p99 %6.2f  max %6.2f  mean %6.2f  over %zu (%.1f%%)\n", name,
                  d.median, d.p90, d.p95, d.p99, d.max, d.mean, d.over,
                  d.count ? 100.0 * double(d.over) / double(d.count) : 0.0);
    return line;
}

}  // namespace

std::string frameSummaryText(const FrameSummary& summary, double budgetMs) {
    char head[256];
    std::snprintf(head, sizeof head,
                  "frames %zu over %.1f s (%.2f a second); ms, over = above %.1f ms\n"
                  "(wall: present to present; work: wall less sleep; cpu: every thread's CPU; thread: the "
                  "presenting thread's)\n",
                  summary.wall.count, summary.seconds,
                  summary.seconds > 0 ? double(summary.wall.count) / summary.seconds : 0.0, budgetMs);
    return head + frameDistributionLine("wall", summary.wall) + frameDistributionLine("work", summary.work) +
           frameDistributionLine("cpu", summary.processCpu) + frameDistributionLine("thread", summary.threadCpu);
}
