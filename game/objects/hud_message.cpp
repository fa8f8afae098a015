// The voice-message window: the speaker's portrait and the line's subtitle
// while a message runs. It stands in the band of the field where neither
// the fighter nor a boss's body spends much of a play, nor do many shots
// fly: the bottom eighth. Measured over the whole story games and the
// training plays (450,000 frames): the fighter is there in 4% of the
// frames, a boss's body in 6% of a boss fight's, where in the middle of the
// field (y 150 to 190) the fighter is in 11% and a boss's body in 26%, and
// above that a boss's body in up to 73%. It lies under the enemy shots and
// the fighter (their layers are above its own) and is translucent, so it
// hides nothing of the fight.
#include <algorithm>

#include "game/objects/effects_sprite_ids.h"
#include "game/objects/hud_draw.h"
#include "game/objects/voice_message.h"
#include "game/objects/voice_message_lines.h"
#include "game/pool/draw_store.h"

namespace {

// Under the enemies' shots (609 and up), the explosions and the fighter
// (613), over the enemies.
constexpr int32_t kHudMessageLayer = 600;
constexpr float kHudMessageY = 266.0f;  // 248 to 284
constexpr HudPlace kHudWindow = {112.0f, kHudMessageY};
constexpr float kHudWindowScaleY = 0.75f;  // 36 pixels of its 48, the subtitle's height and a margin
constexpr float kHudWindowAlpha = 0.45f;
// The window's picture (200 x 48) frames a square slot for the portrait
// at its left: 40 pixels a side, its middle 24 pixels in from the edge and
// halfway down; the portrait stands in the middle of it.
constexpr float kHudWindowWidth = 200.0f;
constexpr float kHudWindowSlotMiddle = 24.0f;
constexpr HudPlace kHudPortrait = {kHudWindow.x - kHudWindowWidth / 2.0f + kHudWindowSlotMiddle, kHudMessageY};
constexpr float kHudPortraitScale = 0.75f;
constexpr HudPlace kHudSubtitle = {136.0f, kHudMessageY};
constexpr float kHudSubtitleAlpha = 0.9f;

}  // namespace

void hudDrawMessage(ObjWork* work) {
    const VoiceMessageState& v = voiceMessageState();
    if (v.speaker < 0 || v.speaker > kVoiceSpeaker4) return;
    const VoiceEventLines lines = voiceEventLines(v.speaker, v.event);
    if (v.line < 0 || v.line >= lines.count) return;
    const float alpha = std::min(1.0f, float(v.displayTimer) / float(kVoiceWindowFrames));
    OBJdrawSprite(work, kSpriteHudMessageWindow, kHudWindow.x, kHudWindow.y, kHudMessageLayer, 1.0f, kHudWindowScaleY,
                  0.0f, alpha * kHudWindowAlpha, kHudBlendAlpha);
    OBJdrawSprite(work, kSpriteHudPortrait + v.speaker, kHudPortrait.x, kHudPortrait.y, kHudMessageLayer + 1,
                  kHudPortraitScale, kHudPortraitScale, 0.0f, alpha * kHudSubtitleAlpha, kHudBlendAlpha);
    OBJdrawSprite(work, lines.firstSubtitle + v.line, kHudSubtitle.x, kHudSubtitle.y, kHudMessageLayer + 1, 1.0f, 1.0f,
                  0.0f, alpha * kHudSubtitleAlpha, kHudBlendAlpha);
}
