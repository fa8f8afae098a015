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

// The largest factor, at most 1, that brings a picture of extentX x extentY
// output pixels at size 1, sized scaleX by scaleY, inside roomX x roomY. One
// factor for both axes, so the picture keeps the proportions asked for.
float fitFactor(float scaleX, float scaleY, float extentX, float extentY, float roomX, float roomY) {
    float factor = 1.0f;
    if (extentX * scaleX > roomX) factor = std::min(factor, roomX / (extentX * scaleX));
    if (extentY * scaleY > roomY) factor = std::min(factor, roomY / (extentY * scaleY));
    return factor;
}

}  // namespace

MScreenOutputMap screenOutputMap(const MScreenOutput& output, const MRectF& view, float pixelsX, float pixelsY,
                                 float outputW, float outputH) {
    MScreenOutputMap map;
    map.centreX = (view.left + view.right) * 0.5f;
    map.centreY = (view.top + view.bottom) * 0.5f;
    const float viewW = view.right - view.left, viewH = view.bottom - view.top;
    if (output.rotation == MScreenRotation::None) {
        const float factor = fitFactor(output.scaleX, output.scaleY, viewW * pixelsX, viewH * pixelsY, outputW, outputH);
        map.m00 = factor * output.scaleX;
        map.m11 = factor * output.scaleY;
        return map;
    }
    // Turned, the view's width lies along the output's height and its height
    // along the output's width.
    const float turnedW = viewH * pixelsX, turnedH = viewW * pixelsY;
    const float fit = turnedW > 0.0f && turnedH > 0.0f ? std::min(outputW / turnedW, outputH / turnedH) : 1.0f;
    const float factor = fit * fitFactor(fit * output.scaleX, fit * output.scaleY, turnedW, turnedH, outputW, outputH);
    const float sx = factor * output.scaleX, sy = factor * output.scaleY;
    // With y downwards, anticlockwise takes (dx, dy) to (dy, -dx).
    const float turn = output.rotation == MScreenRotation::Left ? 1.0f : -1.0f;
    map.m00 = 0.0f;
    map.m01 = turn * sx;
    map.m10 = -turn * sy;
    map.m11 = 0.0f;
    return map;
}
