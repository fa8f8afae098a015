#pragma once
// What the head-up display's draw files share: the places table, the layers
// and the element bracket. The energy gauge, the bonus counter and the team
// gauges stand where the effects that feed them fly (effects_tables.h); the
// texts and the other gauges take rows of their own around them. Rows, top
// down: score and HI (where the game over and the staff roll put their own
// copies of the line); the four team gauges, 6 pixels tall; the mode line,
// the lives and the mode's name; the energy gauge, the multiplier and the
// bonus counter; the boss gauges; the target gauge. Every row's pieces
// stand apart at a score of 12 digits in every mode. The message window
// stands at the foot of the field (hud_message.cpp).
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "game/objects/effects_tables.h"
#include "game/objects/hud.h"
#include "game/pool/draw_store.h"

struct ObjWork;

struct HudPlace {
    float x, y;
};

inline constexpr int32_t kHudLayer = 850;
// The dark backing under every text and gauge, so each reads over any
// fight: under the panel (kHudLayer - 1) and the gauges.
inline constexpr int32_t kHudBackingLayer = kHudLayer - 2;
// The draws that fade use the alpha blend: the plain blend word draws whole.
inline constexpr int32_t kHudBlendAlpha = 0;
inline constexpr float kHudRightEdge = 222.0f;
inline constexpr float kHudScreenCentreX = 112.0f;
inline constexpr int32_t kHudGaugeFull = 100000;  // a team gauge's full value

inline constexpr HudPlace kHudScore = {2.0f, 1.0f};
inline constexpr HudPlace kHudHigh = {106.0f, 1.0f};
// Where HI goes when a score of 13 digits or more leaves it no room beside
// the score: right-aligned on a row of its own under the target gauge.
inline constexpr float kHudHighLowY = 53.0f;
// Where HI ("HI%12llu") stands on a score row at rowY whose score
// ("%12llu") starts at kHudScore.x: at kHudHigh.x while both fit the row
// with a glyph between them (scores of 12 digits), past that right-aligned
// at kHudRightEdge on a row of its own at lowY. The display, the cleared
// game over and the staff roll's game share the rule.
HudPlace hudHighPlace(const std::string& score, const std::string& high, float rowY, float lowY);
inline constexpr HudPlace kHudMode = {2.0f, 15.0f};
inline constexpr float kHudModeNameY = 15.0f;
inline constexpr HudPlace kHudLives = {88.0f, 15.0f};
// The multiplier's right edge, in the energy row between the two gauges.
inline constexpr HudPlace kHudRate = {150.0f, kEffectEnergyTipY - 4.0f};
inline constexpr HudPlace kHudEnergy = {kEffectEnergyTipX0 + kEffectEnergyWidth / 2.0f, kEffectEnergyTipY};
inline constexpr HudPlace kHudBonus = {kEffectBonusPointX, kEffectBonusPointY};
inline constexpr float kHudGaugeRowY = kEffectGaugeRowY;
// The panel of the one full team gauge: as tall as the gauge, between the
// score and the mode rows, and 2 pixels wider at each end, short of the
// next gauge; laid over the gauge as light, so the full gauge glows.
inline constexpr float kHudPanelWidth = 52.0f;
inline constexpr float kHudPanelHeight = 6.0f;
// The energy gauge's 2500 mark stands 10 pixels tall over it, clear of the
// mode row above.
inline constexpr float kHudEnergyMarkHeight = 10.0f;
inline constexpr HudPlace kHudBoss[2] = {{60.0f, 40.0f}, {164.0f, 40.0f}};
inline constexpr HudPlace kHudTarget = {112.0f, 48.0f};
inline constexpr float kHudTargetHeight = 4.0f;

// A dark translucent box over the rectangle (x0, y0) to (x1, y1), under the
// display's texts and gauges; `alpha` fades it with what it backs. A screen
// that draws its own texts on another layer backs them on that layer.
void hudBacking(ObjWork* work, float x0, float y0, float x1, float y1, float alpha = 1.0f,
                int32_t layer = kHudBackingLayer);

// Draws one element, keeping the draw-store entries it queued.
void hudElementBegin(int32_t element);
void hudElementEnd(int32_t element);
template <class Draw>
void hudElement(int32_t element, Draw draw) {
    hudElementBegin(element);
    draw();
    hudElementEnd(element);
}

// A gauge: its sprite dimmed at full length, then filled to value / full
// over it from its left end (an empty gauge shows only the dimmed one).
void hudGauge(ObjWork* work, int32_t frame, HudPlace at, int32_t value, int32_t full, float alpha,
              float scaleY = 1.0f);
// The energy, bonus and team gauges, faded out by the result panel's level.
void hudDrawPlayerGauges(ObjWork* work);
// The boss gauges during their fight; the target gauge while its timer runs.
void hudDrawEnemyGauges(ObjWork* work);
// The voice-message window while a message runs.
void hudDrawMessage(ObjWork* work);
