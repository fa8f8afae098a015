#pragma once
// A work record's motion slot as the scenes and the play's motion objects
// (the WARNING, the intros) draw it.
//
// Threads: main thread only.

#include <cstdint>

struct ObjTask;
struct ObjWork;

// True while the motion slot is in use.
bool sceneSlotOpen(int32_t slot);

// The work's first motion slot on its layer, untinted and opaque; a closed
// slot draws nothing.
void drawWorkMotion(ObjTask* task, ObjWork* work);
