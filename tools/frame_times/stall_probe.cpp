// halvir_stall_probe SECONDS [PAUSES]: reads the monotonic clock on one core
// for that long, doing nothing else, and says how long the machine kept it
// from running: every gap of over 3 ms between two reads, summed up; with
// PAUSES, each gap's two reads ("FROM_NS TO_NS", CLOCK_MONOTONIC) are
// written there too, once the time is up. Started on a
// spare core beside a measured game, it tells the pauses of the machine (a
// virtual machine's host taking its cores away) from the game's own slow
// frames, which the frame shim's records can't: a paused thread's CPU clock
// runs on through the pause.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Written after the probe's time, so that writing never makes a gap.
bool writePauses(const char* path, const std::vector<std::pair<long long, long long>>& pauses) {
    FILE* file = std::fopen(path, "w");
    if (!file) return false;
    for (const auto& [from, to] : pauses) std::fprintf(file, "%lld %lld\n", from, to);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc == 2 || argc == 3 ? std::atof(argv[1]) : 0.0;
    if (!(seconds > 0.0)) {
        std::fprintf(stderr, "usage: halvir_stall_probe SECONDS [PAUSES]\n");
        return 2;
    }
    std::vector<std::pair<long long, long long>> pauses;
    pauses.reserve(100000);
    constexpr long long kGapNs = 3000000, kFrameNs = 16666667, kLongNs = 30000000;
    const long long start = nowNs(), end = start + (long long)(seconds * 1e9);
    long long last = start, stalledNs = 0, longestNs = 0;
    int gaps = 0, overFrame = 0, overLong = 0;
    for (long long t = start; t < end; t = nowNs()) {
        const long long gap = t - last;
        last = t;
        if (gap <= kGapNs) continue;
        if (pauses.size() < pauses.capacity()) pauses.emplace_back(t - gap, t);
        ++gaps;
        overFrame += gap > kFrameNs;
        overLong += gap > kLongNs;
        stalledNs += gap;
        if (gap > longestNs) longestNs = gap;
    }
    std::printf("the machine paused a lone thread %d times over 3 ms in %.0f s: %d over 16.7 ms, %d over 30 ms, "
                "%.1f ms in all (%.2f%%), the longest %.1f ms\n",
                gaps, seconds, overFrame, overLong, stalledNs / 1e6, 100.0 * stalledNs / (seconds * 1e9),
                longestNs / 1e6);
    if (argc == 3 && !writePauses(argv[2], pauses)) {
        std::fprintf(stderr, "halvir_stall_probe: %s can't be written\n", argv[2]);
        return 1;
    }
    return 0;
}
