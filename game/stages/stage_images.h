#pragma once
// The stage images the stage readers fill and the stage load hands to the
// sprite sheets, and which stages have theirs in place.
//
// Threads: the readers fill a slot on their own thread; the stage load
// reads and frees them on the main thread once the readers are done.

#include <array>
#include <cstdint>
#include <memory>

// One image the stage image readers filled, held until freed.
struct StageImageSlot {
    int32_t slot = 0;
    std::unique_ptr<uint8_t[]> image;
    int32_t size = 0;
};
inline constexpr int kStageImageSlots = 16;
extern std::array<StageImageSlot, kStageImageSlots> stageImageSlots;
// Frees every buffer the readers filled and clears its slot.
void stageImageSlotsFree();

inline constexpr int kStages = 6;  // 0 the prologue, 1 to 5
// Per stage: its images are in their sprite-sheet slots.
extern std::array<uint8_t, kStages> stageImagesLoaded;
