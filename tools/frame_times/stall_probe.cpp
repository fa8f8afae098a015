// halvir_stall_probe SECONDS: reads the monotonic clock on one core for that
// long, doing nothing else, and says how long the machine kept it from
// running: every gap of over 3 ms between two reads, summed up. Started on a
// spare core beside a measured game, it tells the pauses of the machine (a
// virtual machine's host taking its cores away) from the game's own slow
// frames, which the frame shim's records can't: a paused thread's CPU clock
// runs on through the pause.
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc == 2 ? std::atof(argv[1]) : 0.0;
    if (!(seconds > 0.0)) {
        std::fprintf(stderr, "usage: halvir_stall_probe SECONDS\n");
        return 2;
    }
    constexpr long long kGapNs = 3000000, kFrameNs = 16666667, kLongNs = 30000000;
    const long long start = nowNs(), end = start + (long long)(seconds * 1e9);
    long long last = start, stalledNs = 0, longestNs = 0;
    int gaps = 0, overFrame = 0, overLong = 0;
    for (long long t = start; t < end; t = nowNs()) {
        const long long gap = t - last;
        last = t;
        if (gap <= kGapNs) continue;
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
    return 0;
}
