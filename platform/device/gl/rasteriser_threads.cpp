#include "platform/device/gl/rasteriser_threads.h"

#include <sched.h>

#include <cstdlib>
#include <string>

namespace platform::gl {

void tuneRasteriserThreads() {
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return;
    const int count = CPU_COUNT(&cores);
    // On one core the rasteriser draws on the calling thread, as it should.
    if (count < 2) return;
    setenv("LP_NUM_THREADS", std::to_string(count + 1).c_str(), 0);
}

}  // namespace platform::gl
