#pragma once
// What a fatal stop or a crash of the game leaves in "Log.txt" besides its
// message: the frame and what the game was doing, so that a run that ended
// by itself can be told apart from one that was closed. installFatalReport,
// called once by the application main before anything else, points the
// engine's fatal stops at the game's log, gives them the description below,
// and catches the crash signals: a crash writes "crash: SIGSEGV" (or SIGABRT,
// SIGFPE), with the faulting address when the processor gave one, the same
// description and a short backtrace to "Log.txt" and the standard error
// before the process ends.
//
// Threads: install on the main thread at start-up; the description is read
// on whatever thread stops the program.

#include "engine/base/fatal_stop.h"

void installFatalReport();

// Adds " [frame N, sequence state S]" (the game main update's frame count
// and the game-control sequence's state word, once it runs), and while a
// stage plays or shows its result ", stage X frame F" (", attract demo"
// after it in the demo). Reads words only: safe in a signal handler.
void fatalReportDescribeGame(MFatalLine& line);
