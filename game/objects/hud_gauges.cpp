// The head-up display's gauges: the player's (energy, bonus counter, the four
// team gauges and the panel behind the one full gauge) and the enemies' (the
// boss gauges and the target gauge of the last enemy hit).
#include <algorithm>

#include "game/base/play_state.h"
#include "game/objects/boss_gauges.h"
#include "game/objects/effects_sprite_ids.h"
#include "game/objects/fighter_counters.h"
#include "game/objects/hud_draw.h"
#include "game/play/stage_words.h"
#include "game/pool/draw_store.h"
#include "game/pool/sprite_frames.h"

namespace {

constexpr float kHudGaugeBackAlpha = 0.3f;
constexpr float kHudPanelFull = 100.0f;
// The 2500 mark: a quarter along the energy gauge, a power-up's threshold.
constexpr int32_t kHudEnergyMark = 2500;
constexpr float kHudPanelAlpha = 0.8f;
constexpr int32_t kHudPanelLayer = kHudLayer + 2;  // over the gauge's fill
constexpr int32_t kHudBlendAdd = 1;
constexpr int32_t kHudTargetParts = 10;
constexpr float kHudTargetMarkScaleX = 0.67f;

void hudDrawEnergy(ObjWork* work, float shown) {
    const int32_t energy = fighterGetEnergy();
    hudGauge(work, kSpriteHudGaugeEnergy, kHudEnergy, energy, kFighterEnergyMax, shown);
    if (energy >= kFighterEnergyMax && (hudState().flashCountdown & 8) == 0) {
        OBJdrawSprite(work, kSpriteHudGaugeEnergyFull, kHudEnergy.x, kHudEnergy.y, kHudLayer + 2, 1.0f, 1.0f, 0.0f,
                      shown, kHudBlendAlpha);
    }
    // Lit once the energy reaches it.
    const float markX = kEffectEnergyTipX0 + kEffectEnergyWidth * float(kHudEnergyMark) / float(kFighterEnergyMax);
    const float markScaleY = kHudEnergyMarkHeight / float(std::max<int32_t>(OBJgetFrameRect(kSpriteHudGaugeMark).h, 1));
    OBJdrawSprite(work, kSpriteHudGaugeMark, markX, kHudEnergy.y, kHudLayer + 2, 1.0f, markScaleY, 0.0f,
                  (energy >= kHudEnergyMark ? 1.0f : 0.5f) * shown, kHudBlendAlpha);
}

// The panel shows with the gauge of the one fighter still ready, faded in
// and out by the panel alpha the act steps. The full gauge is opaque and
// almost as wide, so the panel is laid over it as light: its trim rings the
// gauge and its body brightens it.
void hudDrawPanel(ObjWork* work, int32_t type, float shown) {
    const float alpha = hudState().panelAlpha * shown * kHudPanelAlpha;
    if (alpha <= 0.0f || fighterCountReady() != 1 || fighterGetGauge(type) < kHudGaugeFull) return;
    const FrameRect panel = OBJgetFrameRect(kSpriteHudPanel + type);
    if (panel.w <= 0 || panel.h <= 0) return;
    OBJdrawSprite(work, kSpriteHudPanel + type, kEffectGaugeX[size_t(type)], kHudGaugeRowY, kHudPanelLayer,
                  kHudPanelWidth / float(panel.w), kHudPanelHeight / float(panel.h), 0.0f, alpha, kHudBlendAdd);
}

void hudDrawTeamGauge(ObjWork* work, int32_t type, float shown) {
    const float lit = (hudState().typeFlash[type] & 2) == 0 ? 1.0f : 0.5f;
    hudGauge(work, kSpriteHudGaugeFighter + type, {kEffectGaugeX[size_t(type)], kHudGaugeRowY}, fighterGetGauge(type),
             kHudGaugeFull, lit * shown);
    hudDrawPanel(work, type, shown);
}

// The target gauge: the last enemy's life over its maximum, a thin bar,
// with a mark where each form's life ends (the forms fall in turn, the
// first from the bar's right end).
void hudDrawTarget(ObjWork* work) {
    const EnemyTargetGauge& target = enemyTargetGauge;
    if (target.showTimer <= 0 || target.lifeMax <= 0) return;
    const float scaleY = kHudTargetHeight / float(std::max<int32_t>(OBJgetFrameRect(kSpriteHudGaugeBoss).h, 1));
    hudGauge(work, kSpriteHudGaugeBoss, kHudTarget, target.life, target.lifeMax, 1.0f, scaleY);
    const float width = float(OBJgetFrameRect(kSpriteHudGaugeBoss).w);
    const float markScaleY =
        (kHudTargetHeight + 2.0f) / float(std::max<int32_t>(OBJgetFrameRect(kSpriteHudGaugeMark).h, 1));
    int32_t before = 0;
    for (int32_t part = 0; part + 1 < kHudTargetParts && target.formHpMax[part + 1] > 0; ++part) {
        before += target.formHpMax[part];
        const float along = std::clamp(1.0f - float(before) / float(target.lifeMax), 0.0f, 1.0f);
        OBJdrawSprite(work, kSpriteHudGaugeMark, kHudTarget.x - width * 0.5f + width * along, kHudTarget.y,
                      kHudLayer + 2, kHudTargetMarkScaleX, markScaleY, 0.0f, 1.0f, kHudBlendAlpha);
    }
}

}  // namespace

void hudGauge(ObjWork* work, int32_t frame, HudPlace at, int32_t value, int32_t full, float alpha, float scaleY) {
    const float fill = std::clamp(float(value) / float(std::max(full, 1)), 0.0f, 1.0f);
    const FrameRect rect = OBJgetFrameRect(frame);
    const float halfW = float(rect.w) * 0.5f, halfH = float(rect.h) * scaleY * 0.5f;
    // Fading out ahead of the gauge, so that no dark box stands empty once
    // the dimmed back is too faint to see.
    hudBacking(work, at.x - halfW, at.y - halfH, at.x + halfW, at.y + halfH, alpha * alpha);
    OBJdrawSprite(work, frame, at.x, at.y, kHudLayer, 1.0f, scaleY, 0.0f, alpha * kHudGaugeBackAlpha, kHudBlendAlpha);
    const float width = float(OBJgetFrameRect(frame).w);
    OBJdrawSprite(work, frame, at.x - width * 0.5f * (1.0f - fill), at.y, kHudLayer + 1, fill, scaleY, 0.0f, alpha,
                  kHudBlendAlpha);
}

void hudDrawPlayerGauges(ObjWork* work) {
    const float shown = 1.0f - float(std::clamp(hudState().panelLevel, 0, 100)) / kHudPanelFull;
    if (shown <= 0.0f) return;
    hudElement(kHudElementEnergy, [&] { hudDrawEnergy(work, shown); });
    hudElement(kHudElementBonus, [&] {
        hudGauge(work, kSpriteHudGaugeBonus, kHudBonus, fighterGetBonusCounter(), fighterBonusCap(), shown);
    });
    for (int32_t k = 0; k < 4; ++k) hudElement(kHudElementFighterGauge + k, [&] { hudDrawTeamGauge(work, k, shown); });
}

void hudDrawEnemyGauges(ObjWork* work) {
    hudElement(kHudElementTarget, [&] { hudDrawTarget(work); });
    // A boss gauge shows while its fight is on, filled to the life it last
    // saw: from the boss's first step until the boss-present flag goes, at
    // its death or when it leaves (as a mid-boss that gives up shows none).
    // The gauge's words stay until the next stage load, but not on screen.
    if (bossPresentFlag == 0) return;
    for (int32_t g = 0; g < 2; ++g) {
        const BossGauge& boss = bossGauges[g];
        if (boss.maximum <= 0) continue;
        hudElement(kHudElementBossGauge + g,
                   [&] { hudGauge(work, kSpriteHudGaugeBoss + g, kHudBoss[g], boss.lastLife, boss.maximum, 1.0f); });
    }
}
