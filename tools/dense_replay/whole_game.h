#pragma once
// A whole story game kept as a player's replay: from the main menu's GAME
// START through the mode (ORIGINAL), the prologue, the selections and
// stages 1 to 5 to the ending and the game over, whose prompt keeps the
// replay, the pilot (tools/pilot) at the controls and each continue taken.
// The replay viewer then shows stages 1 to 5 one after another in a window
// (it has no prologue file, and the ending is not played in the viewer).
//
// Threads: main thread only.

class HeadlessGame;

// Plays the game on a started headless game whose sequence is fresh and
// prints the kept folder and what the play went through; the exit status.
int wholeGameRecord(HeadlessGame& game);
