#pragma once
// The game's own initialisation, frame update, frame draw and release, as the
// root task and the application main call them (the words of the frame
// update are in game/system/game_main_words.h).
//
// gameMainUpdate (game_main_update.cpp) is the logic step: the pause menu,
// the motions' speed, the input poll, the act passes over the 32 task groups
// with slow motion and the play freezes, the per-pass steps and the collision
// pass, the sound step, the menu frame (its two motion slots opened on the
// first update), the counters. gameMainDraw (game_main_draw.cpp) adds the
// backdrop, the prompt, the credit line, the pause overlay, the menu frame's
// glow and the frames-per-second text to what the objects queued, then sorts
// and flushes the frame's draws. gameMainInit (game_main_init.cpp) and
// gameMainRelease (game_main_release.cpp) open and close the run.
//
// Threads: main thread only.

#include <cstdint>

#include "game/system/game_main_words.h"

void gameMainInit();
// False ends the game: keepRunning false, or the sequence asked to exit.
bool gameMainUpdate(bool keepRunning);
// The pause closed and unallowed, the frame counter 0: at the start and
// when the update ends the game.
void gameMainResetPause();
void gameMainDraw();
void gameMainRelease();
