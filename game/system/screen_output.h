#pragma once
// The five display settings of "config.txt" (and of CONFIG, which writes
// them at once) as the virtual screen's output: the engine's view does the
// sizing, turning, filtering and scan lines.
//
// Threads: main thread only.

#include "engine/render/virtual_screen_output.h"
#include "game/records/settings_file.h"

// "DISP_SCALE_X" and "DISP_SCALE_Y" are per cent, 200 the picture's own size
// and held to CONFIG's 100 to 350; "DISP_ROTATION" 1 turns left, 2 right,
// anything else none; "DISP_FILTER" and "DISP_SCANLINE" are on when not 0.
MScreenOutput screenOutputOf(const GameSettings& settings);

class GameTask;
// Hands gameSettings to the task's virtual screen view, once a frame.
void applyScreenOutput(GameTask& task);
