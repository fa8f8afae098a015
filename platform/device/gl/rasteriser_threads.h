#pragma once

namespace platform::gl {

// Gives Mesa's software rasteriser one thread more than the cores the
// process may run on (where it may run on two or more, and LP_NUM_THREADS
// doesn't say otherwise). With one thread a core, whatever else runs on
// those cores (the presenting thread above all) holds up a rasteriser
// thread, and a picture is done only when its last tile is: in a two-core
// window the densest play's frames took a third longer. Called once at
// start-up, before any thread starts and before the first GL context.
void tuneRasteriserThreads();

}  // namespace platform::gl
