// The virtual screen's output as numbers: the map of each size and turn.
#include <gtest/gtest.h>

#include "engine/render/virtual_screen_output.h"

namespace {

// The game's view: 224 x 288 about the origin, three screen pixels a unit.
constexpr MRectF kView{-112.0f, -144.0f, 112.0f, 144.0f};

TEST(VirtualScreenOutputTest, EachSizeAndTurnMapsTheViewAboutItsCentre) {
    // Turned, 864 x 672 pixels fit 1920 x 1080 at 1080 / 672.
    const float fit = 1080.0f / 672.0f;
    struct Case {
        const char* what;
        MScreenOutput output;
        float m00, m01, m10, m11;
    };
    const Case cases[] = {
        {"own size", {}, 1, 0, 0, 1},
        {"sized", {0.5f, 1.25f, MScreenRotation::None, true, true}, 0.5f, 0, 0, 1.25f},
        // 864 pixels high fit 1080 at 1.25 at most.
        {"taller than the output: held to its height", {0.5f, 1.75f, MScreenRotation::None, true, true}, 0.5f, 0,
         0, 1.25f},
        {"left", {1.0f, 1.0f, MScreenRotation::Left, false, false}, 0, fit, -fit, 0},
        {"right", {1.0f, 1.0f, MScreenRotation::Right, false, false}, 0, -fit, fit, 0},
        {"right, sized", {1.2f, 0.5f, MScreenRotation::Right, false, false}, 0, -1.2f * fit, 0.5f * fit, 0},
        // Turned, 864 pixels wide fit 1920 at 1920 / 864 at most.
        {"right, wider than the output: held to its width", {1.5f, 0.5f, MScreenRotation::Right, false, false}, 0,
         -1920.0f / 864.0f, 0.5f * fit, 0},
        {"left, taller than the output: held to its height", {1.0f, 1.5f, MScreenRotation::Left, false, false}, 0,
         fit, -fit, 0},
    };
    for (const Case& c : cases) {
        const MScreenOutputMap map = screenOutputMap(c.output, kView, 3.0f, 3.0f, 1920.0f, 1080.0f);
        EXPECT_FLOAT_EQ(map.m00, c.m00) << c.what;
        EXPECT_FLOAT_EQ(map.m01, c.m01) << c.what;
        EXPECT_FLOAT_EQ(map.m10, c.m10) << c.what;
        EXPECT_FLOAT_EQ(map.m11, c.m11) << c.what;
        float x = 0.0f, y = 0.0f;
        map.apply(x, y);
        EXPECT_EQ(x, 0.0f) << c.what << ": the centre stays";
        EXPECT_EQ(y, 0.0f) << c.what << ": the centre stays";
    }
    // The picture's top-left corner, turned left, goes to the bottom left.
    const MScreenOutputMap left =
        screenOutputMap({1.0f, 1.0f, MScreenRotation::Left, false, false}, kView, 3.0f, 3.0f, 1920.0f, 1080.0f);
    float x = kView.left, y = kView.top;
    left.apply(x, y);
    EXPECT_FLOAT_EQ(x * 3.0f, -144.0f * 3.0f * fit);
    EXPECT_FLOAT_EQ(y * 3.0f, 540.0f);
}

}  // namespace
