#pragma once
// A part of a window's picture (0xAARRGGBB, rows `width` pixels apart)
// written as a PNG, for a person to look at what a test or a benchmark drew.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tools/content/png_image.h"

inline void writeWindowPicture(const std::string& path, const std::vector<uint32_t>& argb, int width, int left,
                               int top, int w, int h) {
    content::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = argb[size_t(top + y) * size_t(width) + size_t(left + x)];
            uint8_t* p = image.pixel(x, y);
            p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c), p[3] = uint8_t(c >> 24);
        }
    }
    const std::vector<uint8_t> png = content::encodePng(image, 1);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}
