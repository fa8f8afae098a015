#include "platform/crash/crash_signals.h"

#include <signal.h>

#include <atomic>
#include <cstddef>

namespace platform {

namespace {

struct CrashSignal {
    int number;
    const char* name;
};
constexpr CrashSignal kCrashSignals[] = {{SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"}};
constexpr size_t kCrashSignalCount = sizeof kCrashSignals / sizeof kCrashSignals[0];

// Room for the handler's line, the unwinder and the write calls.
constexpr size_t kAlternateStackBytes = 64 * 1024;
alignas(16) char crashAlternateStack[kAlternateStackBytes];

std::atomic<CrashHandler> crashHandler{nullptr};
// Set by the first crash: a crash inside the handler, or on a second thread
// meanwhile, goes straight on to the earlier disposition.
std::atomic<bool> crashReported{false};
struct sigaction earlierCrashActions[kCrashSignalCount];

void restoreEarlier(size_t index) {
    struct sigaction action = earlierCrashActions[index];
    if (action.sa_handler == SIG_IGN) action.sa_handler = SIG_DFL;
    sigaction(kCrashSignals[index].number, &action, nullptr);
}

void onCrashSignal(int signal, siginfo_t* info, void*) {
    size_t index = 0;
    while (index + 1 < kCrashSignalCount && kCrashSignals[index].number != signal) ++index;
    // si_code above 0: the processor raised it, and the faulting instruction
    // runs again on return; otherwise someone sent it and it must be sent again.
    const bool fault = info != nullptr && info->si_code > 0;
    if (!crashReported.exchange(true)) {
        if (CrashHandler handler = crashHandler.load()) {
            handler(signal, kCrashSignals[index].name, fault && signal != SIGABRT ? info->si_addr : nullptr);
        }
    }
    restoreEarlier(index);
    if (!fault) raise(signal);
}

void useAlternateStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
    stack_t ours{};
    ours.ss_sp = crashAlternateStack;
    ours.ss_size = kAlternateStackBytes;
    sigaltstack(&ours, nullptr);
}

}  // namespace

void installCrashSignals(CrashHandler handler) {
    crashHandler = handler;
    crashReported = false;
    // Installed once: a second call only changes the handler, so the earlier
    // dispositions stay the ones from before us.
    static bool installed = false;
    if (installed) return;
    installed = true;
    useAlternateStack();
    struct sigaction action{};
    action.sa_sigaction = onCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kCrashSignalCount; ++i) sigaction(kCrashSignals[i].number, &action, &earlierCrashActions[i]);
}

}  // namespace platform
