#include "engine/base/fatal_stop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

std::string fatalStopTestRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void fatalStopTestContext(MFatalLine& line) { line.add(" [frame ").add(int64_t(42)).add("]"); }

struct FatalLineCase {
    const char* name;
    std::function<void(MFatalLine&)> build;
    std::string text;
};

TEST(FatalLineTest, BuildsItsTextWithoutAllocating) {
    const FatalLineCase cases[] = {
        {"zero", [](MFatalLine& l) { l.add(int64_t(0)); }, "0"},
        {"negative", [](MFatalLine& l) { l.add(int64_t(-305)); }, "-305"},
        {"smallest", [](MFatalLine& l) { l.add(INT64_MIN); }, "-9223372036854775808"},
        {"largest", [](MFatalLine& l) { l.add(INT64_MAX); }, "9223372036854775807"},
        {"address", [](MFatalLine& l) { l.addAddress(reinterpret_cast<const void*>(uintptr_t(0xBEEF10))); },
         "0x0000000000beef10"},
        {"null text", [](MFatalLine& l) { l.add("a").add(static_cast<const char*>(nullptr)).add("b"); }, "ab"},
        {"line ends dropped", [](MFatalLine& l) { l.add("over !! \r\n\n").dropLineEnds(); }, "over !! "},
        {"one line end", [](MFatalLine& l) { l.add("x"); l.endLine(); l.endLine(); l.add("y"); }, "x\n"},
        {"cut at the capacity",
         [](MFatalLine& l) {
             l.add(std::string(MFatalLine::kCapacity - 1, 'a').c_str()).add("bcd");
             l.endLine();
         },
         std::string(MFatalLine::kCapacity - 1, 'a') + "b\n"},
    };
    for (const FatalLineCase& c : cases) {
        MFatalLine line;
        c.build(line);
        EXPECT_EQ(std::string(line.text(), line.size()), c.text) << c.name;
        EXPECT_EQ(std::string(line.text()), c.text) << c.name << ": terminated";
    }
}

class FatalStopTest : public ::testing::Test {
protected:
    void SetUp() override {
        setFatalLogPath(log.c_str());
        setFatalContext(fatalStopTestContext);
    }
    void TearDown() override {
        setFatalLogPath(nullptr);
        setFatalContext(nullptr);
    }

    TempDir folder;
    std::string log = folder / "Log.txt";
};

TEST_F(FatalStopTest, AnExitSaysTheLineOnStandardErrorAndInTheLog) {
    EXPECT_EXIT(fatalStopExit("STORE over !!!!! \r\n", 3), ::testing::ExitedWithCode(3),
                "^STORE over !!!!!  \\[frame 42\\]\n$");
    EXPECT_EQ(fatalStopTestRead(log), "STORE over !!!!!  [frame 42]\n");
}

// Threads still running (the loader's, when a damaged file stops the boot)
// must not meet what exit would tear down: nothing registered to run at the
// program's end runs.
TEST_F(FatalStopTest, AnExitRunsNothingRegisteredForTheProgramsEnd) {
    EXPECT_EXIT(
        {
            std::atexit([] { std::fputs("torn down\n", stderr); });
            std::fputs("said before, ", stderr);
            fatalStopExit("stopped", 2);
        },
        ::testing::ExitedWithCode(2), "^said before, stopped \\[frame 42\\]\n$");
}

TEST_F(FatalStopTest, AnAbortSaysTheLineAndAppendsToTheLog) {
    std::ofstream(log) << "earlier line\n";
    EXPECT_EXIT(fatalStopAbort("psb: broken."), ::testing::KilledBySignal(SIGABRT), "psb: broken\\. \\[frame 42\\]");
    EXPECT_EQ(fatalStopTestRead(log), "earlier line\npsb: broken. [frame 42]\n");
}

TEST_F(FatalStopTest, WithoutALogPathOnlyTheStandardErrorHearsIt) {
    setFatalLogPath("");
    setFatalContext(nullptr);
    EXPECT_EXIT(fatalStopExit("gone", 1), ::testing::ExitedWithCode(1), "^gone\n$");
    EXPECT_FALSE(std::ifstream(log).good());
    setFatalLogPath(std::string(5000, 'p').c_str());
    EXPECT_STREQ(fatalLogPath(), "") << "a path too long for the buffer is no path";
}

}  // namespace
