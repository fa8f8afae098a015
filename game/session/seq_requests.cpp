// The requests the play and the scenes make of the game-control sequence:
// each sets the state its next act runs. The sequence (game/flow) runs the
// states; the requests live down here because the families below it make
// them (a boss's death clears the stage, the fighter's last life asks for
// the continue, a selection leaves its flow).
#include "game/session/seq_requests.h"

#include "game/base/play_state.h"
#include "game/pool/obj_task.h"
#include "game/pool/obj_work.h"
#include "game/records/settings_file.h"
#include "game/session/replay_files.h"
#include "game/system/apm_glue.h"
#include "game/system/sound_requests.h"

ObjTask* seqTask = nullptr;
int32_t seqLastCredit = 0;

namespace {

constexpr int32_t kStageClear = 400;
constexpr int32_t kGameOver = 500;
constexpr int32_t kContinue = 1100;
// The replay viewer's states that these requests enter.
constexpr int32_t kViewerPlay = 605;
constexpr int32_t kViewerStageClear = 610;
constexpr int32_t kReplayViewer = 6;
constexpr int32_t kAttractFirst = 350;
constexpr int32_t kAttractLast = 354;
constexpr int32_t kScoreAttack = 2;

// The stage's replay file; the prologue has none.
void seqSaveStageReplay() {
    if (stageNumber == 0) return;
    replaySave(replayStagePath());
    replayIoMode = 0;
}

// The end of a stage or of the fighter's lives during the attract demo ends
// the demo as its input running out would, instead of turning it into a
// play that nobody plays.
bool seqDemoPlaying() {
    if (seqTask->state < kAttractFirst || seqTask->state > kAttractLast) return false;
    replayIoMode = 0;
    return true;
}

}  // namespace

void TSKgameCtrlKill(ObjTask* task) {
    OBJworkFree(task->work);
    task->work = nullptr;
    if (seqTask == task) seqTask = nullptr;
}

void seqStageClear() {
    if (!seqTask || seqDemoPlaying()) return;
    if (menuResultCode == kReplayViewer) {
        seqTask->state = kViewerStageClear;
        return;
    }
    seqSaveStageReplay();
    gamePhase = 4;
    seqTask->state = kStageClear;
}

void seqGameOver() {
    if (!seqTask || seqDemoPlaying()) return;
    if (menuResultCode == kReplayViewer) {
        seqTask->state = kViewerPlay;
        return;
    }
    seqSaveStageReplay();
    seqTask->state = kGameOver;
}

void seqContinue() {
    if (!seqTask || seqDemoPlaying()) return;
    seqTask->state = kContinue;
    seqLastCredit = SDL2_wheel_CreditGet();
}

void seqGoToSelected() {
    if (!seqTask || menuResultCode < 0 || menuResultCode >= kSeqResultCodes) return;
    if (menuResultCode == 14 || menuResultCode == 15) {
        gameSettings.GAME_SYSTEM = menuResultCode == 14 ? 1 : 0;
        configSave();
        SDL2_wheel_SoundStopMusic();
        SDL2_wheel_SoundPlayMusic(32);
    }
    seqTask->state = kSeqResultStates[size_t(menuResultCode)];
}

// A replay watched in the viewer is a score-attack play when its header says so.
bool seqIsScoreAttack() {
    return menuResultCode == kScoreAttack || (menuResultCode == kReplayViewer && replayHeader.category >= 4);
}
