#pragma once
// The head-up display's elements as a player sees them: each element's
// rectangle, that of the draw-store entries it queued at the display's last
// draw (a text's inked part), the pairs of elements that meet, and the
// element each effect that flies to the display aims at. For the display's
// draw tests and the whole plays' frame invariants.
//
// Use it between a frame's draws and the flush (the flush empties the store).

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/objects/hud.h"
#include "game/pool/draw_store.h"
#include "tests/game/draw_list_check.h"

namespace hudcheck {

struct Box {
    float x0, y0, x1, y1;  // x0 > x1: nothing drawn
    bool empty() const { return x0 > x1; }
    void add(const Box& b) {
        if (b.empty()) return;
        *this = empty() ? b : Box{std::min(x0, b.x0), std::min(y0, b.y0), std::max(x1, b.x1), std::max(y1, b.y1)};
    }
    bool meets(const Box& b) const {
        return !empty() && !b.empty() && x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1;
    }
    // Within the box grown by the margin, its edges included.
    bool holds(float x, float y, float margin = 0.0f) const {
        return !empty() && x >= x0 - margin && x <= x1 + margin && y >= y0 - margin && y <= y1 + margin;
    }
};
inline constexpr Box kNothing = {1.0f, 0.0f, 0.0f, 0.0f};
using Boxes = std::array<Box, kHudElements>;

inline Boxes none() {
    Boxes boxes;
    boxes.fill(kNothing);
    return boxes;
}

// The elements' rectangles this frame; only the entries the display's work
// owns count (the ranges are of its last draw).
inline Boxes elementBoxes(const ObjWork* hudWork) {
    const HudDrawnRange* ranges = hudDrawnElements();
    Boxes boxes = none();
    for (const drawcheck::Drawn& d : drawcheck::drawnNow()) {
        if (hudWork == nullptr || OBJdrawStoreEntry(d.order)->owner != hudWork) continue;
        for (int32_t e = 0; e < kHudElements; ++e) {
            if (d.order < ranges[e].first || d.order >= ranges[e].end) continue;
            boxes[size_t(e)].add({float(d.x), float(d.y), float(d.x + d.w), float(d.y + d.h)});
        }
    }
    return boxes;
}

inline std::vector<std::pair<int32_t, int32_t>> meetings(const Boxes& boxes) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t a = 0; a < kHudElements; ++a) {
        for (int32_t b = a + 1; b < kHudElements; ++b) {
            if (boxes[size_t(a)].meets(boxes[size_t(b)])) out.emplace_back(a, b);
        }
    }
    return out;
}

// Where an effect that flies to the display must arrive: its element's
// rectangle (127: the team gauges' row, all four), and how far from the
// point it aims at it ends.
struct FlightTarget {
    Box box;
    float reach;
};
inline FlightTarget flightTarget(int32_t effectKind, const Boxes& boxes) {
    if (effectKind == 120) return {boxes[kHudElementEnergy], 16.0f};
    if (effectKind == 121) return {boxes[kHudElementBonus], 16.0f};
    Box row = kNothing;
    for (int32_t k = 0; k < 4; ++k) row.add(boxes[size_t(kHudElementFighterGauge + k)]);
    return {row, 8.0f};
}

}  // namespace hudcheck
