#include "game/core/fatal_report.h"

#include "game/core/game_main.h"
#include "game/core/game_sequence.h"
#include "game/core/obj_task.h"
#include "game/core/play_state.h"
#include "game/core/wheel_log.h"
#include "game/stages/stage_field.h"
#include "platform/crash/crash_output.h"
#include "platform/crash/crash_signals.h"

namespace {

// Enough to reach from the handler through the signal frame into the code
// that crashed and a few of its callers.
constexpr int kCrashBacktraceFrames = 24;

// The game phases in which the stage words mean the stage being played.
constexpr int32_t kPhasePlaying = 3;
constexpr int32_t kPhaseStageCleared = 4;
constexpr int32_t kPhaseAttractDemo = 5;

void reportCrash(int, const char* name, const void* address) {
    MFatalLine line;
    line.add("crash: ").add(name);
    if (address != nullptr) line.add(" at ").addAddress(address);
    fatalStopReport(line.text());
    platform::writeBacktrace(fatalLogPath(), kCrashBacktraceFrames);
}

}  // namespace

void fatalReportDescribeGame(MFatalLine& line) {
    line.add(" [frame ").add(int64_t(gameFrameCounter));
    if (const ObjTask* sequence = seqTask) line.add(", sequence state ").add(int64_t(sequence->state));
    if (gamePhase == kPhasePlaying || gamePhase == kPhaseStageCleared || gamePhase == kPhaseAttractDemo) {
        line.add(", stage ").add(int64_t(stageNumber)).add(" frame ").add(int64_t(stageFrame));
        if (gamePhase == kPhaseAttractDemo) line.add(", attract demo");
    }
    line.add("]");
}

void installFatalReport() {
    setFatalLogPath(wheelLogPath());
    setFatalContext(fatalReportDescribeGame);
    platform::primeBacktrace();
    platform::installCrashSignals(reportCrash);
}
