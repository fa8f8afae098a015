// Stage load.
#include "game/flow/stage_load.h"

#include <algorithm>
#include <iterator>

#include "game/play/boss_flags.h"
#include "game/bosses/tutorial.h"
#include "game/objects/fshot.h"
#include "game/objects/item.h"
#include "game/objects/rank_words.h"
#include "game/objects/voice_message.h"
#include "game/play/stage_words.h"
#include "game/bosses/st05boss2.h"
#include "game/flow/game_main.h"
#include "game/flow/game_sequence.h"
#include "game/flow/game_sequence_steps.h"
#include "game/pool/obj_task.h"
#include "game/flow/play_start.h"
#include "game/base/play_state.h"
#include "game/session/replay_files.h"
#include "game/system/sound_requests.h"
#include "game/frontend/menu_frame.h"
#include "game/frontend/scenes.h"
#include "game/objects/bomb.h"
#include "game/stages/enemies/shots/eshot.h"
#include "game/objects/fighter.h"
#include "game/objects/fighter_counters.h"
#include "game/objects/popups.h"
#include "game/records/settings_file.h"
#include "game/stages/enemies/boss_library.h"
#include "game/stages/enemies/enemy_words.h"
#include "game/objects/eshot_cancel.h"
#include "game/stages/stage_field.h"
#include "game/stages/stage_resources.h"
#include "game/play/stage_services.h"
#include "game/stages/rank_carriers.h"
#include "platform/heap/heap.h"


namespace {

constexpr int32_t kFieldGroup = 1;

// The boss music starts on its first layer alone.
void resetBossMusicMix() {
    SoundLayerState& sound = soundLayerState();
    sound.layerTarget = 0;
    sound.layerPosition = 0;
    sound.firstLayerWeight = 100;
    sound.secondLayerWeight = 0;
}

// The words an earlier play may have left behind it: the live counts of the
// families the release took away (a play left in the middle), the words a
// boss or a scene clears only as it ends (the stage-4 boss's burst, up when
// it died), and the prologue's lesson. A replay watched after such a play
// would otherwise start from another state than the same replay watched
// first.
void resetLeftoverWords() {
    fshotCounters = {};
    eshotLiveCount = 0;
    eshotConvertCountdown = 0;
    st4BurstSignal = 0;
    itemLiveClear();
    std::fill(std::begin(itemCarrierLive), std::end(itemCarrierLive), 0);
    stageResultActive = 0;
    spawnSuppressed = 0;
    stagePreloadWord = 0;
    tutorialWordsClear();
    voiceMessageSetting = kVoiceMessageSettingDefault;
}

void resetStageWords(int32_t stage) {
    slowMotionFrames = 0;
    slowMotionPeriod = 0;
    slowMotionPeriodInUse = 1;
    slowMotionBeat = 0;
    stageNumber = stage;
    stageFieldReset();
    bossPresentFlag = 0;
    stageClearFlag = 0;
    eshotCancelClear();
    eshotLaserClear();
    // The shield level an earlier stage's result left shown (a shield still
    // held shows again from its timer).
    fighterSetShieldLevel(0);
    // The spacing of the last stage's score popups, whose popups are gone.
    scorePopupTimer = 0;
    bossGaugesClear();
    enemyWordsClear();
    rankCarriersClear();
    stageProgress = 0;
    bossFlagsClear();
    st05boss2TrailClear();
    bombSharedBoxClear();
    resetBossMusicMix();
    resetLeftoverWords();
}

// The fighter goes back to its start point at stage 1, on a restart, in
// score attack (a score-attack replay too, so it plays as it was recorded)
// and in training. Stage 1 is where a story play's first credit begins: the
// going home counts it, and the true last boss and the ranking's continue
// count read it.
bool fighterStartsAtHome(int32_t stage, bool restart) {
    return stage == 1 || restart || seqIsScoreAttack() || seqIsTraining();
}

}  // namespace

void stageLoad(int32_t stage, bool restart) {
    CloseMenuFrame();
    // What the fighter made after the last stage's release (its effects
    // while the result showed) is not in the stage's replay header: a
    // playback starting here would not have it.
    stageReleaseObjects();
    settingsSnapshot = gameSettings;
    replayStageStart(stage, settingsSnapshot);
    resetStageWords(stage);
    // The snapshot first, so a restarted fighter comes back to its start point too.
    fighterStageSnapshot(restart);
    if (fighterStartsAtHome(stage, restart)) fighterResetPosition();
    actPassRequest = 1;
    playFinished = 0;
    if (stage >= 0 && stage < kStages) {
        stageLoadImages(stage);
        OBJtaskCreate(stageFieldActTable[size_t(stage)], kFieldGroup, objTag("FILD"));
        stageLoadMotionFiles(stage);
    }
    // The last stage's objects and motions and this load's file bytes are
    // freed by now; their pages would otherwise stay for the rest of the run.
    platform::releaseFreeHeap();
    // The prologue and the attract demo have no pause menu.
    pauseAllowed = !replayPlaybackFlag && stage != 0;
}
