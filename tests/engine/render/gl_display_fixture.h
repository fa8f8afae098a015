#pragma once
// One display on the OpenGL device for a whole test binary: a hidden 16 x 16
// window, the looper the display hooks into, and the display with its
// Direct3D window. Made by the first test that asks and kept to the end (the
// window always, the display until it has to be made again), so Mesa stays
// loaded for the leak check.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/win_app_settings.h"
#include "engine/render/display.h"
#include "engine/render/win_d3d_win.h"
#include "engine/task/looper.h"
#include "platform/device/gl/gl_device_factory.h"

// The looper made when the binary keeps none, kept to the end as the display.
inline MLooper* glDisplayLooper = nullptr;

// Makes `display` the current display on `window` (both made at first call).
// A display another fixture made since took the current display's place and
// the looper's frame device, and left neither behind when it went (a recording
// display's suite run between two suites drawing here), so ours is made
// again; the settings it is made with may have been changed by a test too.
inline void makeGlDisplayCurrent(MDisplay*& display, SDL_Window*& window, int size, bool depthStencil) {
    MWinAppSettings& s = winAppSettings();
    s = MWinAppSettings{};
    s.windowWidth = s.clientWidth = s.windowHeight = s.clientHeight = size;
    s.screenWidth = s.screenHeight = size;
    s.useDepthStencil = depthStencil;
    s.d3dPureDevice = true;
    if (display && MDisplay::getInstance() == display) return;
    if (!window) {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("display", 0, 0, size, size, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    static platform::gl::GlDeviceFactory factory;
    // A binary's shared looper serves; a second would take its place.
    if (!MLooper::getInstance()) glDisplayLooper = new MLooper;
    delete display;
    display = new MDisplay(factory, window);
    ASSERT_NE(display->d3dWin()->device(), nullptr);
}

class GlDisplayTest : public testing::Test {
protected:
    static constexpr int kSize = 16;

    static void SetUpTestSuite() { makeGlDisplayCurrent(display_, window_, kSize, false); }

    static MWinD3DWin& win() { return *display_->d3dWin(); }
    static MDisplay& display() { return *display_; }

private:
    static inline SDL_Window* window_ = nullptr;
    static inline MDisplay* display_ = nullptr;
};
