// The virtual screen's size, turn and scan lines on the output.
#include "engine/render/virtual_screen_output.h"

#include <algorithm>
#include <cmath>

void MScreenOutputMap::apply(float& x, float& y) const {
    const float dx = x - centreX, dy = y - centreY;
    x = centreX + m00 * dx + m01 * dy;
    y = centreY + m10 * dx + m11 * dy;
}

namespace {

// A size that would take the picture's extent (in output pixels at size 1)
// past the room the output has is held to that room.
float heldScale(float scale, float extent, float room) {
    return extent > 0.0f && extent * scale > room ? room / extent : scale;
}

}  // namespace

MScreenOutputMap screenOutputMap(const MScreenOutput& output, const MRectF& view, float pixelsX, float pixelsY,
                                 float outputW, float outputH) {
    MScreenOutputMap map;
    map.centreX = (view.left + view.right) * 0.5f;
    map.centreY = (view.top + view.bottom) * 0.5f;
    const float viewW = view.right - view.left, viewH = view.bottom - view.top;
    if (output.rotation == MScreenRotation::None) {
        map.m00 = heldScale(output.scaleX, viewW * pixelsX, outputW);
        map.m11 = heldScale(output.scaleY, viewH * pixelsY, outputH);
        return map;
    }
    // Turned, the view's width lies along the output's height and its height
    // along the output's width.
    const float turnedW = viewH * pixelsX, turnedH = viewW * pixelsY;
    const float fit = turnedW > 0.0f && turnedH > 0.0f ? std::min(outputW / turnedW, outputH / turnedH) : 1.0f;
    const float sx = heldScale(fit * output.scaleX, turnedW, outputW);
    const float sy = heldScale(fit * output.scaleY, turnedH, outputH);
    // With y downwards, anticlockwise takes (dx, dy) to (dy, -dx).
    const float turn = output.rotation == MScreenRotation::Left ? 1.0f : -1.0f;
    map.m00 = 0.0f;
    map.m01 = turn * sx;
    map.m10 = -turn * sy;
    map.m11 = 0.0f;
    return map;
}
