// The game-control task: its first states, the dispatch of the others to
// the families of states in the game_sequence_*.cpp files, and the
// operations the other parts steer it with.
#include "game/flow/game_sequence.h"

#include <algorithm>

#include "game/base/play_census.h"
#include "game/base/app_switches.h"
#include "game/system/apm_glue.h"
#include "game/flow/game_sequence_steps.h"
#include "game/system/game_task.h"
#include "game/pool/obj_work.h"
#include "game/base/play_state.h"
#include "game/session/replay_files.h"
#include "game/system/sound_requests.h"
#include "game/base/wheel_log.h"
#include "game/frontend/scenes.h"
#include "game/session/play_selection.h"
#include "game/records/settings_file.h"
#include "game/stages/stage_field.h"

int32_t seqUploadRetries = 0;

namespace {

constexpr int32_t kBoot = 0;
constexpr int32_t kBootChoice = 100;
constexpr int32_t kFirstScene = 130;
constexpr int32_t kTestMenu = 3100;
constexpr int32_t kTraining = 8;
// A chain longer than this would be a loop in the tables.
constexpr int kMaxChain = 4;

void seqBoot(ObjTask* task) {
    task->flags |= kObjTaskPersistent;
    seqTask = task;
    task->release = TSKgameCtrlKill;
    task->work = OBJworkNew();
    if (task->work) task->work->draw = TSKgameCtrlDraw;
    pauseAllowed = 0;
    pauseChoice = 0;
    gamePhase = 0;
    task->state = kBootChoice;
}

SeqStep seqStepBoot(ObjTask* task) {
    switch (task->state) {
    case kBoot:
        seqBoot(task);
        return SeqStep::done;
    case kBootChoice:
        task->state = toolMode ? kTestMenu : kFirstScene;
        return SeqStep::done;
    default:
        return SeqStep::notMine;
    }
}

SeqStep seqStepOnce(ObjTask* task) {
    for (SeqStep (*family)(ObjTask*) :
         {seqStepBoot, seqStepScenes, seqStepPlay, seqStepEnd, seqStepContinue, seqStepMenus, seqStepAttract,
          seqStepViewer}) {
        const SeqStep step = family(task);
        if (step != SeqStep::notMine) return step;
    }
    return SeqStep::done;
}

// Stands in for the work record's words when the pool had none to give.
int32_t spareWord = 0;

}  // namespace

void TSKgameCtrlAct(ObjTask* task) {
    continueScreenActive = 0;
    // Every state the act passes through, the one a menu sent it to included.
    censusScene(task->state);
    for (int i = 0; i < kMaxChain && seqStepOnce(task) == SeqStep::chain; ++i) censusScene(task->state);
    censusScene(task->state);
}

void seqGoToTestMenu() {
    if (!seqTask || testMenuResultCode < 0 || testMenuResultCode >= kSeqTestChoices) return;
    seqTask->state = kSeqTestMenuStates[size_t(testMenuResultCode)];
}

bool seqIsTraining() { return menuResultCode == kTraining; }

void seqStopSounds() {
    SDL2_wheel_SoundStopMusic();
    if (GameTask* game = GameTask::getInstance()) game->stopAllSounds();
}

bool seqFighterLives() { return OBJtaskCountByTag(9, objTag("FIGH")) > 0; }

void seqKeepBestPlace(ObjTask* task, int32_t place) {
    int32_t& best = task->actWords[kSeqActBestPlace];
    best = std::max(best, place);
}

int32_t& seqWorkWord(ObjTask* task, int index) {
    if (!task->work) return spareWord;
    return task->work->family.words[index];
}

void seqLeaderVoice(int column) {
    const int32_t leader = selectedLeaderType;
    if (leader < 0 || leader >= kSeqLeaders) return;
    const SeqLeaderVoices& row = kSeqLeaderVoiceTable[size_t(leader)];
    const int32_t ids[] = {row.creditAdded, row.gameOver, row.continuePrompt};
    SDL2_wheel_SoundPlaySE(ids[column], false);
}

int32_t seqCheckedSetting(const char* key, int32_t value, int32_t lo, int32_t hi) {
    const int32_t kept = std::clamp(value, lo, hi);
    if (kept != value) SDL2_wheel_Log("%s=%d is out of range %d..%d: %d is used", key, value, lo, hi, kept);
    return kept;
}
