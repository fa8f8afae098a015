#pragma once
// FRAME SKIP: with the setting on, a turn of the main loop that follows one
// which ran a frame or more past its time draws and presents nothing, so play
// keeps its speed where the machine can't draw every frame. Never two turns
// in a row: at least every other frame is shown. Play runs every turn either
// way, so a replay plays the same with the setting on or off.
//
// Threads: main thread only.

struct GameSettings;

// Called once a turn, before the turn's draw.
void frameSkipStep(const GameSettings& settings);
