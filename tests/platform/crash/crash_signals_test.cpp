#include "platform/crash/crash_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/crash/crash_output.h"
#include "tests/support/temp_dir.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerHandlesFaults = true;
#else
constexpr bool kSanitizerHandlesFaults = false;
#endif

std::string crashLogPath;

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void sayCrash(int, const char* name, const void* address) {
    std::string line = std::string("caught ") + name + (address != nullptr ? " with an address" : "") + "\n";
    platform::writeToStandardError(line.data(), line.size());
    platform::appendToFile(crashLogPath.c_str(), line.data(), line.size());
    platform::writeBacktrace(crashLogPath.c_str(), 8);
}

// Killed by the signal, as the default disposition ends it; in the
// AddressSanitizer build a fault goes on to the sanitizer's report, which
// exits instead.
bool endedByCrash(int status, int signal) {
    if (WIFSIGNALED(status)) return WTERMSIG(status) == signal;
    return kSanitizerHandlesFaults && signal != SIGABRT && WIFEXITED(status) && WEXITSTATUS(status) != 0;
}

// Through a volatile word, so the compiler sees no fixed address to warn about.
void faultAtLowAddress() {
    volatile uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
}

struct CrashCase {
    const char* name;
    int signal;
    void (*crash)();
    const char* said;
};

class CrashSignalsTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashSignalsTest, TheHandlerSaysItOnceAndTheSignalStillEndsTheProcess) {
    const CrashCase& c = GetParam();
    TempDir folder;
    crashLogPath = folder / "crash.txt";
    EXPECT_EXIT(
        {
            platform::primeBacktrace();
            platform::installCrashSignals(sayCrash);
            c.crash();
            std::exit(0);
        },
        [&c](int status) { return endedByCrash(status, c.signal); }, c.said);
    const std::string log = readWhole(crashLogPath);
    EXPECT_EQ(log.find(c.said), 0u) << log;
    EXPECT_EQ(log.find("caught", 1), std::string::npos) << "said once: " << log;
    EXPECT_NE(log.find("\n", std::strlen(c.said)), std::string::npos) << "a backtrace follows: " << log;
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CrashSignalsTest,
    ::testing::Values(CrashCase{"SegvSent", SIGSEGV, [] { raise(SIGSEGV); }, "caught SIGSEGV\n"},
                      CrashCase{"SegvByFault", SIGSEGV, faultAtLowAddress, "caught SIGSEGV with an address\n"},
                      CrashCase{"Abort", SIGABRT, [] { std::abort(); }, "caught SIGABRT\n"},
                      CrashCase{"FpeSent", SIGFPE, [] { raise(SIGFPE); }, "caught SIGFPE\n"}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

TEST(CrashOutputTest, AppendsToAFileAndRefusesNoPath) {
    TempDir folder;
    const std::string path = folder / "log.txt";
    EXPECT_TRUE(platform::appendToFile(path.c_str(), "one\n", 4));
    EXPECT_TRUE(platform::appendToFile(path.c_str(), "two\n", 4));
    EXPECT_EQ(readWhole(path), "one\ntwo\n");
    // What ends without a line break gets one before the next line.
    EXPECT_TRUE(platform::appendToFile(path.c_str(), "three", 5));
    EXPECT_TRUE(platform::appendToFile(path.c_str(), "four\n", 5));
    EXPECT_EQ(readWhole(path), "one\ntwo\nthree\nfour\n");
    EXPECT_FALSE(platform::appendToFile("", "x", 1));
    EXPECT_FALSE(platform::appendToFile((folder / "no/such/folder/log.txt").c_str(), "x", 1));
}

}  // namespace
