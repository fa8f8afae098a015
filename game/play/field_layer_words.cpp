#include "game/play/field_layer_words.h"

#include <cstddef>

std::array<ObjPoint, 4> fieldLayerShift{};
std::array<ObjPoint, 4> fieldLayerOffset{};
std::array<uint8_t, 4> fieldLayerKill{};
std::array<int32_t, 4> layerFrame{};
FieldLayerTint fieldLayerSharedTint{255, 255, 255};
uint8_t st03WaveFlag = 0;
uint8_t st05bossDarken = 0;

ObjPoint fieldLayerShiftOf(int32_t slot) {
    if (slot < 1 || slot > 4) return {0.0f, 0.0f};
    return fieldLayerShift[size_t(slot - 1)];
}

ObjPoint fieldLayerOffsetOf(int32_t slot) {
    if (slot < 1 || slot > 4) return {0.0f, 0.0f};
    return fieldLayerOffset[size_t(slot - 1)];
}

int32_t fieldLayerRiderDepth(int32_t slot, int32_t above) {
    const int32_t layer = slot < 1 || slot > 4 ? 2 : slot;
    return kFieldLayerDepths[size_t(layer - 1)] + above;
}
