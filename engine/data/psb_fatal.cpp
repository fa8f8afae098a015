#include "engine/data/psb_fatal.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/base/fatal_stop.h"

namespace {

void printAndAbort(const char* message) {
    std::fputs(message, stdout);
    fatalStopAbort(message);
}

std::atomic<PSBFatalHandler> handler{printAndAbort};
thread_local bool throwOnFatal = false;

}  // namespace

PSBThrowScope::PSBThrowScope() : previous_(throwOnFatal) { throwOnFatal = true; }

PSBThrowScope::~PSBThrowScope() { throwOnFatal = previous_; }

PSBFatalHandler setPSBFatalHandler(PSBFatalHandler next) {
    return handler.exchange(next ? next : printAndAbort);
}

void psbFatal(const char* format, ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (throwOnFatal) throw PSBBrokenDocument(message);
    handler.load()(message);
    std::abort();
}

void psbBroken(const char* what) { psbFatal("psb: broken document: %s.\n", what); }
