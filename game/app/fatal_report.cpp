#include "game/app/fatal_report.h"

#include "game/system/game_main_words.h"
#include "game/session/seq_requests.h"
#include "game/pool/obj_task.h"
#include "game/base/play_state.h"
#include "game/base/wheel_log.h"
#include "game/play/stage_words.h"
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
