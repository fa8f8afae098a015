#include "game/system/work_motion.h"

#include "game/pool/draw_store.h"
#include "game/pool/obj_work.h"
#include "game/system/game_task.h"
#include "game/system/motion_wrappers.h"

bool sceneSlotOpen(int32_t slot) {
    const GameTask* task = GameTask::getInstance();
    return task != nullptr && task->motionSlots.valid(slot);
}

void drawWorkMotion(ObjTask*, ObjWork* work) {
    const int32_t slot = work->motionSlot0;
    if (!sceneSlotOpen(slot)) return;
    // The slot draws itself on its layer; the entry keeps the request's place
    // in the frame's order.
    SDL2_wheel_MotionSetColor(slot, kMotionSlotNeutralColor);
    SDL2_wheel_MotionSetAlpha(slot, 1.0f);
    SDL2_wheel_MotionSetBlend(slot, kMotionSlotBlendNormal);
    OBJdrawMotion(work, slot, SDL2_wheel_MotionGetLayer(slot), kMotionSlotBlendNormal, 1.0f, 255, 255, 255);
}
