// The head-up display's act (the panel, flash, voice-message and target
// gauge timers) and its draw: the texts, the give-up countdown, the demo's
// and the viewer's lines; the gauges are hud_gauges.cpp's, the message
// window hud_message.cpp's.
#include "game/objects/hud.h"

#include <algorithm>
#include <cstdio>

#include "game/pool/bitmap_text.h"
#include "game/pool/draw_store.h"
#include "game/session/seq_requests.h"
#include "game/pool/obj_task.h"
#include "game/pool/obj_work.h"
#include "game/pool/sprite_frames.h"
#include "game/base/play_state.h"
#include "game/play/stage_words.h"
#include "game/objects/hud_draw.h"
#include "game/objects/fighter.h"
#include "game/objects/fighter_counters.h"
#include "game/objects/voice_message.h"
#include "game/session/play_selection.h"
#include "game/records/ranking_file.h"
#include "game/records/settings_file.h"
#include "game/objects/boss_gauges.h"
#include "game/objects/enemy_score.h"
#include "game/objects/rank_words.h"

namespace {

constexpr uint32_t kHudOverTag = objTag("OVER");
constexpr int32_t kHudSceneGroup = 13;
constexpr int32_t kHudPlayKindViewer = 6;
constexpr int32_t kHudPhaseAttract = 5;
constexpr const char* kHudModeNames[4] = {"NOVICE", "CASUAL", "ORIGINAL", "EXPERT"};
constexpr const char* kHudElementNames[kHudElements] = {
    "score",        "high score",   "mode line",    "mode name",    "lives",          "multiplier",
    "energy gauge", "bonus counter", "team gauge A", "team gauge B", "team gauge C",  "team gauge D",
    "boss gauge 1", "boss gauge 2", "target gauge", "message window", "give-up countdown", "DEMONSTRATION",
    "viewer lines", "viewer input"};

// The viewer's input display stands low in the field, over the message
// window.
constexpr HudPlace kHudInputDirection = {24.0f, 220.0f};
constexpr float kHudInputButtonX = 48.0f;
constexpr float kHudInputButtonStep = 18.0f;
constexpr int32_t kHudInputNone = 2665;
constexpr int32_t kHudInputButtons = 2674;
// Direction bits (up 1, down 2, left 4, right 8) to the step clockwise from
// up; -1 none or opposed.
constexpr int32_t kHudInputSteps[16] = {-1, 0, 4, -1, 6, 7, 5, -1, 2, 1, 3, -1, -1, -1, -1, -1};
// Below the cabinet's start prompt (y 141) and the stage card above it.
constexpr float kHudDemoY = 160.0f;
// The viewer's help, for the whole replay: two rows of the display's top
// band, under its last row (HI's own row at y 53) and above the stage card
// (from y 84), so it stands over no fighter, no input display and no card.
constexpr float kHudViewerY[2] = {63.0f, 72.0f};
constexpr float kHudViewerX = 20.0f;
constexpr const char* kHudViewerLines[2] = {"LEFT or RIGHT to       ", "           SPEED CHANGE"};
constexpr int32_t kHudBackingSprite = 2687;  // the plain square
constexpr float kHudBackingAlpha = 0.6f;
constexpr float kHudGlyphHeight = 8.0f;
constexpr float kHudHighGap = 8.0f;  // a glyph's width between the score and HI
// The give-up hold's countdown over the fighter's dark veil, its label at
// the left of the seconds.
constexpr HudPlace kHudGiveUpText = {151.0f, 143.0f};
constexpr HudPlace kHudGiveUpLabel = {137.0f, 147.0f};
constexpr int32_t kHudGiveUpSprite = 10;
constexpr int32_t kHudGiveUpFrames = 300;

HudState hudDisplay{};
HudDrawnRange hudDrawn[kHudElements] = {};

bool hudGameOverRuns() { return OBJtaskCountByTag(kHudSceneGroup, kHudOverTag) > 0; }

void hudStepPanels() {
    HudState& h = hudDisplay;
    if (stageResultActive == 1 || hudGameOverRuns()) {
        h.panelLevel = std::min(h.panelLevel + 2, 100);
        h.panelLevelEnd = std::min(h.panelLevelEnd + 2, 100);
    } else if (stageResultActive == 2) {
        h.panelLevelEnd = std::max(std::min(h.panelLevelEnd + 2, 100) - 4, 0);
    } else {
        h.panelLevel = std::max(h.panelLevel - 4, 0);
        h.panelLevelEnd = std::max(h.panelLevelEnd - 4, 0);
    }
}

void hudStepAlpha() {
    HudState& h = hudDisplay;
    if (stageResultActive == 1) {
        h.panelAlpha = std::max(h.panelAlpha - 0.01f, 0.0f);
    } else if (fighterCountReady() == 1 && !hudGameOverRuns()) {
        h.panelAlpha = std::min(h.panelAlpha + 0.01f, 1.0f);
    } else {
        h.panelAlpha = std::max(h.panelAlpha - 0.01f, 0.0f);
    }
}

void hudStepTypes() {
    HudState& h = hudDisplay;
    for (int32_t k = 0; k < 4; ++k) {
        if (h.typeFlash[k] > 0) --h.typeFlash[k];
        if (fighterGetGauge(k) < kHudGaugeFull) continue;
        const int32_t notFlying = k != fighterGetType() ? 1 : 0;
        if (notFlying != h.notFlying[k]) h.typeFlash[k] = kHudFlashFrames;
        h.notFlying[k] = notFlying;
    }
}

// A text on its backing: the glyph cells of its inked part (leading and
// trailing spaces draw nothing), whose blank first column and last row
// frame the letters.
void hudTextAt(ObjWork* work, const std::string& text, float x, float y) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return;
    const size_t last = text.find_last_not_of(' ');
    const float left = x + float(SDL2_wheel_TextWidth(text.substr(0, first).c_str()));
    const float right = left + float(SDL2_wheel_TextWidth(text.substr(first, last - first + 1).c_str()));
    hudBacking(work, left, y, right, y + kHudGlyphHeight);
    OBJdrawText(work, text.c_str(), x, y, kHudLayer);
}

void hudText(ObjWork* work, const std::string& text, HudPlace at) { hudTextAt(work, text, at.x, at.y); }

// A text whose right edge stands at x.
void hudRight(ObjWork* work, const std::string& text, float x, float y) {
    hudTextAt(work, text, x - float(SDL2_wheel_TextWidth(text.c_str())), y);
}

void hudCentred(ObjWork* work, const char* text, float y) {
    hudTextAt(work, text, kHudScreenCentreX - float(SDL2_wheel_TextWidth(text) / 2), y);
}

void hudDrawTexts(ObjWork* work) {
    const uint64_t score = fighterGetScore();
    const std::string scoreText = hudScoreText(score);
    hudElement(kHudElementScore, [&] { hudText(work, scoreText, kHudScore); });
    const std::string high = hudHighText(std::max(score, hudHighScore()));
    hudElement(kHudElementHigh, [&] { hudText(work, high, hudHighPlace(scoreText, high, kHudHigh.y, kHudHighLowY)); });
    const int32_t mode = std::clamp(gameMode, 0, 3);
    hudElement(kHudElementModeLine,
               [&] { hudText(work, hudModeLine(mode, fighterGetCombo(), rankCounter), kHudMode); });
    hudElement(kHudElementModeName, [&] { hudRight(work, kHudModeNames[mode], kHudRightEdge, kHudModeNameY); });
    char lives[16];
    std::snprintf(lives, sizeof lives, "x%d", fighterGetLives());
    hudElement(kHudElementLives, [&] { hudText(work, lives, kHudLives); });
    const std::string rate = hudRateText(mode, enemyScoreRate());
    if (!rate.empty()) hudElement(kHudElementRate, [&] { hudRight(work, rate, kHudRate.x, kHudRate.y); });
}

// While the give-up hold counts: the seconds left, whole frames / 60 plus
// the rest times 0.016, above the fighter's veil.
void hudDrawGiveUp(ObjWork* work) {
    ObjWork* fighterWork = fighterGetWork();
    if (fighterWork == nullptr) return;
    const FighterFields& f = fighter(fighterWork);
    if (f.giveUpHoldCount <= 0 || f.giveUpDone || f.hitBoxOff || fighterWork->life < 1 || !fighterAnyReady()) return;
    OBJdrawSprite(work, kHudGiveUpSprite, kHudGiveUpLabel.x, kHudGiveUpLabel.y, kHudLayer, 1.0f, 1.0f, 0.0f, 1.0f,
                  kDrawBlendNormal);
    hudText(work, hudGiveUpText(kHudGiveUpFrames - f.giveUpHoldCount), kHudGiveUpText);
}

}  // namespace

HudState& hudState() { return hudDisplay; }

void hudBacking(ObjWork* work, float x0, float y0, float x1, float y1, float alpha, int32_t layer) {
    const FrameRect square = OBJgetFrameRect(kHudBackingSprite);
    if (square.w <= 0 || square.h <= 0 || x1 <= x0 || y1 <= y0 || alpha <= 0.0f) return;
    const uint8_t r = work->r, g = work->g, b = work->b;
    work->r = work->g = work->b = 0;
    // Half a pixel over, so that the draw's truncation keeps the whole box.
    OBJdrawSprite(work, kHudBackingSprite, (x0 + x1) / 2.0f, (y0 + y1) / 2.0f, layer,
                  (x1 - x0 + 0.5f) / float(square.w), (y1 - y0 + 0.5f) / float(square.h), 0.0f,
                  alpha * kHudBackingAlpha, kHudBlendAlpha);
    work->r = r;
    work->g = g;
    work->b = b;
}

const char* hudElementName(int32_t element) {
    return element >= 0 && element < kHudElements ? kHudElementNames[element] : "?";
}

const HudDrawnRange* hudDrawnElements() { return hudDrawn; }

void hudElementBegin(int32_t element) { hudDrawn[element].first = hudDrawn[element].end = OBJdrawStoreCount(); }

void hudElementEnd(int32_t element) { hudDrawn[element].end = OBJdrawStoreCount(); }

void hudStateReset() {
    hudDisplay = HudState{};
    std::fill(std::begin(hudDisplay.notFlying), std::end(hudDisplay.notFlying), -1);
}

void hudStep() {
    hudStepPanels();
    --hudDisplay.flashCountdown;
    hudStepAlpha();
    voiceMessageStep();
    hudStepTypes();
    if (enemyTargetGauge.showTimer > 0) --enemyTargetGauge.showTimer;
}

HudPlace hudHighPlace(const std::string& score, const std::string& high, float rowY, float lowY) {
    const float scoreRight = kHudScore.x + float(SDL2_wheel_TextWidth(score.c_str()));
    const float highLeft = kHudRightEdge - float(SDL2_wheel_TextWidth(high.c_str()));
    if (std::min(kHudHigh.x, highLeft) >= scoreRight + kHudHighGap) return {std::min(kHudHigh.x, highLeft), rowY};
    return {highLeft, lowY};
}

std::string hudScoreText(uint64_t score) {
    char text[32];
    std::snprintf(text, sizeof text, "%12llu", static_cast<unsigned long long>(score));
    return text;
}

std::string hudHighText(uint64_t score) {
    char text[32];
    std::snprintf(text, sizeof text, "HI%12llu", static_cast<unsigned long long>(score));
    return text;
}

uint64_t hudHighScore() {
    const RankingTables& tables = rankingTables();
    if (!tables.all) return 0;
    const int32_t category = std::clamp(getRankingCategory(), 0, kRankingCategories - 1);
    uint64_t best = 0;
    for (int table = 0; table < kRankingTables; ++table) best = std::max(best, tables.all->at(table, category, 0).score);
    return best;
}

std::string hudModeLine(int32_t mode, int32_t combo, int32_t rank) {
    char text[32] = "";
    if (mode == 1) std::snprintf(text, sizeof text, "COMBO %2d", combo);
    if (mode == 2 || mode == 3) std::snprintf(text, sizeof text, " RANK %02d", rank);
    return text;
}

std::string hudRateText(int32_t mode, int32_t rate) {
    if (mode == 0) return {};
    char text[32];
    std::snprintf(text, sizeof text, "    x%02.1f", double(rate) / 10.0);
    return text;
}

std::string hudGiveUpText(int32_t framesLeft) {
    const int32_t left = std::max(framesLeft, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%2.03f", double(left / 60) + double(left % 60) * 0.016);
    return text;
}

int32_t hudInputDirectionFrame(uint32_t direction) {
    const int32_t step = kHudInputSteps[direction & 15];
    return step < 0 ? kHudInputNone : kHudInputNone + 1 + step;
}

int32_t hudInputButtonFrame(int32_t button, bool held) { return kHudInputButtons + 2 * button + (held ? 1 : 0); }

void TSKinfoDrawInput(ObjWork* work) {
    const FighterInput& input = fighterInput();
    OBJdrawSprite(work, hudInputDirectionFrame(input.direction), kHudInputDirection.x, kHudInputDirection.y, kHudLayer, 1.0f,
                  1.0f, 0.0f, 1.0f, kDrawBlendNormal);
    for (int32_t b = 0; b < 4; ++b) {
        const bool held = (input.held & (0x10u << b)) != 0;
        OBJdrawSprite(work, hudInputButtonFrame(b, held), kHudInputButtonX + kHudInputButtonStep * float(b),
                      kHudInputDirection.y, kHudLayer, 1.0f, 1.0f, 0.0f, 1.0f, kDrawBlendNormal);
    }
}

void TSKinfoDraw(ObjTask*, ObjWork* work) {
    std::fill(std::begin(hudDrawn), std::end(hudDrawn), HudDrawnRange{});
    // The assist and leader screens fill the play screen with their own
    // plates, titles and countdown.
    if (assistSelectActive != 0 || playerSelectActive != 0) return;
    hudDrawTexts(work);
    hudDrawPlayerGauges(work);
    hudDrawEnemyGauges(work);
    hudElement(kHudElementMessage, [&] { hudDrawMessage(work); });
    hudElement(kHudElementGiveUp, [&] { hudDrawGiveUp(work); });
    if (gamePhase == kHudPhaseAttract) {
        hudElement(kHudElementDemo, [&] { hudCentred(work, "DEMONSTRATION", kHudDemoY); });
    }
    if (menuResultCode == kHudPlayKindViewer) {
        hudElement(kHudElementViewer, [&] {
            for (int i = 0; i < 2; ++i) hudTextAt(work, kHudViewerLines[i], kHudViewerX, kHudViewerY[i]);
        });
        if (gameSettings.REPLAYINPUT_DISP != 0) hudElement(kHudElementViewerInput, [&] { TSKinfoDrawInput(work); });
    }
}

void TSKinfoAct(ObjTask* task) {
    switch (task->state) {
    case kObjStateInit:
        task->work = OBJworkNew();
        task->release = TSKgameCtrlKill;
        if (task->work) {
            task->work->depth = kHudDepth;
            task->work->draw = TSKinfoDraw;
        }
        hudStateReset();
        voiceMessageReset();
        task->state = kObjStateRun;
        break;
    case kObjStateRun:
        hudStep();
        break;
    default:
        OBJtaskReleaseUnlessPersistent(task);
    }
}
