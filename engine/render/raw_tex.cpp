// MRawTex: a texture from memory, drawn as one quad.
#include "engine/render/raw_tex.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/display.h"
#include "engine/render/win_d3d_win.h"

int32_t roundUpToPowerOfTwo(int32_t v) {
    uint32_t u = uint32_t(v) - 1;
    u |= u >> 1;
    u |= u >> 2;
    u |= u >> 4;
    u |= u >> 8;
    u |= u >> 16;
    return int32_t(u + 1);
}

MRawTexBuffer MRawTex::makeBuffer(int32_t width, int32_t height) {
    const int32_t pitch = roundUpToPowerOfTwo(width) * 4, bufferHeight = roundUpToPowerOfTwo(height);
    MRawTexBuffer buffer{std::unique_ptr<uint8_t[]>(new uint8_t[size_t(pitch) * size_t(bufferHeight)]), width, height};
    // The image's rows are the caller's to fill; only the padding is cleared.
    uint8_t* pixels = buffer.pixels.get();
    const size_t imageRowBytes = size_t(width) * 4, padBytes = size_t(pitch) - imageRowBytes;
    for (int32_t y = 0; y < height; ++y) std::memset(pixels + size_t(y) * pitch + imageRowBytes, 0, padBytes);
    std::memset(pixels + size_t(height) * pitch, 0, size_t(bufferHeight - height) * pitch);
    return buffer;
}

MRawTex::MRawTex(int32_t width, int32_t height) : MRawTex(makeBuffer(width, height)) {}

MRawTex::MRawTex(MRawTexBuffer buffer)
    : bufferWidth_(roundUpToPowerOfTwo(buffer.width)), bufferHeight_(roundUpToPowerOfTwo(buffer.height)) {
    pitch_ = bufferWidth_ * 4;
    bufferSize_ = size_t(pitch_) * size_t(bufferHeight_);
    pixels_ = std::move(buffer.pixels);
    makeTexture(buffer.width, buffer.height);
}

MRawTex::MRawTex(int32_t width, int32_t height, NoBuffer)
    : pitch_(0), bufferWidth_(roundUpToPowerOfTwo(width)), bufferHeight_(roundUpToPowerOfTwo(height)) {
    makeTexture(width, height);
}

void MRawTex::makeTexture(int32_t width, int32_t height) {
    setFixedSize(float(width), float(height));
    MDisplay* display = MDisplay::getInstance();
    if (display && display->d3dWin()->device()) {
        texture_ = display->d3dWin()->createTexture(bufferWidth_, bufferHeight_, platform::PixelFormat::A8R8G8B8,
                                                     false, 1);
    }
    if (!texture_) return;
    texture_->minFilter = texture_->magFilter = 0;
    // The game's sheets are drawn in their own mode, normal, and additive.
    static constexpr MDrawMode kSheetModes[] = {0, 1};
    display->d3dWin()->queueDrawWarmUp(*texture_, kSheetModes);
}

// The lock covers the image and one texel past it on the right and below,
// which filtering at the image's edge reads: the rest of the padding is
// never drawn, so it is neither held nor sent to the driver.
bool MRawTex::lockImageRows(uint8_t*& first, int32_t& pitch) {
    MDisplay* display = MDisplay::getInstance();
    if (!texture_ || locked_ || !display || !display->d3dWin()->device()) return false;
    const MViewSize size = getSize();
    const platform::Rect reach{0, 0, std::min(int32_t(size.width) + 1, texture_->width),
                               std::min(int32_t(size.height) + 1, texture_->height)};
    platform::LockedRect locked;
    if (!display->d3dWin()->device()->lockTexture(texture_->texture, 0, &reach, true, locked)) return false;
    locked_ = locked.bits;
    lockedPitch_ = locked.pitch;
    lockedReach_ = reach;
    first = locked_;
    pitch = lockedPitch_;
    return true;
}

// The caller wrote the image's rows: the texels past them in the lock are
// zeroed here.
void MRawTex::unlockImageRows() {
    MDisplay* display = MDisplay::getInstance();
    if (!locked_ || !display || !display->d3dWin()->device()) return;
    const size_t imageRowBytes = size_t(getSize().width) * 4, reachRowBytes = size_t(lockedReach_.right) * 4;
    const int32_t imageRows = int32_t(getSize().height);
    for (int32_t y = 0; y < imageRows; ++y)
        std::memset(locked_ + size_t(y) * lockedPitch_ + imageRowBytes, 0, reachRowBytes - imageRowBytes);
    for (int32_t y = imageRows; y < lockedReach_.bottom; ++y)
        std::memset(locked_ + size_t(y) * lockedPitch_, 0, reachRowBytes);
    display->d3dWin()->device()->unlockTexture(texture_->texture, 0);
    locked_ = nullptr;
}

void MRawTex::releasePixels() {
    pixels_.reset();
    bufferSize_ = 0;
}

MRawTex::~MRawTex() {
    unlockImageRows();
    MDisplay* display = MDisplay::getInstance();
    if (texture_ && display) display->d3dWin()->releaseTexture(texture_);
}

void MRawTex::draw(int) {
    MDisplay* display = MDisplay::getInstance();
    if (!texture_ || !display) return;
    const uint32_t colour = uint32_t(alpha_) << 24 | tint_;
    const MViewSize size = getSize();
    const float u1 = size.width / float(texture_->width), v1 = size.height / float(texture_->height);
    const float left = position_.x, top = position_.y;
    const float right = left + size.width, bottom = top + size.height;
    D3DColouredVertex vertices[4] = {{left, top, 0.0f, colour, 0.0f, 0.0f},
                                     {right, top, 0.0f, colour, u1, 0.0f},
                                     {right, bottom, 0.0f, colour, u1, v1},
                                     {left, bottom, 0.0f, colour, 0.0f, v1}};
    display->d3dWin()->drawTexturedQuad(vertices, texture_, drawMode_, 0.0f, 0, 0);
}
