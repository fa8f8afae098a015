// The clears a frame can leave out: MWinD3DWin::copiesOverWhole, when a
// copy makes the clear before it moot, and the screen's owed clear.
#include <utility>

#include "engine/render/win_d3d_win.h"

using platform::CompareFunc;
using platform::RenderState;

namespace {

// Whether a texel of alpha 255 passes the alpha test as it is set.
bool opaqueTexelPasses(platform::Device& d) {
    return !d.renderState(RenderState::AlphaTestEnable) ||
           platform::opaquePassesAlphaTest(CompareFunc(d.renderState(RenderState::AlphaFunc)),
                                           d.renderState(RenderState::AlphaRef) & 0xFF);
}

}  // namespace

bool MWinD3DWin::copiesOverWhole(const platform::Surface& target, const MWinD3DTexture* source,
                                 const platform::Rect* destination) {
    if (!source || !source->texture || source->format != platform::PixelFormat::X8R8G8B8) return false;
    platform::Device& d = *device_;
    if ((d.renderState(RenderState::ColorWriteEnable) & 0xF) != 0xF || !opaqueTexelPasses(d)) return false;
    const platform::Rect whole = destination ? *destination : platform::Rect{0, 0, backBufferW_, backBufferH_};
    return whole.left <= 0 && whole.top <= 0 && whole.right >= target.width() && whole.bottom >= target.height();
}

void MWinD3DWin::oweClear(platform::Surface* surface, uint32_t colour) {
    settleClearOf(owedClear_.surface);
    owedClear_ = {surface, colour};
    if (const uint32_t rest = clearFlags() & ~platform::kClearTarget) device_->clear(rest, colour, 1.0f, 0);
}

void MWinD3DWin::settleClearOf(const platform::Surface* surface) {
    if (!surface || owedClear_.surface != surface) return;
    const OwedClear owed = std::exchange(owedClear_, {});
    platform::Device& d = *device_;
    platform::Surface* kept = d.renderTarget();
    const platform::Viewport viewport = d.viewport();
    const platform::Rect scissor = d.scissorRect();
    // The whole surface, as the frame's start would have cleared it.
    d.setRenderTarget(owed.surface);
    d.clear(platform::kClearTarget, owed.colour, 1.0f, 0);
    d.setRenderTarget(kept);
    d.setViewport(viewport);
    d.setScissorRect(scissor);
}
