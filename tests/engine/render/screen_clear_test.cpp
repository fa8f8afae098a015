// The clears the renderer leaves out, over a recording device: a copy that
// writes every pixel of its target is not preceded by a clear of its colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/win_app_settings.h"
#include "engine/render/win_d3d_win.h"
#include "tests/engine/render/fake_device_factory.h"

namespace {

using platform::PixelFormat;
using platform::RenderState;

class ScreenClearTest : public testing::Test {
protected:
    void SetUp() override {
        MWinAppSettings& s = winAppSettings();
        s = MWinAppSettings{};
        s.windowWidth = s.clientWidth = 64;
        s.windowHeight = s.clientHeight = 32;
        s.screenWidth = 32;
        s.screenHeight = 32;
        s.useDepthStencil = true;
        s.d3dPureDevice = true;
        win = std::make_unique<MWinD3DWin>(factory, nullptr, false, 0, 0);
        ASSERT_TRUE(win->initialize());
        device = factory.last;
    }

    void TearDown() override { win.reset(); }

    // The colour clears the device was asked for since the record began
    // (depth and stencil clears alone are not counted).
    int colourClears() {
        int n = 0;
        for (const std::string& line : device->calls())
            if (line.rfind("clear ", 0) == 0 && (std::stoul(line.substr(6)) & platform::kClearTarget)) ++n;
        return n;
    }

    FakeDeviceFactory factory;
    std::unique_ptr<MWinD3DWin> win;
    platform::RecordingDevice* device = nullptr;
};

TEST_F(ScreenClearTest, ACopyClearsOnlyWhenItLeavesAPixelAsItWas) {
    struct Case {
        const char* name;
        PixelFormat sourceFormat;
        platform::Rect destination;
        uint32_t alphaRef;
        uint32_t colourWrites;
        int clears;
    };
    const Case cases[] = {
        {"opaque over the whole target", PixelFormat::X8R8G8B8, {0, 0, 32, 32}, 0, 0xF, 0},
        {"opaque over more than the target", PixelFormat::X8R8G8B8, {-4, -4, 40, 40}, 0, 0xF, 0},
        {"a source with alpha", PixelFormat::A8R8G8B8, {0, 0, 32, 32}, 0, 0xF, 1},
        {"a part of the target", PixelFormat::X8R8G8B8, {8, 0, 24, 32}, 0, 0xF, 1},
        {"an alpha test opaque texels fail", PixelFormat::X8R8G8B8, {0, 0, 32, 32}, 255, 0xF, 1},
        {"a channel not written", PixelFormat::X8R8G8B8, {0, 0, 32, 32}, 0, 0x7, 1},
    };
    MWinD3DTexture* target = win->createTexture(32, 32, PixelFormat::X8R8G8B8, true, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MWinD3DTexture* source = win->createTexture(32, 32, c.sourceFormat, true, 1);
        device->setRenderState(RenderState::AlphaRef, c.alphaRef);
        device->setRenderState(RenderState::ColorWriteEnable, c.colourWrites);
        device->clearRecord();
        EXPECT_TRUE(win->blitTexture(target->surface, source, &c.destination, nullptr));
        EXPECT_EQ(colourClears(), c.clears);
        win->releaseTexture(source);
    }
    win->releaseTexture(target);
}

TEST_F(ScreenClearTest, AWholeCopyStillClearsDepthAndStencil) {
    MWinD3DTexture* target = win->createTexture(32, 32, PixelFormat::X8R8G8B8, true, 1);
    MWinD3DTexture* source = win->createTexture(32, 32, PixelFormat::X8R8G8B8, true, 1);
    device->clearRecord();
    const platform::Rect whole{0, 0, 32, 32};
    EXPECT_TRUE(win->blitTexture(target->surface, source, &whole, nullptr));
    int depthClears = 0;
    for (const std::string& line : device->calls())
        if (line.rfind("clear 6 ", 0) == 0) ++depthClears;
    EXPECT_EQ(depthClears, 1);
    win->releaseTexture(source);
    win->releaseTexture(target);
}

}  // namespace
