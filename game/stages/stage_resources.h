#pragma once
// What a stage holds beyond its words: its background images in their
// sprite-sheet slots, its boss motion files and its objects (those of the
// stage's tags). The stage load (game/flow) brings them in; the release takes
// them away, called by the game-control sequence and by the scenes that close
// a play (the stage result, the continue countdown's way back to the menu).
//
// Threads: main thread only.

#include <cstdint>

#include "game/stages/stage_images.h"

// Once a run, until released: the prologue's tiles drawn without their blend.
void stageLoadImages(int32_t stage);
void stageLoadMotionFiles(int32_t stage);
// The objects of every stage's tags (field, effects, shots, enemies, items, ...).
void stageReleaseObjects();
// restart: the stage's images stay loaded.
void stageRelease(int32_t stage, bool restart);
