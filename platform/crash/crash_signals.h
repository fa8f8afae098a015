#pragma once
// The crash signals (SIGSEGV, SIGABRT, SIGFPE) caught long enough to say
// why the process ends. The handler runs once, on the thread that crashed,
// on an alternate stack (so an overflowed stack still reports), and may only
// do what is async-signal-safe. Then the signal's earlier disposition comes
// back and the signal is delivered again, so the process ends as it would
// have: killed by the signal, or through a sanitizer's own report.
//
// Threads: install once at start-up, before other threads start (the
// alternate stack is the calling thread's; another thread's crash runs on
// its own stack).

namespace platform {

// `address` is the faulting address of a SIGSEGV or SIGFPE the processor
// raised, else null.
using CrashHandler = void (*)(int signal, const char* name, const void* address);

void installCrashSignals(CrashHandler handler);

}  // namespace platform
