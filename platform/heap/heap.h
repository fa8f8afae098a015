#pragma once

namespace platform {

// Keeps freed memory in the process instead of trimming the heap after every
// large free: Mesa's software rasteriser frees and reallocates big buffers
// each frame and runs four times slower under the default trimming. Called
// once at start-up, before any thread starts.
void tuneHeapForRendering();

// Gives the free pages of every heap arena back to the system, once, where a
// load's temporaries and what the last stage held are gone: with trimming
// kept off they would stay resident for the rest of the run. Not a per-frame
// call, for the reason above.
void releaseFreeHeap();

}  // namespace platform
