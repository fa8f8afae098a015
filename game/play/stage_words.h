#pragma once
// The stage's words that the fighter, the enemies, the scenes and the flow
// read: the stage field and the stage result scene set them.
//
// Threads: main thread only.

#include <cstdint>

// The stage's frame: -1 after a stage load (a training start sets its own),
// one up a running frame. Spawn rows and scroll scripts are timed on it.
extern int32_t stageFrame;
// Raised by the stage result scene, lowered by the scenes after it: due rows
// are consumed without spawning.
extern int32_t spawnSuppressed;
// While above 0 the background layers are drawn darkened. Counted down once
// an act pass by the game main update.
extern int32_t layerTintTimer;
// The read-ahead word of the stage images.
extern int32_t stagePreloadWord;
// Lowers the read-ahead word when the settings read stage images ahead.
void seqResetPreload();
// The stage result scene: 1 from the scene's set-up until it ends or is released.
extern int32_t stageResultActive;
// The assist and the leader selections between the prologue and the first
// stage: 1 from the screen's set-up until its release. The head-up display
// steps aside while either is up.
extern int32_t assistSelectActive;
extern int32_t playerSelectActive;
