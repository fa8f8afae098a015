#include "game/pool/sprite_draw_task.h"

#include <algorithm>

#include "engine/render/display.h"
#include "engine/render/raw_tex.h"
#include "engine/render/win_d3d_win.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr size_t kFirstSlots = 16;

// The quads of the batch being gathered, shared by every layer; each is
// written before it is drawn.
MQuadBatch::Quad sharedQuads[SpriteDrawTask::kSlots];

void paintWhite(MQuadBatch::Quad& quad) {
    for (auto& corner : quad.corners) corner.colour = kWhite;
}

void flush(MQuadBatch& batch) {
    MDisplay* display = MDisplay::getInstance();
    if (MWinD3DWin* win = display ? display->d3dWin() : nullptr) win->drawQuadBatch(batch, 0);
    batch.count = 0;
}

}  // namespace

SpriteDrawTask::~SpriteDrawTask() = default;

// A layer's slots grow with the most sprites it has drawn in a frame: most
// layers draw a few, and a layer holding all kSlots (160 KB, resident) from
// its first sprite kept them for the rest of the run.
SpriteDrawTask::Slot* SpriteDrawTask::addSlot() {
    if (count_ >= kSlots) return nullptr;
    if (size_t(count_) == slots_.size()) {
        Slot white;
        paintWhite(white.quad);
        slots_.resize(std::min(size_t(kSlots), std::max(kFirstSlots, slots_.size() * 2)), white);
    }
    return &slots_[size_t(count_++)];
}

void SpriteDrawTask::detachTexture(const MRawTex* texture) {
    for (int32_t i = 0; i < count_; ++i) {
        if (slots_[i].texture == texture) slots_[i].texture = nullptr;
    }
}

// An empty slot inside a run does not split it.
void SpriteDrawTask::draw(int) {
    if (count_ == 0) return;
    MQuadBatch batch{nullptr, 0, 0, sharedQuads};
    for (int32_t i = 0; i < count_ && batch.count < kSlots; ++i) {
        const Slot& slot = slots_[i];
        if (!slot.texture) continue;
        MWinD3DTexture* texture = slot.texture->getTexture();
        if ((batch.texture != texture || batch.mode != slot.mode) && batch.count > 0) flush(batch);
        sharedQuads[batch.count++] = slot.quad;
        batch.texture = texture;
        batch.mode = slot.mode;
    }
    if (batch.count > 0) flush(batch);
    count_ = 0;
}
