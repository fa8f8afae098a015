// MVirtualScreenView: the virtual screen's picture placed on the screen.
#include "engine/render/virtual_screen_view.h"

#include <algorithm>

#include "engine/render/psb_texture.h"
#include "engine/render/texture_upload.h"
#include "engine/render/virtual_screen_driver.h"
#include "engine/render/win_d3d_win.h"

namespace {

constexpr int32_t kLinearFilter = 1;
// Black at this alpha: the rows between read as a tube's lines at three
// screen rows a picture row, and the picture stays bright enough to play.
constexpr uint32_t kScanLineDarkness = 0x60;

}  // namespace

MOverlayConstants overlayConstants(int32_t vagueness, float progress) {
    // No vagueness at all would divide by zero: the hardest edge is one step.
    const float v = float(std::max(vagueness, 1));
    return {(1.0f - progress / 255.0f) * (v + 255.0f) / 255.0f, 255.0f / v};
}

MVirtualScreenView::MVirtualScreenView(MVirtualScreenDriver* driver) : driver_(driver) {
    if (!driver_) return;
    setFixedSize(float(driver_->getWidth()), float(driver_->getHeight()));
    driver_->addView(this);
}

MVirtualScreenView::~MVirtualScreenView() {
    if (driver_) driver_->removeView(this);
}

void MVirtualScreenView::assignPlacements(const MVirtualScreenPlacement* first,
                                          const MVirtualScreenPlacement* last) {
    placements_.assign(first, last);
}

void MVirtualScreenView::setTextureFilter(int32_t minSelector, int32_t magSelector) {
    minFilter_ = minSelector;
    magFilter_ = magSelector;
}

void MVirtualScreenView::draw(int) {
    MDisplay* display = MDisplay::getInstance();
    if (!driver_ || !driver_->getTarget() || !display) return;
    MWinD3DTexture* target = driver_->getTarget();
    target->minFilter = output_.filter ? kLinearFilter : minFilter_;
    target->magFilter = output_.filter ? kLinearFilter : magFilter_;
    const uint32_t argb = colour_ >> 8 | colour_ << 24;
    const MRectF rect = getRect();
    const MScreenOutputMap map = outputMap(*display, rect);
    // The view's own placement keeps its vertices exactly as they were.
    const MScreenOutputMap* moved = output_.movesPicture() ? &map : nullptr;
    // The lines are drawn with the picture, by its own pixel stage: a pass
    // of their own over it would cost the software rasteriser as much again.
    platform::Device& device = *display->d3dWin()->device();
    const uint32_t darkness = device.renderState(platform::RenderState::ScanLineDarkness);
    if (output_.scanLines) device.setRenderState(platform::RenderState::ScanLineDarkness, kScanLineDarkness);
    for (MVirtualScreenPlacement p : placements_)
        if (cutToReach(p)) drawPlacement(p, rect, argb, moved);
    if (output_.scanLines) device.setRenderState(platform::RenderState::ScanLineDarkness, darkness);
}

MScreenOutputMap MVirtualScreenView::outputMap(const MDisplay& display, const MRectF& rect) const {
    MRectF box;
    MDisplay::projectRect(box, rect.left, rect.top, rect.right, rect.bottom);
    const float w = rect.right - rect.left, h = rect.bottom - rect.top;
    const float pixelsX = w > 0.0f ? (box.right - box.left) / w : 1.0f;
    const float pixelsY = h > 0.0f ? (box.bottom - box.top) / h : 1.0f;
    return screenOutputMap(output_, rect, pixelsX, pixelsY, display.screenWidth(), display.screenHeight());
}

namespace {

// Cuts the source range [s0, s1] (either way round) to [lo, hi] and the
// destination [d0, d1] with it; false when nothing is left.
bool cutRange(float& s0, float& s1, float& d0, float& d1, float lo, float hi) {
    // One line of the picture stretched: shown whole or not at all.
    if (s0 == s1) return s0 >= lo && s0 <= hi;
    const float a = std::max(std::min(s0, s1), lo), b = std::min(std::max(s0, s1), hi);
    if (!(a < b)) return false;
    if (a == std::min(s0, s1) && b == std::max(s0, s1)) return true;
    const float c0 = s0 < s1 ? a : b, c1 = s0 < s1 ? b : a;
    const float e0 = d0 + (c0 - s0) / (s1 - s0) * (d1 - d0), e1 = d0 + (c1 - s0) / (s1 - s0) * (d1 - d0);
    s0 = c0, s1 = c1, d0 = e0, d1 = e1;
    return true;
}

}  // namespace

bool MVirtualScreenView::cutToReach(MVirtualScreenPlacement& p) const {
    const MWinD3DWin::Reach& reach = driver_->getReach();
    if (reach.whole || !blend_ || drawMode_ != 0 || overlay_) return true;
    if (reach.rect.width() <= 0 || reach.rect.height() <= 0) return false;
    const float w = float(driver_->getWidth()), h = float(driver_->getHeight());
    const platform::Rect& r = reach.rect;
    return cutRange(p.u0, p.u1, p.x0, p.x1, float(r.left - 1) / w, float(r.right + 1) / w) &&
           cutRange(p.v0, p.v1, p.y0, p.y1, float(r.top - 1) / h, float(r.bottom + 1) / h);
}

void MVirtualScreenView::drawPlacement(const MVirtualScreenPlacement& p, const MRectF& rect, uint32_t argb,
                                       const MScreenOutputMap* map) {
    MWinD3DWin& win = *MDisplay::getInstance()->d3dWin();
    const float w = rect.right - rect.left, h = rect.bottom - rect.top;
    const float x0 = rect.left + w * p.x0, x1 = rect.left + w * p.x1;
    const float y0 = rect.top + h * p.y0, y1 = rect.top + h * p.y1;
    D3DColouredVertex vertices[4] = {{x0, y0, 0.0f, argb, p.u0, p.v0},
                                     {x1, y0, 0.0f, argb, p.u1, p.v0},
                                     {x1, y1, 0.0f, argb, p.u1, p.v1},
                                     {x0, y1, 0.0f, argb, p.u0, p.v1}};
    if (map)
        for (D3DColouredVertex& v : vertices) map->apply(v.x, v.y);
    platform::Device& device = *win.device();
    const uint32_t blending = device.renderState(platform::RenderState::AlphaBlendEnable);
    if (!blend_) device.setRenderState(platform::RenderState::AlphaBlendEnable, 0);
    if (overlay_) drawOverlaid(p, vertices);
    else win.drawTexturedQuad(vertices, driver_->getTarget(), drawMode_, 0.0f, 0, 0);
    if (!blend_) device.setRenderState(platform::RenderState::AlphaBlendEnable, blending);
}

void MVirtualScreenView::drawOverlaid(const MVirtualScreenPlacement& p, const D3DColouredVertex (&vertices)[4]) {
    MWinD3DWin& win = *MDisplay::getInstance()->d3dWin();
    const MOverlayConstants c = overlayConstants(vagueness_, progress_);
    const float phase[4] = {c.phase, 0, 0, 0}, invVague[4] = {c.invVague, 0, 0, 0};
    win.device()->setPixelShaderConstants(0, phase, 1);
    win.device()->setPixelShaderConstants(1, invVague, 1);
    overlay_->callerWords[0] = overlay_->callerWords[1] = 1;
    overlay_->callerWords[2] = overlayParameters_[0];
    overlay_->callerWords[3] = overlayParameters_[1];
    const float xs[4] = {p.x0, p.x1, p.x1, p.x0}, ys[4] = {p.y0, p.y0, p.y1, p.y1};
    D3DTwoTextureVertex mesh[4];
    for (int i = 0; i < 4; ++i) {
        const D3DColouredVertex& v = vertices[i];
        mesh[i] = {v.x, v.y, v.z, v.colour, v.u, v.v, overlayRepeatX_ * xs[i], overlayRepeatY_ * ys[i]};
    }
    win.drawTexturedMesh(mesh, driver_->getTarget(), overlay_->texture);
}
