// MWinD3DWin's reach: the part of a watched target that draws touched, so
// that a picture mostly left clear (the virtual screen on a title) is
// placed on the screen over that part only.
#include <algorithm>
#include <cmath>

#include "engine/render/win_d3d_win.h"

void MWinD3DWin::watchReach(const platform::Surface* target) {
    reachTarget_ = target;
    reach_ = {};
}

MWinD3DWin::Reach MWinD3DWin::takeReach() {
    Reach reach = reach_;
    platform::Rect& r = reach.rect;
    if (reachTarget_ && r.width() > 0 && r.height() > 0) {
        r = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, reachTarget_->width()),
             std::min(r.bottom, reachTarget_->height())};
        if (r.width() <= 0 || r.height() <= 0) r = {};
    }
    reachTarget_ = nullptr;
    return reach;
}

void MWinD3DWin::noteReachWhole() {
    if (reachTarget_ && device_ && device_->renderTarget() == reachTarget_) reach_.whole = true;
}

void MWinD3DWin::noteReach(const D3DColouredVertex* vertices, int32_t count) {
    if (!reachTarget_ || count <= 0) return;
    float minX = vertices[0].x, minY = vertices[0].y, maxX = minX, maxY = minY;
    for (int32_t i = 1; i < count; ++i) {
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
    }
    noteReach(minX, minY, maxX, maxY);
}

void MWinD3DWin::noteReach(float minX, float minY, float maxX, float maxY) {
    if (!reachTarget_ || reach_.whole || !device_ || device_->renderTarget() != reachTarget_) return;
    // Only the transforming vertex shaders put positions where the
    // display's matrices say.
    if (!currentVertexShader_ || !view_ || !(minX <= maxX && minY <= maxY)) {
        reach_.whole = true;
        return;
    }
    const D3DFitRect box = view_->projectRect(minX, minY, maxX, maxY);
    const float limit = 1.0e6f;
    if (!(std::fabs(box.left) < limit && std::fabs(box.top) < limit && std::fabs(box.right) < limit &&
          std::fabs(box.bottom) < limit)) {
        reach_.whole = true;
        return;
    }
    // A pixel more each side: the half-pixel shift and rasterisation.
    const platform::Rect r{int(std::floor(box.left)) - 1, int(std::floor(box.top)) - 1,
                           int(std::ceil(box.right)) + 1, int(std::ceil(box.bottom)) + 1};
    platform::Rect& u = reach_.rect;
    u = u.width() <= 0 || u.height() <= 0
            ? r
            : platform::Rect{std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right),
                             std::max(u.bottom, r.bottom)};
}
