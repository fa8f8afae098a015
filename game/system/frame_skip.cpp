#include "game/system/frame_skip.h"

#include "engine/task/looper.h"
#include "game/records/settings_file.h"

namespace {

bool skippedLastTurn = false;

}  // namespace

void frameSkipStep(const GameSettings& settings) {
    MLooper* looper = MLooper::getInstance();
    if (!looper) return;
    // The looper's step counts the last turn in whole 60 Hz frames, with the
    // fraction carried: 2 once the turns have fallen half a frame behind.
    const bool behind = settings.FRAME_SKIP == 1 && looper->getFloatStep() >= 2.0f;
    skippedLastTurn = behind && !skippedLastTurn;
    if (skippedLastTurn) looper->skipDrawThisTurn();
}
