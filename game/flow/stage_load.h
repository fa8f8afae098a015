#pragma once
// Stage load: puts the game into a stage's start state (the replay's start,
// the per-stage words, the stage's background images once, its field task
// and its boss motion files). Called by the game-control sequence; the
// stage's release is game/stages/stage_resources.h.
//
// Threads: main thread only.

#include <cstdint>

#include "game/stages/stage_images.h"

// restart: the same stage again (restart stage, or a restarted training or
// score-attack game); the fighter then comes back as it was at the stage start.
void stageLoad(int32_t stage, bool restart);
