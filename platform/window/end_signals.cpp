#include "platform/window/end_signals.h"

#include <signal.h>

#include <atomic>
#include <cstddef>

namespace platform {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr size_t kEndSignalCount = sizeof kEndSignals / sizeof kEndSignals[0];

// Lock-free, so the handler may set it.
std::atomic<bool> endSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// What each signal did before; written only on the main thread while none
// of ours is caught, read by the handler.
struct sigaction previousActions[kEndSignalCount];
volatile sig_atomic_t caught = 0;

// sigaction is safe in a signal handler.
void restorePrevious() {
    if (!caught) return;
    caught = 0;
    for (size_t i = 0; i < kEndSignalCount; ++i) sigaction(kEndSignals[i], &previousActions[i], nullptr);
}

void onEndSignal(int) {
    endSignalled.store(true);
    restorePrevious();
}

}  // namespace

void installEndSignals() {
    if (caught) return;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndSignals) sigaddset(&action.sa_mask, signal);
    for (size_t i = 0; i < kEndSignalCount; ++i) {
        sigaction(kEndSignals[i], nullptr, &previousActions[i]);
        // Started with it ignored (nohup): the starter's wish stands.
        if (previousActions[i].sa_handler == SIG_IGN) continue;
        sigaction(kEndSignals[i], &action, nullptr);
    }
    caught = 1;
}

void uninstallEndSignals() { restorePrevious(); }

bool takeEndSignal() { return endSignalled.exchange(false); }

}  // namespace platform
