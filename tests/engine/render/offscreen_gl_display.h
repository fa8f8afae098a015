#pragma once
// The display of the benchmarks that draw through the real renderer: the GL
// device in a hidden offscreen SDL window of the size asked for, with the
// looper it hooks into, made by the first call and kept for the process.
// Present reads the picture back into a window image in memory, as it does
// into an X11 window's (the offscreen driver has no image of its own, and
// the copy into the window's framebuffer it would make instead is a pass the
// game's window doesn't make); putting the image costs the X server, not us.

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/win_app_settings.h"
#include "engine/render/display.h"
#include "engine/task/looper.h"
#include "platform/device/gl/gl_device.h"
#include "platform/device/gl/gl_device_factory.h"
#include "platform/device/gl/gl_window_image.h"
#include "platform/device/gl/rasteriser_threads.h"
#include "platform/heap/heap.h"

class OffscreenWindowImage final : public platform::gl::GlWindowImage {
public:
    OffscreenWindowImage(int width, int height)
        : width_(width), height_(height), pixels_(size_t(width) * size_t(height) * 4) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    int pitch() const override { return width_ * 4; }
    uint8_t* pixels() override { return pixels_.data(); }
    bool show(const platform::Rect&) override { return true; }
    // What the window shows, as 0xFFRRGGBB pixels top-down.
    std::vector<uint32_t> shown() const {
        std::vector<uint32_t> argb(size_t(width_) * size_t(height_));
        for (size_t i = 0; i < argb.size(); ++i) {
            uint32_t c;
            std::memcpy(&c, &pixels_[i * 4], 4);
            argb[i] = c | 0xFF000000u;
        }
        return argb;
    }

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

inline OffscreenWindowImage*& offscreenWindowImageSlot() {
    static OffscreenWindowImage* image = nullptr;
    return image;
}

inline MDisplay& offscreenGlDisplay(int width, int height) {
    static MDisplay* display = [width, height] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        platform::tuneHeapForRendering();
        platform::gl::tuneRasteriserThreads();
        SDL_Init(SDL_INIT_VIDEO);
        MWinAppSettings& s = winAppSettings();
        s = MWinAppSettings{};
        s.windowWidth = s.clientWidth = s.screenWidth = width;
        s.windowHeight = s.clientHeight = s.screenHeight = height;
        s.d3dPureDevice = true;
        SDL_Window* window =
            SDL_CreateWindow("benchmark", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        static platform::gl::GlDeviceFactory factory;
        new MLooper;
        auto* made = new MDisplay(factory, window);
        if (auto* device = static_cast<platform::gl::GlDevice*>(made->d3dWin()->device())) {
            auto image = std::make_unique<OffscreenWindowImage>(width, height);
            offscreenWindowImageSlot() = image.get();
            device->setWindowImage(std::move(image));
        }
        return made;
    }();
    return *display;
}

// The image the offscreen display's presents go into; null before the
// display is made.
inline const OffscreenWindowImage* offscreenWindowImage() { return offscreenWindowImageSlot(); }
