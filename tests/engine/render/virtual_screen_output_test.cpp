// The virtual screen's output as numbers: the map of each size and turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
        // 864 pixels high fit 1080 at 1.25 at most: both axes come down by
        // 1.25 / 1.75.
        {"taller than the output: brought down to its height", {0.5f, 1.75f, MScreenRotation::None, true, true},
         0.5f * 1.25f / 1.75f, 0, 0, 1.25f},
        {"left", {1.0f, 1.0f, MScreenRotation::Left, false, false}, 0, fit, -fit, 0},
        {"right", {1.0f, 1.0f, MScreenRotation::Right, false, false}, 0, -fit, fit, 0},
        {"right, sized", {1.2f, 0.5f, MScreenRotation::Right, false, false}, 0, -1.2f * fit, 0.5f * fit, 0},
        // Turned, 864 pixels wide fit 1920 at 1920 / 864 at most.
        {"right, wider than the output: brought down to its width", {1.5f, 0.5f, MScreenRotation::Right, false, false},
         0, -1920.0f / 864.0f, 0.5f / 1.5f * 1920.0f / 864.0f, 0},
        {"left, taller than the output: brought down to its height", {1.0f, 1.5f, MScreenRotation::Left, false, false},
         0, fit / 1.5f, -fit, 0},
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

// SCREEN SCALE 350 % by 350 %, 350 % by 100 %, 100 % by 350 % and the own
// size (200 %: a size of 1), on outputs of three aspects, at every turn:
// the picture keeps the asked proportions (one factor on both axes), stays
// inside the output, and is as asked when that fits, else the largest that
// fits (one side on the output's edge).
TEST(VirtualScreenOutputTest, ASizeTooLargeComesDownOnBothAxesByOneFactor) {
    struct Output {
        float w, h;
    };
    const Output outputs[] = {{1920.0f, 1080.0f}, {1280.0f, 1024.0f}, {1080.0f, 1920.0f}};
    const float sizes[][2] = {{1.75f, 1.75f}, {1.75f, 0.5f}, {0.5f, 1.75f}, {1.0f, 1.0f}};
    const MScreenRotation turns[] = {MScreenRotation::None, MScreenRotation::Left, MScreenRotation::Right};
    constexpr float kPictureW = 224.0f * 3.0f, kPictureH = 288.0f * 3.0f;
    for (const Output& out : outputs) {
        for (const auto& size : sizes) {
            for (MScreenRotation turn : turns) {
                SCOPED_TRACE(testing::Message() << out.w << "x" << out.h << " at " << size[0] << "/" << size[1]
                                                << " turn " << int(turn));
                const MScreenOutput asked{size[0], size[1], turn, false, false};
                const MScreenOutputMap map = screenOutputMap(asked, kView, 3.0f, 3.0f, out.w, out.h);
                const bool turned = turn != MScreenRotation::None;
                // The sizes run along the output's axes; turned, the
                // picture's height lies along the output's width.
                const float alongX = std::abs(turned ? map.m01 : map.m00);
                const float alongY = std::abs(turned ? map.m10 : map.m11);
                EXPECT_FLOAT_EQ(alongX / alongY, size[0] / size[1]) << "the proportions asked for";
                const float pictureX = turned ? kPictureH : kPictureW, pictureY = turned ? kPictureW : kPictureH;
                const float extentX = pictureX * alongX, extentY = pictureY * alongY;
                EXPECT_LE(extentX, out.w * 1.0001f);
                EXPECT_LE(extentY, out.h * 1.0001f);
                // As asked where it fits (turned: the fit times the size).
                const float base = turned ? std::min(out.w / kPictureH, out.h / kPictureW) : 1.0f;
                if (pictureX * base * size[0] <= out.w && pictureY * base * size[1] <= out.h) {
                    EXPECT_FLOAT_EQ(alongX, base * size[0]);
                    EXPECT_FLOAT_EQ(alongY, base * size[1]);
                } else {
                    EXPECT_NEAR(std::max(extentX / out.w, extentY / out.h), 1.0f, 1e-5f) << "the largest that fits";
                }
            }
        }
    }
    // 350 % by 350 % on 1920 x 1080 stands 1.25 times its own size both ways
    // (840 x 1080, where each axis held on its own made it 1176 x 1080):
    // 864 pixels high at its own size, 1080 is all the height there is.
    const MScreenOutputMap square =
        screenOutputMap({1.75f, 1.75f, MScreenRotation::None, false, false}, kView, 3.0f, 3.0f, 1920.0f, 1080.0f);
    EXPECT_FLOAT_EQ(square.m00, 1.25f);
    EXPECT_FLOAT_EQ(square.m11, 1.25f);
}

}  // namespace
