#pragma once
// How the virtual screen's picture meets the output, as a player sets the
// monitor: its size, a quarter turn, smooth sampling and scan lines. The
// default leaves the picture exactly where its view places it.
//
// Size is a fraction of the view's own placement, about the view's centre,
// along the output's axes. A turned picture is first made the largest that
// fits the output whole, then sized. A size that would take the picture
// past the output (for a view centred on it) is brought down on both axes by
// one factor, the largest that fits: a menu's rows or a prompt at the
// picture's edge are never cut, and the picture keeps the proportions the
// player asked for.
//
// Threads: any (plain values and pure functions).

#include <cstdint>

#include "engine/render/display.h"

enum class MScreenRotation : int32_t {
    None = 0,
    Left = 1,   // a quarter turn anticlockwise: the picture's top at the left
    Right = 2,  // a quarter turn clockwise: the picture's top at the right
};

struct MScreenOutput {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    MScreenRotation rotation = MScreenRotation::None;
    bool filter = false;     // linear sampling instead of nearest
    bool scanLines = false;  // every other output line of the picture darkened
    bool operator==(const MScreenOutput&) const = default;

    // False for the view's own placement, which is drawn as it always was.
    bool movesPicture() const { return scaleX != 1.0f || scaleY != 1.0f || rotation != MScreenRotation::None; }
};

// p -> centre + m . (p - centre), in the view's coordinates.
struct MScreenOutputMap {
    float centreX = 0.0f, centreY = 0.0f;
    float m00 = 1.0f, m01 = 0.0f, m10 = 0.0f, m11 = 1.0f;
    void apply(float& x, float& y) const;
};

// The map for a view whose rectangle is view and which the current transform
// puts on the screen at pixelsX and pixelsY screen pixels a unit, on a screen
// (the output) of outputW x outputH pixels.
MScreenOutputMap screenOutputMap(const MScreenOutput& output, const MRectF& view, float pixelsX, float pixelsY,
                                 float outputW, float outputH);
