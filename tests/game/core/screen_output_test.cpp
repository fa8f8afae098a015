// The display settings of "config.txt" as the virtual screen's output.
#include <gtest/gtest.h>

#include "game/system/screen_output.h"

namespace {

TEST(ScreenOutputTest, TheSettingsBecomeTheOutput) {
    struct Case {
        int32_t scaleX, scaleY, rotation, filter, scanLine;
        MScreenOutput output;
    };
    const Case cases[] = {
        {200, 200, 0, 0, 0, {}},
        {100, 350, 0, 0, 0, {0.5f, 1.75f, MScreenRotation::None, false, false}},
        {201, 199, 1, 1, 1, {1.005f, 0.995f, MScreenRotation::Left, true, true}},
        {300, 200, 2, 0, 1, {1.5f, 1.0f, MScreenRotation::Right, false, true}},
        // Out of CONFIG's ranges, as a hand-edited file may have them.
        {0, 1000, 3, 7, -1, {0.5f, 1.75f, MScreenRotation::None, true, true}},
        {-50, 99, -1, 0, 0, {0.5f, 0.5f, MScreenRotation::None, false, false}},
    };
    for (const Case& c : cases) {
        GameSettings settings{};
        settings.DISP_SCALE_X = c.scaleX;
        settings.DISP_SCALE_Y = c.scaleY;
        settings.DISP_ROTATION = c.rotation;
        settings.DISP_FILTER = c.filter;
        settings.DISP_SCANLINE = c.scanLine;
        EXPECT_EQ(screenOutputOf(settings), c.output) << c.scaleX << " " << c.scaleY << " " << c.rotation;
    }
}

TEST(ScreenOutputTest, OnlyTheDefaultsLeaveThePictureWhereItWas) {
    GameSettings settings{};
    settings.DISP_SCALE_X = settings.DISP_SCALE_Y = 200;
    EXPECT_FALSE(screenOutputOf(settings).movesPicture());
    settings.DISP_SCANLINE = settings.DISP_FILTER = 1;
    EXPECT_FALSE(screenOutputOf(settings).movesPicture());
    settings.DISP_ROTATION = 2;
    EXPECT_TRUE(screenOutputOf(settings).movesPicture());
}

// The window layers turn with the picture, at the largest size their 1920 x
// 1080 layout fits the output turned; a rectangle covering the output is
// then 1920 / (1080 / 1920) high.
TEST(ScreenOutputTest, TheWindowLayersTurnWithThePictureAndStillFit) {
    struct Case {
        int32_t rotation;
        float angle, scale, coverW, coverH;
    };
    constexpr float kQuarter = 1.5707964f, kFit = 1080.0f / 1920.0f;
    const Case cases[] = {
        {0, 0.0f, 1.0f, 1920.0f, 1080.0f},
        {1, -kQuarter, kFit, 1920.0f, 1920.0f / kFit},
        {2, kQuarter, kFit, 1920.0f, 1920.0f / kFit},
        {3, 0.0f, 1.0f, 1920.0f, 1080.0f},
    };
    for (const Case& c : cases) {
        GameSettings settings{};
        settings.DISP_ROTATION = c.rotation;
        const WindowLayersPlace place = windowLayersPlace(settings, 1920.0f, 1080.0f);
        EXPECT_EQ(place.angle, c.angle) << c.rotation;
        EXPECT_FLOAT_EQ(place.scale, c.scale) << c.rotation;
        float coverW = 0.0f, coverH = 0.0f;
        windowLayersCover(settings, 1920.0f, 1080.0f, coverW, coverH);
        EXPECT_FLOAT_EQ(coverW, c.coverW) << c.rotation;
        EXPECT_FLOAT_EQ(coverH, c.coverH) << c.rotation;
    }
}

}  // namespace
