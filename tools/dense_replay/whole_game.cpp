#include "tools/dense_replay/whole_game.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "game/base/play_state.h"
#include "game/frontend/ending/ending.h"
#include "game/frontend/play_scenes/countdown_select.h"
#include "game/frontend/scene_words.h"
#include "game/objects/fighter_counters.h"
#include "game/play/boss_flags.h"
#include "game/pool/obj_task.h"
#include "game/session/replay_files.h"
#include "game/session/seq_requests.h"
#include "tools/attract/headless_game.h"
#include "tools/pilot/pilot.h"

namespace {

constexpr int32_t kMainMenuResult = 3;
constexpr int32_t kMainMenuWait = 2102;
constexpr int32_t kModeSelectWait = 251, kDramaticSelectWait = 271;
constexpr int32_t kAssistSelectWait = 261, kLeaderSelectWait = 276;
constexpr int32_t kPlaying = 302, kEnding = 450, kGameOver = 500, kGameOverWait = 501;
constexpr int32_t kContinueCountdown = 1101;
constexpr int32_t kOriginalChoice = 2;
constexpr int32_t kLastStage = 5;
// The five stages take about 105,000 frames, the scenes and the ending a
// few thousand more; continues add their countdowns.
constexpr int kFrameLimit = 200000;
// A press held one frame in so many: it outlasts a screen's input lock
// without the next press landing on the screen that follows.
constexpr int kHurryFrames = 60, kStepFrames = 20;
constexpr uint32_t kButton1 = 0x10, kDown = 0x02;

struct WholeLog {
    std::array<int, kLastStage + 1> stageFrames{};  // play frames by stage (0 the prologue)
    int continues = 0, livesLost = 0;
    int32_t lives = -1;
    bool endingShown = false, gameOver = false;
};

bool waitsForButton1(int32_t state) {
    return state == kMainMenuWait || state == kModeSelectWait || state == kDramaticSelectWait ||
           state == kAssistSelectWait || state == kLeaderSelectWait || state == kContinueCountdown ||
           state == kGameOverWait;
}

// The player's hands: the pilot while a stage plays; on the screens that
// wait for a choice, ORIGINAL and the default of the others, and yes to
// every continue and to keeping the replay.
uint32_t wholeHands(Pilot& pilot, int frame) {
    const int32_t state = seqTask->state;
    if (state == kPlaying) return pilotInputWord(pilot);
    if (state == kModeSelectWait && countdownState.choice != kOriginalChoice) {
        return frame % kStepFrames == 0 ? kDown : 0;
    }
    return waitsForButton1(state) && frame % kHurryFrames == 0 ? kButton1 : 0;
}

void wholeNote(WholeLog& log, int32_t stateBefore) {
    const int32_t state = seqTask->state;
    if (state == kContinueCountdown && stateBefore != kContinueCountdown) ++log.continues;
    log.endingShown = log.endingShown || state == kEnding;
    log.gameOver = log.gameOver || state == kGameOver;
    if (state != kPlaying || stageNumber < 0 || stageNumber > kLastStage) return;
    ++log.stageFrames[size_t(stageNumber)];
    if (log.lives >= 0 && fighterGetLives() < log.lives) ++log.livesLost;
    log.lives = fighterGetLives();
}

bool wholeKept() {
    if (replayDatedFolder.empty()) return false;
    for (int32_t stage = 1; stage <= kLastStage; ++stage) {
        char name[32];
        std::snprintf(name, sizeof name, "/rep_st%02d.dat", int(stage));
        if (!std::filesystem::exists(replayDatedFolder + name)) return false;
    }
    return true;
}

}  // namespace

int wholeGameRecord(HeadlessGame& game) {
    mainMenuCursor = 0;
    menuResultCode = kMainMenuResult;
    seqGoToSelected();
    Pilot pilot;
    WholeLog log;
    int frame = 0;
    for (; frame < kFrameLimit; ++frame) {
        const int32_t state = seqTask->state;
        if (log.gameOver && state != kGameOver && state != kGameOverWait) break;
        if (!game.frame(wholeHands(pilot, frame))) break;
        wholeNote(log, state);
    }
    int stages = 0;
    for (int32_t stage = 1; stage <= kLastStage; ++stage) stages += log.stageFrames[size_t(stage)];
    std::printf("%d frames: prologue %d play frames, stages 1 to 5 %d (", frame, log.stageFrames[0], stages);
    for (int32_t stage = 1; stage <= kLastStage; ++stage) {
        std::printf("%s%d", stage == 1 ? "" : ", ", log.stageFrames[size_t(stage)]);
    }
    std::printf("); %d lives lost, %d continues; ending %s (reached %d, true route %d)\n", log.livesLost,
                log.continues, log.endingShown ? "shown" : "not shown", int(endingReached), int(trueRouteFlag));
    if (!log.endingShown || !wholeKept()) {
        std::fprintf(stderr, "halvir_dense_replay: the game did not reach its ending and keep all five stages\n");
        return 1;
    }
    std::printf("replay %s\n", replayDatedFolder.c_str());
    return 0;
}
