#pragma once
// Where present can put a picture read back from GL, rather than drawing it
// into the window's framebuffer: on Mesa's software rasteriser that draw is a
// shaded pass over every pixel of the window (a copy into the window's
// framebuffer never takes the texel-copy path a copy between target textures
// takes), several milliseconds on two threads at 1920 x 1080, while reading
// the picture back row by row and handing the window system the rows costs a
// fraction of that.

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/device/device.h"

namespace platform::gl {

// Rows of 0xAARRGGBB pixels (BGRA bytes) top-down that show() puts into the
// window; alpha is not shown.
class GlWindowImage {
public:
    virtual ~GlWindowImage() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int pitch() const = 0;  // bytes a row
    // The rows to write, once the window has taken those last shown. They
    // keep what was written until written again.
    virtual uint8_t* pixels() = 0;
    // Starts putting the area's pixels into the window; returns without
    // waiting.
    virtual bool show(const Rect& area) = 0;
    // False, once, after the window lost what was shown in it (uncovered,
    // shown again, resized): the next show must put the whole image.
    virtual bool windowKeptShown() { return true; }
};

// The window's own image through X11's shared memory (MIT-SHM), for a window
// of that size; null where the window is not an X11 one, the server has no
// shared memory or the window's pixels are not 32-bit xRGB.
std::unique_ptr<GlWindowImage> makeX11WindowImage(SDL_Window* window, int width, int height);

}  // namespace platform::gl
