#pragma once
// The shape every scene outside play shares: a task of group 13 that the
// game-control sequence creates and waits for, with one work record of its
// own (scene(work): step, step counter, frame counter) drawn by its callback.
//
// Threads: main thread only.

#include <cstdint>

#include "game/system/work_motion.h"

struct ObjTask;
struct ObjWork;

inline constexpr int32_t kSceneGroup = 13;
inline constexpr float kSceneX = 112.0f;
inline constexpr float kSceneY = 144.0f;

// A scene's set-up (state 0, then 100 follows) and its running step, called
// in state 100 and in the scene's own states up to lastRunState.
struct SceneAct {
    void (*setUp)(ObjTask* task);
    void (*run)(ObjTask* task);
    int32_t lastRunState = 100;
};

// One act pass of a scene: any state it does not run releases the task
// (unless persistent), so a scene ends by setting state -1.
void sceneAct(ObjTask* task, const SceneAct& act);
// The scene's work record at the screen's centre on the draw depth, drawn by
// draw, its motion slots closed; null when the pool is empty.
ObjWork* sceneWorkNew(ObjTask* task, float depth, void (*draw)(ObjTask*, ObjWork*));
// A release function for scenes that hold nothing but their work record.
void sceneWorkFree(ObjTask* task);
// True once the slot has played its label through; a closed slot has (a
// screen never waits on a motion that is not there).
bool sceneLabelPlayed(int32_t slot);
// A motion slot draws itself on its layer whatever the scene's draw asks, so
// a scene that shows its motion only in some steps hides the slot in the
// others. A closed slot is left alone.
void sceneMotionShown(int32_t slot, bool shown);
