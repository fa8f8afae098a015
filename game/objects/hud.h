#pragma once
// The head-up display: the INFO task of group 13, made by the play start
// with the fighter. Its act keeps the display's timers, the voice-message
// timers and the target gauge's; its draw shows the score and HI, the mode
// line, the multiplier, the four team gauges (the panel behind the one full
// gauge), the energy gauge with its 2500 mark and full state, the bonus
// gauge, the lives, the boss and target gauges, the message window, the
// give-up countdown, and "DEMONSTRATION" or the viewer's lines: all inside
// the 224 x 288 screen, no element over another. The layout is the places
// table in hud_draw.h, laid around the points the effects fly to.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

struct ObjTask;
struct ObjWork;

inline constexpr float kHudDepth = 900.0f;
inline constexpr int32_t kHudFlashFrames = 16;

// Display state: nothing here feeds play (the voice-message state, which
// does, is hashed with the fighter's).
struct HudState {
    int32_t panelLevel;     // 0..100, the result panel
    int32_t panelLevelEnd;  // 0..100, the end of a stage
    float panelAlpha;       // 0..1, shows while exactly one gauge is full
    int32_t flashCountdown;
    int32_t notFlying[4];  // per fighter type; -1 before the first test
    int32_t typeFlash[4];  // frames of the 16-frame flash left
};
HudState& hudState();
void hudStateReset();
// One frame of the act's timers.
void hudStep();

// The display's elements, each drawn as one piece.
enum HudElement : int32_t {
    kHudElementScore,
    kHudElementHigh,
    kHudElementModeLine,
    kHudElementModeName,
    kHudElementLives,
    kHudElementRate,
    kHudElementEnergy,
    kHudElementBonus,
    kHudElementFighterGauge,  // + fighter type 0..3, its panel with it
    kHudElementBossGauge = kHudElementFighterGauge + 4,  // + gauge 0..1
    kHudElementTarget = kHudElementBossGauge + 2,
    kHudElementMessage,
    kHudElementGiveUp,
    kHudElementDemo,
    kHudElementViewer,       // the viewer's help lines
    kHudElementViewerInput,  // the viewer's input display
    kHudElements
};
const char* hudElementName(int32_t element);
// The draw-store entries [first, end) each element queued at the display's
// last draw (first == end: not drawn), so checks read what it drew.
struct HudDrawnRange {
    int32_t first, end;
};
const HudDrawnRange* hudDrawnElements();

void TSKinfoAct(ObjTask* task);
void TSKinfoDraw(ObjTask* task, ObjWork* work);
// The replay viewer's input display: the direction and the four buttons.
void TSKinfoDrawInput(ObjWork* work);
// Its direction sprite for direction bits (up, down, left, right): 2665 for
// none, else 2666..2673 from up clockwise; and a button's (0..3) sprite.
int32_t hudInputDirectionFrame(uint32_t direction);
int32_t hudInputButtonFrame(int32_t button, bool held);

// The texts the draw shows, for the draw and its tests.
std::string hudScoreText(uint64_t score);
std::string hudHighText(uint64_t score);
// The best score the rankings hold for the play's category, 0 without tables.
uint64_t hudHighScore();
// "COMBO %2d" in CASUAL, " RANK %02d" in ORIGINAL and EXPERT, else empty.
std::string hudModeLine(int32_t mode, int32_t combo, int32_t rank);
// "    x%02.1f" of the score rate / 10; empty in NOVICE.
std::string hudRateText(int32_t mode, int32_t rate);
// The give-up hold's "%2.03f" of the frames left: frames / 60 seconds plus
// the rest times 0.016.
std::string hudGiveUpText(int32_t framesLeft);
