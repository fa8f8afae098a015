// The clears the renderer leaves out, over a recording device: a copy that
// writes every pixel of its target is not preceded by a clear of its colour,
// and the screen's clear is made only when something else draws on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/win_app_settings.h"
#include "engine/render/win_d3d_win.h"
#include "engine/task/task.h"
#include "tests/engine/render/fake_device_factory.h"

namespace {

using platform::PixelFormat;

// A task whose draw is given.
class DrawTask : public MTask {
public:
    explicit DrawTask(std::function<void()> draw) : draw_(std::move(draw)) {}
    void update() override {}
    void draw(int) override { draw_(); }

private:
    std::function<void()> draw_;
};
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

// The screen's clear is owed: what draws first on the screen decides
// whether it is made, and it is made before anything else draws there.
TEST_F(ScreenClearTest, TheScreensClearIsMadeBeforeTheFirstOtherDrawOnly) {
    MWinD3DTexture* backdrop = win->createTexture(32, 32, PixelFormat::X8R8G8B8, true, 1);
    MWinD3DTexture* other = win->createTexture(8, 8, PixelFormat::A8R8G8B8, true, 1);
    const platform::Rect whole{0, 0, 32, 32};
    auto copyBackdrop = [&] { win->blitTexture(win->captureTexture()->surface, backdrop, &whole, nullptr); };
    auto drawQuad = [&] {
        D3DColouredVertex quad[4] = {{0, 0, 0, 0xFFFF0000, 0, 0}, {4, 0, 0, 0xFFFF0000, 0, 0},
                                     {4, 4, 0, 0xFFFF0000, 0, 0}, {0, 4, 0, 0xFFFF0000, 0, 0}};
        win->drawColorQuad(quad);
    };
    auto drawElsewhere = [&] { win->drawTaskToTarget(nullptr, other, true, 0); };
    auto readScreen = [&] { win->captureToTextureWhole(other, nullptr, nullptr); };
    struct Case {
        const char* name;
        std::vector<std::function<void()>> draws;
        int clears;  // colour clears to the screen's black
    };
    const Case cases[] = {
        {"nothing drawn", {}, 1},
        {"a whole opaque copy first", {copyBackdrop}, 0},
        {"another target, then the copy", {drawElsewhere, copyBackdrop}, 0},
        {"the copy, then a quad", {copyBackdrop, drawQuad}, 0},
        {"a quad first", {drawQuad, copyBackdrop}, 1},
        {"the screen read first", {readScreen, copyBackdrop}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawTask task([&] {
            for (const auto& draw : c.draws) draw();
        });
        device->clearRecord();
        ASSERT_TRUE(win->drawTaskToTarget(&task, nullptr, true, 0));
        int clears = 0, firstClear = -1, firstDraw = -1, line = 0;
        for (const std::string& call : device->calls()) {
            if (call.rfind("clear ", 0) == 0 && call.find("FF000000") != std::string::npos &&
                (std::stoul(call.substr(6)) & platform::kClearTarget)) {
                if (firstClear < 0) firstClear = line;
                ++clears;
            }
            if (call.rfind("drawPrimitiveUP", 0) == 0 && firstDraw < 0) firstDraw = line;
            ++line;
        }
        EXPECT_EQ(clears, c.clears);
        // Made before anything drawn or read after it was owed.
        if (clears > 0 && firstDraw >= 0) {
            EXPECT_LT(firstClear, firstDraw);
        }
    }
    win->releaseTexture(other);
    win->releaseTexture(backdrop);
}

}  // namespace
