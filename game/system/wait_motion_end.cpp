#include "game/system/wait_motion_end.h"

#include "game/pool/draw_store.h"
#include "game/system/motion_wrappers.h"
#include "game/pool/obj_work.h"

void TSKwaitMotionEnd(ObjTask*, ObjWork* work) {
    const int32_t slot = work->motionSlot0;
    if (slot == -1) return;
    OBJdrawMotion(work, slot, SDL2_wheel_MotionGetLayer(slot), kMotionSlotBlendNormal, 1.0f, 255, 255, 255);
}
