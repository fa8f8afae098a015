// The game's fatal stops and crashes, each run in a child process through
// the game's own paths: the line (the message with the frame and what the
// game was doing) must be on the standard error and in "Log.txt".
#include "game/app/fatal_report.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "game/pool/draw_store.h"
#include "game/flow/game_main.h"
#include "game/flow/game_sequence.h"
#include "game/pool/obj_task.h"
#include "game/base/play_state.h"
#include "game/base/wheel_log.h"
#include "game/stages/stage_field.h"
#include "tests/support/temp_dir.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFatalReportTestSanitized = true;
#else
constexpr bool kFatalReportTestSanitized = false;
#endif

std::string fatalReportTestRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The words the description reads, as a play of stage 4 leaves them.
ObjTask fatalReportTestSequence{};
void fatalReportTestInStage4() {
    gameFrameCounter = 81234;
    fatalReportTestSequence.state = 302;
    seqTask = &fatalReportTestSequence;
    gamePhase = 3;
    stageNumber = 4;
    stageFrame = 3600;
}
constexpr const char* kInStage4 = " [frame 81234, sequence state 302, stage 4 frame 3600]";

void fatalReportTestFillTheStore() {
    for (int i = 0; i <= DRAWOBJ_STORE_MAX; ++i) OBJdrawObjAlloc(nullptr, 0, kDrawSprite);
}

void fatalReportTestReuseAHeldRecord() {
    OBJtaskPoolInit();
    ObjTask* fighter = OBJtaskCreate([](ObjTask*) {}, 9, objTag("FIGH"));
    fighter->work = reinterpret_cast<ObjWork*>(fighter);
    OBJtaskRelease(fighter);
    OBJtaskCreate([](ObjTask*) {}, 8, objTag("EFCT"));
}

// Through a volatile word, so the compiler sees no fixed address to warn about.
void fatalReportTestFault() {
    volatile uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
}

struct FatalPath {
    const char* name;
    void (*stop)();
    // How the process ends: an exit code, or else the signal.
    int exitCode;
    int signal;
    const char* line;  // the logged line, without the description
};

class FatalReportTest : public ::testing::TestWithParam<FatalPath> {
protected:
    void SetUp() override { SDL2_wheel_SetLogFolder(folder.str()); }
    void TearDown() override {
        SDL2_wheel_SetLogFolder("");
        setFatalLogPath(nullptr);
    }
    TempDir folder;
};

bool fatalReportTestEnded(int status, const FatalPath& path) {
    if (path.exitCode >= 0) return WIFEXITED(status) && WEXITSTATUS(status) == path.exitCode;
    if (WIFSIGNALED(status)) return WTERMSIG(status) == path.signal;
    // In the AddressSanitizer build a fault goes on to the sanitizer's report, which exits.
    return kFatalReportTestSanitized && path.signal != SIGABRT && WIFEXITED(status) && WEXITSTATUS(status) != 0;
}

std::string fatalReportTestPattern(const std::string& text) {
    std::string pattern;
    for (char c : text) {
        if (std::string("[]().*+?^$|\\{}").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

TEST_P(FatalReportTest, TheLineIsOnStandardErrorAndInTheLog) {
    const FatalPath& path = GetParam();
    const std::string line = std::string(path.line) + kInStage4 + "\n";
    EXPECT_EXIT(
        {
            installFatalReport();
            fatalReportTestInStage4();
            path.stop();
            std::exit(0);
        },
        [&path](int status) { return fatalReportTestEnded(status, path); }, fatalReportTestPattern(line));
    const std::string log = fatalReportTestRead(folder / "Log.txt");
    EXPECT_EQ(log.substr(0, line.size()), line);
    if (path.exitCode < 0) {
        EXPECT_GT(log.size(), line.size()) << "a backtrace follows the line: " << log;
    } else {
        EXPECT_EQ(log, line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FatalReportTest,
    ::testing::Values(
        FatalPath{"StoreFull", fatalReportTestFillTheStore, 1, 0, "DRAWOBJ_STORE_MAX over !!!!! "},
        FatalPath{"RecordHoldsItsWork", fatalReportTestReuseAHeldRecord, 255, 0,
                  "not release object task! (group is 9 'FIGH')"},
        FatalPath{"Segv", [] { raise(SIGSEGV); }, -1, SIGSEGV, "crash: SIGSEGV"},
        FatalPath{"SegvByFault", fatalReportTestFault, -1, SIGSEGV, "crash: SIGSEGV at 0x0000000000000010"},
        FatalPath{"Abort", [] { std::abort(); }, -1, SIGABRT, "crash: SIGABRT"},
        FatalPath{"Fpe", [] { raise(SIGFPE); }, -1, SIGFPE, "crash: SIGFPE"}),
    [](const ::testing::TestParamInfo<FatalPath>& info) { return std::string(info.param.name); });

struct Described {
    const char* name;
    ObjTask* sequence;
    int32_t phase;
    std::string text;
};

TEST(FatalReportDescribeTest, SaysTheFrameTheSequenceAndTheStageInPlay) {
    const uint32_t keptFrame = gameFrameCounter;
    ObjTask* const keptSequence = seqTask;
    const int32_t keptPhase = gamePhase, keptStage = stageNumber, keptStageFrame = stageFrame;
    ObjTask sequence{};
    sequence.state = 2140;
    const Described cases[] = {
        {"before the sequence", nullptr, 0, " [frame 77]"},
        {"a menu", &sequence, 1, " [frame 77, sequence state 2140]"},
        {"playing", &sequence, 3, " [frame 77, sequence state 2140, stage 2 frame -1]"},
        {"the stage result", &sequence, 4, " [frame 77, sequence state 2140, stage 2 frame -1]"},
        {"the attract demo", &sequence, 5, " [frame 77, sequence state 2140, stage 2 frame -1, attract demo]"},
        {"play over", &sequence, 6, " [frame 77, sequence state 2140]"},
    };
    for (const Described& c : cases) {
        gameFrameCounter = 77;
        seqTask = c.sequence;
        gamePhase = c.phase;
        stageNumber = 2;
        stageFrame = -1;
        MFatalLine line;
        fatalReportDescribeGame(line);
        EXPECT_EQ(std::string(line.text()), c.text) << c.name;
    }
    gameFrameCounter = keptFrame;
    seqTask = keptSequence;
    gamePhase = keptPhase;
    stageNumber = keptStage;
    stageFrame = keptStageFrame;
}

}  // namespace
