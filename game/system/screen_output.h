#pragma once
// The five display settings of "config.txt" (and of CONFIG, which writes
// them at once) as the virtual screen's output: the engine's view does the
// sizing, turning, filtering and scan lines. What is drawn in window pixels
// turns with the picture, so a monitor stood on its side reads it all.
//
// Threads: main thread only.

#include "engine/render/virtual_screen_output.h"
#include "game/records/settings_file.h"

// "DISP_SCALE_X" and "DISP_SCALE_Y" are per cent, 200 the picture's own size
// and held to CONFIG's 100 to 350; "DISP_ROTATION" 1 turns left, 2 right,
// anything else none; "DISP_FILTER" and "DISP_SCANLINE" are on when not 0.
MScreenOutput screenOutputOf(const GameSettings& settings);

// Where the window layers (1000 and up, laid out on the whole width x
// height output in its pixels) stand: turned with the picture about the
// output's centre, and then made the largest that fits the output whole;
// unturned, exactly as laid out.
struct WindowLayersPlace {
    float angle = 0.0f;  // radians
    float scale = 1.0f;
};
WindowLayersPlace windowLayersPlace(const GameSettings& settings, float width, float height);
// The size of a rectangle of the window layers, about the output's centre,
// that covers the whole output as they stand (a veil over everything).
void windowLayersCover(const GameSettings& settings, float width, float height, float& coverW, float& coverH);

class GameTask;
// Hands gameSettings to the task's virtual screen view and window layers,
// once a frame.
void applyScreenOutput(GameTask& task);
