#include "game/stages/stage_images.h"

std::array<StageImageSlot, kStageImageSlots> stageImageSlots;
std::array<uint8_t, kStages> stageImagesLoaded{};

void stageImageSlotsFree() {
    for (StageImageSlot& slot : stageImageSlots) slot = StageImageSlot{};
}
