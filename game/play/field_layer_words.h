#pragma once
// What the background layers publish each frame (their last displacement,
// the shared tint, the per-stage layer flags): the ground objects of every
// family read them to move and tint with the layer they stand on.
//
// Threads: main thread only.

#include <array>
#include <cstdint>

#include "game/pool/obj_work_views.h"

// Per layer index 0..3 (follow slots 1..4): (previous x - new x, new y -
// previous y). A follower subtracts x from its own x and adds y to its y.
extern std::array<ObjPoint, 4> fieldLayerShift;
// Per layer index 0..3: a draw offset for ground objects beside the scroll;
// nothing moves it (the quake reaches them through their own draw offset).
extern std::array<ObjPoint, 4> fieldLayerOffset;
// Per layer index: raised by scroll op 5; that layer ends.
extern std::array<uint8_t, 4> fieldLayerKill;
// Per layer index: the stage frame up to which that layer has run.
extern std::array<int32_t, 4> layerFrame;

// The background's current tint, 0..255 each: the last fieldLayerTint's.
struct FieldLayerTint {
    int32_t r, g, b;
};
extern FieldLayerTint fieldLayerSharedTint;

// Set while the stage-3 large enemy (kind 62) lives and while the stage-5
// boss darkens the background; both deepen the layers' tint.
extern uint8_t st03WaveFlag;
extern uint8_t st05bossDarken;

// The depth each background layer draws at, back to front (layer 1 the
// deepest ground, layer 4 the high clouds).
inline constexpr std::array<int32_t, 4> kFieldLayerDepths{10, 100, 200, 300};
// What rides follow slot 1..4 draws just above that layer and under the next:
// `above` (1 to 99) over its depth. Slot 0 or any other: the depth of
// layer 2, where a ground piece without a maker's layer lies.
int32_t fieldLayerRiderDepth(int32_t slot, int32_t above);

// The shift of follow slot 1..4; (0, 0) for any other slot.
ObjPoint fieldLayerShiftOf(int32_t slot);
// The draw offset of follow slot 1..4; (0, 0) for any other slot.
ObjPoint fieldLayerOffsetOf(int32_t slot);
