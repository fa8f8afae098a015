// What the game over draws: the background, the portrait and parting line,
// a cleared play's score lines, the motion or the replay prompt.
#include <algorithm>
#include <cstdio>
#include <string>

#include "game/pool/bitmap_text.h"
#include "game/pool/draw_store.h"
#include "game/system/motion_wrappers.h"
#include "game/pool/obj_task.h"
#include "game/pool/obj_work.h"
#include "game/frontend/front_words.h"
#include "game/frontend/play_scenes/game_over.h"
#include "game/frontend/play_scenes/stage_results.h"
#include "game/frontend/scene.h"
#include "game/frontend/scene_words.h"
#include "game/objects/hud_draw.h"
#include "game/records/settings_file.h"

namespace {

constexpr int32_t kOverBackground = 2462;
constexpr int32_t kOverClearedBackground = 2463;
constexpr int32_t kOverPortraits[4] = {3454, 3548, 3642, 3736};
constexpr int32_t kOverLineFrame = 2686;
constexpr int32_t kOverPanel = 2687;
constexpr float kOverPanelSide = 34.0f;  // the square's picture
constexpr float kOverStripMargin = 6.0f;
// HI's own row, when the score leaves it no room: right under the score.
constexpr float kOverHighRowDrop = 9.0f;

// Under the GAME OVER band and the replay prompt's lines (down to y 184:
// the portrait still fades as the prompt shows), above the parting line's
// frame (y 254), at 0.7 of its size (186 to 253).
constexpr float kOverPortraitY = 219.0f;
constexpr float kOverPortraitScale = 0.7f;

void overSprite(ObjWork* work, int32_t frame, float alpha, float y = kSceneY, float scale = 1.0f) {
    OBJdrawSprite(work, frame, kSceneX, y, int32_t(work->depth), scale, scale, 0.0f, alpha, 0);
}

void overCentred(ObjWork* work, const char* text, float y) {
    OBJdrawText(work, text, kSceneX - float(SDL2_wheel_TextWidth(text) / 2), y, int32_t(work->depth));
}

// The score lines of a cleared play: its final score and HI, laid out as
// the display lays its own (HI on a row of its own from 13 digits).
void overScoreLines(ObjWork* work) {
    const uint64_t score = playFinalScore;
    const float y = 1.0f - float(overSlide);
    // The lines fade in as they come down: clear at the top of the slide,
    // opaque where they stop.
    const float alpha = 1.0f - float(overSlide) / float(kOverSlideFrames);
    const std::string scoreText = hudScoreText(score);
    const std::string high = hudHighText(std::max(score, hudHighScore()));
    const HudPlace at = hudHighPlace(scoreText, high, y, y + kOverHighRowDrop);
    OBJdrawTextFaded(work, scoreText.c_str(), kHudScore.x, y, int32_t(work->depth), alpha);
    OBJdrawTextFaded(work, high.c_str(), at.x, at.y, int32_t(work->depth), alpha);
}

// The number of the pad button as text, whatever the setting holds.
void overButtonLine(ObjWork* work, const char* format, int32_t button, float y) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", button);
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    overCentred(work, text, y);
}

// A dark strip across the screen behind the text lines from y first to y
// last: the prompt's lines stand apart, and a strip behind each group keeps
// the dark where there is something to read.
void overStrip(ObjWork* work, float first, float last) {
    const float top = first - kOverStripMargin, bottom = last + 8.0f + kOverStripMargin;
    work->r = work->g = work->b = 0;
    OBJdrawSprite(work, kOverPanel, kSceneX, (top + bottom) / 2.0f, int32_t(work->depth), 8.0f,
                  (bottom - top) / kOverPanelSide, 0.0f, 0.5f, 0);
    work->r = work->g = work->b = 255;
}

void overPromptPanel(ObjWork* work, int32_t state, bool held) {
    if (state == kOverPrompt) {
        overStrip(work, 112.0f, 112.0f);
        overStrip(work, 168.0f, 176.0f);
        overCentred(work, "SAVE REPLAY?", 112.0f);
        overButtonLine(work, "YES=%2s BUTTON", gameSettings.BUTTON_01, 168.0f);
        overButtonLine(work, " NO=%2s BUTTON", gameSettings.BUTTON_02, 176.0f);
    } else if (state == kOverKept) {
        overStrip(work, 128.0f, 128.0f);
        overCentred(work, "SAVE OK!", 128.0f);
    } else if (state == kOverNotKept) {
        overStrip(work, 128.0f, 140.0f);
        overCentred(work, "SAVE FAILED!", 128.0f);
        overCentred(work, held ? "KEPT FOR THE NEXT PLAY" : "THE REPLAY IS NOT KEPT", 140.0f);
    } else {
        overStrip(work, 102.0f, 112.0f);
        overStrip(work, 168.0f, 168.0f);
        overCentred(work, "REPLAYS CANNOT BE SAVED", 102.0f);
        overCentred(work, "PLEASE DELETE THE FILE", 112.0f);
        overButtonLine(work, "OK=%2s BUTTON", gameSettings.BUTTON_01, 168.0f);
    }
}

}  // namespace

void gameOverDraw(ObjTask* task, ObjWork* work) {
    const bool cleared = playFinished != 0;
    overSprite(work, cleared ? kOverClearedBackground : kOverBackground, work->alpha);
    if (overTextAlpha > 0.0f) {
        const int32_t type = overSpeakerType();
        overSprite(work, kOverPortraits[type], overTextAlpha, kOverPortraitY, kOverPortraitScale);
        overSprite(work, kOverLineFrame, overTextAlpha);
        drawKanaLine(work, partingLine(type, overLinePick), int32_t(work->depth), overTextAlpha);
    }
    if (cleared) overScoreLines(work);
    const int32_t state = task->state;
    const bool motion = state <= kOverEnd;
    sceneMotionShown(work->motionSlot0, motion);
    if (motion) {
        drawWorkMotion(task, work);
    } else if (state <= kOverNoRoom || state == kOverNotKept) {
        overPromptPanel(work, state, task->actWords[kOverReplayHeld] != 0);
    }
}
