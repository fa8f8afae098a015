#pragma once
// What a player can read: the draw store's sprites and bitmap texts as they
// are queued, checked against the 224 x 288 game screen. Every text and
// sprite must lie inside the screen, and no text may be covered by a sprite
// the flush draws after it (a higher layer, or the same layer queued later)
// unless that sprite is a veil (drawn at alpha 0.5 or less). A veil drawn
// across the whole width of the screen may run past its edges. Each fault
// names the screen, the text or sprite and its rectangle.
//
// Use it between a frame's draws and the flush (the flush empties the store).

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/pool/bitmap_text.h"
#include "game/pool/draw_store.h"

namespace drawcheck {

inline constexpr int32_t kScreenW = 224;
inline constexpr int32_t kScreenH = 288;
inline constexpr int32_t kGlyphH = 8;
inline constexpr float kVeilAlpha = 0.5f;

struct Drawn {
    bool text;
    std::string what;  // the text, or "sprite N"
    int32_t x, y, w, h;
    int32_t layer;
    int order;    // queue order
    float alpha;  // as drawn: a sprite of the plain blend word shows whole
};

inline std::string describe(const Drawn& d) {
    char rect[96];
    std::snprintf(rect, sizeof rect, " at (%d, %d) %d x %d, layer %d", d.x, d.y, d.w, d.h, d.layer);
    return (d.text ? "text \"" + d.what + "\"" : d.what) + rect;
}

// The requests queued this frame, in queue order.
inline std::vector<Drawn> drawnNow() {
    std::vector<Drawn> out;
    for (int k = 0; k < OBJdrawStoreCount(); ++k) {
        const DrawObj* e = OBJdrawStoreEntry(k);
        if (e->type == kDrawBitmapText && e->text != nullptr && e->text[0] != '\0') {
            const int32_t x = int32_t(e->x), y = int32_t(e->y);
            // Leading and trailing spaces draw nothing.
            const std::string text = e->text;
            const size_t first = text.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            const size_t last = text.find_last_not_of(' ');
            const int32_t lead = SDL2_wheel_TextWidth(text.substr(0, first).c_str());
            const int32_t inked = SDL2_wheel_TextWidth(text.substr(first, last - first + 1).c_str());
            out.push_back({true, text, x + lead, y, inked, kGlyphH, e->layer, k, 1.0f});
        } else if (e->type == kDrawSprite && e->frame != nullptr) {
            const float alpha = e->blend == kDrawBlendNormal ? 1.0f : e->alpha;
            const int32_t w = std::abs(int32_t(e->dstW)), h = std::abs(int32_t(e->dstH));
            out.push_back({false, "sprite " + std::to_string(e->frameId), e->dstX, e->dstY, w, h, e->layer, k, alpha});
        }
    }
    return out;
}

inline bool overlaps(const Drawn& a, const Drawn& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

inline bool drawnAfter(const Drawn& a, const Drawn& b) {
    return a.layer > b.layer || (a.layer == b.layer && a.order > b.order);
}

// The faults of this frame's requests on the named screen; empty when clean.
inline std::vector<std::string> faults(const std::string& screen, const std::vector<Drawn>& all) {
    std::vector<std::string> out;
    for (const Drawn& d : all) {
        const bool veil = !d.text && d.alpha <= kVeilAlpha && d.x <= 0 && d.x + d.w >= kScreenW;
        if (!veil && (d.x < 0 || d.y < 0 || d.x + d.w > kScreenW || d.y + d.h > kScreenH)) {
            out.push_back(screen + ": " + describe(d) + " runs off the 224 x 288 screen");
        }
        if (!d.text) continue;
        if (d.w == 0) out.push_back(screen + ": " + describe(d) + " measures nothing: the bitmap font is not set up");
        for (const Drawn& s : all) {
            if (s.text || s.alpha <= kVeilAlpha || !drawnAfter(s, d) || !overlaps(s, d)) continue;
            out.push_back(screen + ": " + describe(d) + " is covered by " + describe(s));
        }
    }
    return out;
}

inline std::vector<std::string> faultsNow(const std::string& screen) { return faults(screen, drawnNow()); }

inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

}  // namespace drawcheck
