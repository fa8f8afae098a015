#include "game/frontend/scene.h"

#include "game/pool/draw_store.h"
#include "game/system/game_task.h"
#include "game/system/motion_wrappers.h"
#include "game/pool/obj_task.h"
#include "game/pool/obj_work.h"

void sceneAct(ObjTask* task, const SceneAct& act) {
    if (task->state == kObjStateInit) {
        act.setUp(task);
        task->state = kObjStateRun;
    } else if (task->state >= kObjStateRun && task->state <= act.lastRunState) {
        act.run(task);
    } else {
        OBJtaskReleaseUnlessPersistent(task);
    }
}

ObjWork* sceneWorkNew(ObjTask* task, float depth, void (*draw)(ObjTask*, ObjWork*)) {
    ObjWork* work = OBJworkNew();
    task->work = work;
    if (work == nullptr) return nullptr;
    work->x = kSceneX;
    work->y = kSceneY;
    work->depth = depth;
    work->draw = draw;
    work->motionSlot0 = -1;
    work->motionSlot1 = -1;
    return work;
}

void sceneWorkFree(ObjTask* task) {
    OBJworkFree(task->work);
    task->work = nullptr;
}

bool sceneLabelPlayed(int32_t slot) { return !sceneSlotOpen(slot) || SDL2_wheel_MotionGetLoopCount(slot) == 1; }

void sceneMotionShown(int32_t slot, bool shown) {
    GameTask* root = GameTask::getInstance();
    if (root == nullptr || !sceneSlotOpen(slot)) return;
    if (shown) {
        root->showMotion(slot);
    } else {
        root->hideMotion(slot);
    }
}
