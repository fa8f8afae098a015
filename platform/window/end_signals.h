#pragma once
// The signals that ask a program to end (SIGTERM from a service stop or a
// desktop session closing, SIGINT from Ctrl+C, SIGHUP from a closed
// terminal) are answered like the user's own close: the message pump hands
// the window shell an End message, and the application ends through its
// usual exit, its saves included. A signal the process was started with
// ignored (nohup) stays ignored. Once one has been received, the three take
// their default again: a second signal ends a program that does not answer.
//
// Threads: install and uninstall on the main thread; the handler only sets a
// flag; takeEndSignal on the thread that pumps the window's messages.

namespace platform {

// Catches the three signals; the window's creation calls it.
void installEndSignals();
// Gives the three back their default; the window's destruction calls it.
void uninstallEndSignals();
// True once for a signal received since the last call.
bool takeEndSignal();

}  // namespace platform
