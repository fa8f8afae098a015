#pragma once
// The display of the benchmarks that draw through the real renderer: the GL
// device in a hidden offscreen SDL window of the size asked for, with the
// looper it hooks into, made by the first call and kept for the process.

#include <SDL.h>

#include <cstdlib>

#include "engine/base/win_app_settings.h"
#include "engine/render/display.h"
#include "engine/task/looper.h"
#include "platform/device/gl/gl_device_factory.h"
#include "platform/heap/heap.h"

inline MDisplay& offscreenGlDisplay(int width, int height) {
    static MDisplay* display = [width, height] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        platform::tuneHeapForRendering();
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
        return new MDisplay(factory, window);
    }();
    return *display;
}
