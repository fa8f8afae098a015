// The virtual screen on the OpenGL device: a 224 x 288 picture drawn by its
// driver inside the screen's draw, as the application driver's frame does,
// and placed by its view on a 672 x 864 screen at scale 3, read back from the
// back buffer the screen's picture is copied to.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/win_app_settings.h"
#include "engine/render/camera_2d.h"
#include "engine/render/display.h"
#include "engine/render/psb_texture.h"
#include "engine/render/quad_batch.h"
#include "engine/render/raw_tex.h"
#include "engine/render/texture_upload.h"
#include "engine/render/virtual_screen_driver.h"
#include "engine/render/virtual_screen_view.h"
#include "engine/render/win_d3d_win.h"
#include "engine/task/looper.h"
#include "platform/device/gl/gl_device_factory.h"

namespace {

constexpr int kVirtualW = 224, kVirtualH = 288;
constexpr int kScreenW = 672, kScreenH = 864;

uint32_t patternAt(int x, int y) {
    return 0xFF000000u | uint32_t(x * 7 & 0xFF) << 16 | uint32_t(y * 5 & 0xFF) << 8 | uint32_t((x ^ y) & 0xFF);
}

// A sprite covering the whole virtual screen, one colour a pixel, its CPU
// buffer released once uploaded.
MRawTex* makePatternSprite(MWinD3DWin& win) {
    auto* sprite = new MRawTex(kVirtualW, kVirtualH);
    auto* pixels = reinterpret_cast<uint32_t*>(sprite->getPixels());
    for (int y = 0; y < kVirtualH; ++y)
        for (int x = 0; x < kVirtualW; ++x) pixels[y * (sprite->getPitch() / 4) + x] = patternAt(x, y);
    MTextureImageDesc desc(32, sprite->getBufferWidth(), sprite->getBufferHeight(), 1, 1);
    desc.pixels = sprite->getPixels();
    uploadTexturePixels(*win.device(), sprite->getTexture()->texture, desc);
    // Drawn from the texture alone, as the game's sheets are.
    sprite->releasePixels();
    sprite->setPosition(-kVirtualW / 2.0f, -kVirtualH / 2.0f);
    return sprite;
}

// The application driver's draw: the virtual screen, then the screen tree.
class FrameTask final : public MTask {
public:
    FrameTask(MTask* driver, MTask* screen) : driver_(driver), screen_(screen) {}
    void update() override {}
    void draw(int pass) override {
        if (driver_) driver_->draw(pass);
        screen_->draw(pass);
    }

private:
    MTask* driver_;
    MTask* screen_;
};

class VirtualScreenGlTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (display_) return;
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        MWinAppSettings& s = winAppSettings();
        s = MWinAppSettings{};
        s.windowWidth = s.clientWidth = s.screenWidth = kScreenW;
        s.windowHeight = s.clientHeight = s.screenHeight = kScreenH;
        s.d3dPureDevice = true;
        SDL_Window* window =
            SDL_CreateWindow("virtual", 0, 0, kScreenW, kScreenH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        static platform::gl::GlDeviceFactory factory;
        looper_ = new MLooper;
        display_ = new MDisplay(factory, window);
        ASSERT_NE(display_->d3dWin()->device(), nullptr);
    }

    void SetUp() override {
        sprite_ = makePatternSprite(win());
        auto* child = new M2DCameraRoot;
        child->add(sprite_);
        driver_ = std::make_unique<MVirtualScreenDriver>(child, kVirtualW, kVirtualH);
        driver_->setClearColour(0, 0, 0, 255);
        view_ = new MVirtualScreenView(driver_.get());
        view_->setPosition(-kVirtualW / 2.0f, -kVirtualH / 2.0f);
        auto* locator = new M2DCameraLocator;
        locator->scaleX = locator->scaleY = 3.0f;
        locator->add(view_);
        screen_.add(locator);
    }

    static MWinD3DWin& win() { return *display_->d3dWin(); }
    static MDisplay& display() { return *display_; }

    // One frame: inside the screen's draw, the virtual screen's picture,
    // then the screen that places it.
    std::vector<uint32_t> drawFrame(uint32_t screenClear = 0xFF000000) {
        display().onPreLoop();
        platform::Device& d = *win().device();
        win().clearTexture(win().captureTexture(), screenClear);
        d.colorFill(d.backBuffer(), 0xFF123456);  // what a stale frame would leave
        FrameTask frame(driver_.get(), &screen_);
        win().drawTaskToTarget(&frame, nullptr, false, 0);
        return d.readSurface(d.backBuffer(), {0, 0, kScreenW, kScreenH});
    }

    std::vector<uint32_t> virtualPicture() {
        return win().device()->readSurface(driver_->getTarget()->surface, {0, 0, kVirtualW, kVirtualH});
    }

    static inline MLooper* looper_ = nullptr;
    static inline MDisplay* display_ = nullptr;
    M2DCameraRoot screen_;  // destroyed after the driver the view points at
    std::unique_ptr<MVirtualScreenDriver> driver_;
    MVirtualScreenView* view_ = nullptr;
    MRawTex* sprite_ = nullptr;
};

std::vector<uint32_t> expectedScaledPicture() {
    std::vector<uint32_t> picture(size_t(kScreenW) * kScreenH);
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) picture[size_t(y) * kScreenW + x] = patternAt(x / 3, y / 3);
    return picture;
}

TEST_F(VirtualScreenGlTest, ThePictureIsPlacedThreeTimesAsLargeAndCentred) {
    const auto screen = drawFrame();
    std::vector<uint32_t> virtualExpected;
    for (int y = 0; y < kVirtualH; ++y)
        for (int x = 0; x < kVirtualW; ++x) virtualExpected.push_back(patternAt(x, y));
    ASSERT_EQ(virtualPicture(), virtualExpected);
    EXPECT_EQ(screen, expectedScaledPicture());
}

TEST_F(VirtualScreenGlTest, FourQuadrantsGiveTheSamePictureAsOnePlacement) {
    const auto whole = drawFrame();
    const MVirtualScreenPlacement quadrants[4] = {{0, 0, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f},
                                                  {0.5f, 0, 1, 0.5f, 0.5f, 0, 1, 0.5f},
                                                  {0, 0.5f, 0.5f, 1, 0, 0.5f, 0.5f, 1},
                                                  {0.5f, 0.5f, 1, 1, 0.5f, 0.5f, 1, 1}};
    view_->assignPlacements(quadrants, quadrants + 4);
    EXPECT_EQ(view_->getPlacements().size(), 4u);
    EXPECT_EQ(drawFrame(), whole);
}

TEST_F(VirtualScreenGlTest, TheDriverRestoresTheDisplay) {
    display().onPreLoop();
    const size_t depth = display().transformDepth();
    const MRectF scissor = display().scissorRect(), viewport = display().viewportRect(),
                 extents = display().viewExtents();
    driver_->draw(0);
    EXPECT_EQ(display().transformDepth(), depth);
    EXPECT_EQ(display().screenWidth(), float(kScreenW));
    EXPECT_EQ(display().screenHeight(), float(kScreenH));
    EXPECT_EQ(display().scissorRect(), scissor);
    EXPECT_EQ(display().viewportRect(), viewport);
    EXPECT_EQ(display().viewExtents(), extents);
}

TEST_F(VirtualScreenGlTest, ClearingOnlyTheNextFrameKeepsWhatWasDrawn) {
    driver_->setClearEveryFrame(false);
    drawFrame();
    sprite_->setPosition(1000.0f, 0.0f);  // out of the picture
    drawFrame();
    EXPECT_EQ(virtualPicture()[0], patternAt(0, 0));
    driver_->setClearNextFrame(true);
    drawFrame();
    EXPECT_EQ(virtualPicture()[0], 0xFF000000u);
}

TEST_F(VirtualScreenGlTest, AFinishedChildIsNotDrawn) {
    drawFrame();
    driver_->getChild()->setState(MTask::kFinished);
    driver_->setClearColour(0, 0, 255, 255);
    drawFrame();
    EXPECT_EQ(virtualPicture()[0], patternAt(0, 0));
}

TEST_F(VirtualScreenGlTest, TheBlendFlagAndColourOfTheView) {
    const size_t at = 30 * kScreenW + 30;
    const uint32_t under = patternAt(10, 10);
    view_->setColour(0xFFFFFF80);  // half transparent over green
    const uint32_t blended = drawFrame(0xFF00FF00)[at];
    EXPECT_NEAR(int(blended >> 16 & 0xFF), int(under >> 16 & 0xFF) / 2, 2);
    EXPECT_NEAR(int(blended >> 8 & 0xFF), int(under >> 8 & 0xFF) / 2 + 0x80, 2);
    view_->setBlend(false);
    EXPECT_EQ(drawFrame(0xFF00FF00)[at] & 0xFFFFFF, under & 0xFFFFFF);
    EXPECT_EQ(win().device()->renderState(platform::RenderState::AlphaBlendEnable), 1u);
}

TEST_F(VirtualScreenGlTest, TheOverlayMaskDissolvesThePicture) {
    const auto whole = drawFrame();
    MPSBTexture mask;  // one texel of half red: half way through the dissolve
    mask.window = &win();
    mask.shareable = false;
    mask.texture = win().createTexture(1, 1, platform::PixelFormat::A8R8G8B8, false, 1);
    ASSERT_NE(mask.texture, nullptr);
    platform::LockedRect locked;
    ASSERT_TRUE(win().device()->lockTexture(mask.texture->texture, 0, nullptr, false, locked));
    const uint32_t texel = 0xFF800000;
    std::memcpy(locked.bits, &texel, 4);
    win().device()->unlockTexture(mask.texture->texture, 0);
    view_->setOverlayParameters(7, 9);
    for (int32_t vagueness : {255, 0}) {
        view_->setOverlay(&mask, vagueness, 255.0f);
        EXPECT_EQ(drawFrame(), whole) << vagueness;
        view_->setOverlay(&mask, vagueness, 0.0f);
        const auto hidden = drawFrame(0xFF00FF00);
        EXPECT_EQ(hidden[0], 0xFF00FF00u) << vagueness;
        EXPECT_EQ(hidden[size_t(kScreenW) * kScreenH / 2 + 5], 0xFF00FF00u) << vagueness;
    }
    EXPECT_EQ(std::vector<int32_t>(mask.callerWords, mask.callerWords + 4), (std::vector<int32_t>{1, 1, 7, 9}));
    view_->setOverlay(nullptr, 0, 255.0f);
}

TEST_F(VirtualScreenGlTest, ARawTextureIsTintedAndFaded) {
    sprite_->setTint(0xFF0000);
    EXPECT_EQ(sprite_->getBufferWidth(), 256);
    EXPECT_EQ(sprite_->getBufferHeight(), 512);
    drawFrame();
    const uint32_t p = virtualPicture()[5 * kVirtualW + 3];
    EXPECT_EQ(p, 0xFF000000u | (patternAt(3, 5) & 0xFF0000));
}

// Over a clear of alpha 0 the view places only the part of the picture the
// driver's draw reached: the screen is as if it placed the whole picture,
// and each frame's reach is its own.
TEST_F(VirtualScreenGlTest, AMostlyClearPictureIsPlacedWhereItsDrawReached) {
    constexpr uint32_t kGreen = 0xFF00FF00;
    driver_->setClearColour(0, 0, 0, 0);
    struct Case {
        const char* name;
        int left, top;  // the sprite's top left in the virtual screen
    };
    const Case cases[] = {{"bottom right", 204, 258}, {"top left", -200, -260}, {"middle", 100, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite_->setPosition(float(c.left) - kVirtualW / 2.0f, float(c.top) - kVirtualH / 2.0f);
        const auto screen = drawFrame(kGreen);
        const MWinD3DWin::Reach& reach = driver_->getReach();
        ASSERT_FALSE(reach.whole);
        const int right = std::min(c.left + kVirtualW, kVirtualW), bottom = std::min(c.top + kVirtualH, kVirtualH);
        EXPECT_LE(reach.rect.left, std::max(c.left, 0));
        EXPECT_GE(reach.rect.left, std::max(c.left - 2, 0));
        EXPECT_LE(reach.rect.top, std::max(c.top, 0));
        EXPECT_GE(reach.rect.top, std::max(c.top - 2, 0));
        EXPECT_GE(reach.rect.right, right);
        EXPECT_LE(reach.rect.right, std::min(right + 2, kVirtualW));
        EXPECT_GE(reach.rect.bottom, bottom);
        EXPECT_LE(reach.rect.bottom, std::min(bottom + 2, kVirtualH));
        std::vector<uint32_t> expected(size_t(kScreenW) * kScreenH, kGreen);
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x) {
                const int sx = x / 3 - c.left, sy = y / 3 - c.top;
                if (sx >= 0 && sy >= 0 && sx < kVirtualW && sy < kVirtualH)
                    expected[size_t(y) * kScreenW + x] = patternAt(sx, sy);
            }
        EXPECT_EQ(screen, expected);
    }
    sprite_->setPosition(1000.0f, 0.0f);  // nothing drawn: nothing placed
    EXPECT_EQ(drawFrame(kGreen), std::vector<uint32_t>(size_t(kScreenW) * kScreenH, kGreen));
    EXPECT_FALSE(driver_->getReach().whole);
    EXPECT_EQ(driver_->getReach().rect.width(), 0);
}

// Only a clear of alpha 0, made this frame, says where the picture is clear.
TEST_F(VirtualScreenGlTest, AnOpaqueOrAKeptPictureReachesTheWholeTarget) {
    sprite_->setPosition(204.0f - kVirtualW / 2.0f, 258.0f - kVirtualH / 2.0f);
    drawFrame();
    EXPECT_TRUE(driver_->getReach().whole);  // cleared to opaque black
    driver_->setClearColour(0, 0, 0, 0);
    drawFrame();
    EXPECT_FALSE(driver_->getReach().whole);
    driver_->setClearEveryFrame(false);
    drawFrame();
    EXPECT_TRUE(driver_->getReach().whole);
}

TEST_F(VirtualScreenGlTest, AViewOutlivingItsDriverDrawsNothing) {
    drawFrame();
    driver_.reset();
    EXPECT_EQ(view_->getDriver(), nullptr);
    MWinD3DTexture* capture = win().captureTexture();
    win().clearTexture(capture, 0xFF0000FF);
    const auto before = win().device()->readSurface(capture->surface, {0, 0, kScreenW, kScreenH});
    win().drawTaskToTarget(&screen_, nullptr, false, 0);
    EXPECT_EQ(win().device()->readSurface(capture->surface, {0, 0, kScreenW, kScreenH}), before);
    EXPECT_EQ(before[0], 0xFF0000FFu);
}

// Draws one quad batch in the screen's tree.
class BatchTask final : public MTask {
public:
    explicit BatchTask(const MQuadBatch& batch) : batch_(batch) {}
    void update() override {}
    void draw(int) override { MDisplay::getInstance()->d3dWin()->drawQuadBatch(batch_, 0xFFFFFFFF); }

private:
    const MQuadBatch& batch_;
};

// A sheet with no buffer, its image written into its texture's lock (as
// the game's PNG sheets are decoded), draws whole and past its edges,
// scaled, turned and filtered, as a sheet uploaded from its buffer does,
// before and after a device reset.
TEST_F(VirtualScreenGlTest, ASheetWrittenInItsTexturesLockDrawsAsOneUploadedFromItsBuffer) {
    constexpr int kW = 37, kH = 23;
    MRawTex buffered(kW, kH);
    ASSERT_NE(buffered.getTexture(), nullptr);
    auto* pixels = reinterpret_cast<uint32_t*>(buffered.getPixels());
    const int32_t stride = buffered.getPitch() / 4;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            pixels[y * stride + x] = (patternAt(x, y) & 0xFFFFFF) | uint32_t(x * 41 + y * 13) << 24;
    MTextureImageDesc desc(32, buffered.getBufferWidth(), buffered.getBufferHeight(), 1, 1);
    desc.pixels = buffered.getPixels();
    uploadTexturePixels(*win().device(), buffered.getTexture()->texture, desc);

    MRawTex locked(kW, kH, MRawTex::kNoBuffer);
    EXPECT_EQ(locked.getPixels(), nullptr);
    EXPECT_EQ(locked.getBufferSize(), 0u);
    ASSERT_NE(locked.getTexture(), nullptr);
    EXPECT_EQ(locked.getTexture()->width, buffered.getTexture()->width);
    EXPECT_EQ(locked.getTexture()->height, buffered.getTexture()->height);
    uint8_t* rows = nullptr;
    int32_t pitch = 0;
    ASSERT_TRUE(locked.lockImageRows(rows, pitch));
    // What a discarding lock may hold before the rows come: the padding must
    // still read as zero once unlocked.
    std::memset(rows, 0xA5, size_t(pitch) * size_t(locked.getTexture()->height));
    for (int y = 0; y < kH; ++y) std::memcpy(rows + size_t(y) * pitch, pixels + y * stride, size_t(kW) * 4);
    locked.unlockImageRows();
    buffered.releasePixels();

    struct Case {
        const char* what;
        float sourceX, sourceY, sourceW, sourceH;
        float scale, degrees, x, y;
    };
    const Case cases[] = {
        {"whole, one to one", 0, 0, kW, kH, 1.0f, 0.0f, -20.0f, -12.0f},
        {"past the right and bottom edges", 20, 10, kW - 20 + 4, kH - 10 + 3, 1.0f, 0.0f, 0.0f, 0.0f},
        {"three times as large", 3, 2, 30, 20, 3.0f, 0.0f, -45.0f, -30.0f},
        {"turned and scaled, past the edges", 0, 0, kW + 2, kH + 2, 2.5f, 30.0f, -10.3f, 4.6f},
        {"turned a little, one to one", 5, 5, 25, 15, 1.0f, 7.0f, 0.25f, -0.5f},
    };
    const auto draw = [&](MWinD3DTexture* texture, const Case& c) {
        const float radians = c.degrees * 3.14159265f / 180.0f, cs = std::cos(radians), sn = std::sin(radians);
        const float corners[4][2] = {{0, 0}, {c.sourceW, 0}, {c.sourceW, c.sourceH}, {0, c.sourceH}};
        MQuadBatch::Quad quad{c.sourceW, c.sourceH, c.sourceX, c.sourceY, {}};
        for (int i = 0; i < 4; ++i) {
            const float px = corners[i][0] * c.scale, py = corners[i][1] * c.scale;
            quad.corners[i] = {c.x + px * cs - py * sn, c.y + px * sn + py * cs, 0xFFFFFFFF};
        }
        const MQuadBatch batch{texture, 0, 1, &quad};
        display().onPreLoop();
        win().clearTexture(win().captureTexture(), 0xFF204060);
        M2DCameraRoot root;
        root.add(new BatchTask(batch));
        win().drawTaskToTarget(&root, nullptr, false, 0);
        return win().device()->readSurface(win().device()->backBuffer(), {0, 0, kScreenW, kScreenH});
    };
    for (int32_t filter : {0, 1}) {
        for (MRawTex* t : {&buffered, &locked}) t->getTexture()->minFilter = t->getTexture()->magFilter = filter;
        for (const Case& c : cases) {
            const auto expected = draw(buffered.getTexture(), c);
            EXPECT_NE(std::count(expected.begin(), expected.end(), expected[0]), ptrdiff_t(expected.size()))
                << c.what << ": nothing drawn";
            EXPECT_EQ(draw(locked.getTexture(), c), expected) << c.what << ", filter " << filter;
        }
    }
    const Case& turned = cases[3];
    const auto before = draw(locked.getTexture(), turned);
    ASSERT_TRUE(win().resetDevice());
    EXPECT_EQ(draw(locked.getTexture(), turned), before);
}

}  // namespace

namespace {

constexpr uint32_t kAround = 0xFF204060;

uint32_t screenAt(const std::vector<uint32_t>& screen, float x, float y) {
    return screen[size_t(y) * kScreenW + size_t(x)];
}

// Where the centre of texel (tx, ty) lands on the 672 x 864 screen when the
// picture, centred, is k screen pixels a texel along x and y and turned.
struct Landing {
    float x, y;
};
Landing landing(int tx, int ty, float kx, float ky, MScreenRotation turn) {
    const float dx = float(tx) + 0.5f - kVirtualW / 2.0f, dy = float(ty) + 0.5f - kVirtualH / 2.0f;
    const float cx = kScreenW / 2.0f, cy = kScreenH / 2.0f;
    switch (turn) {
    case MScreenRotation::Left: return {cx + kx * dy, cy - ky * dx};
    case MScreenRotation::Right: return {cx - kx * dy, cy + ky * dx};
    default: return {cx + kx * dx, cy + ky * dy};
    }
}

bool onScreen(Landing p) { return p.x >= 0 && p.y >= 0 && p.x < kScreenW && p.y < kScreenH; }

TEST_F(VirtualScreenGlTest, TheDefaultOutputKeepsEveryPixel) {
    view_->setOutput(MScreenOutput{});
    EXPECT_EQ(drawFrame(kAround), expectedScaledPicture());
}

// The picture's corners and a known texel land where the size and the turn
// put them; the output round a smaller picture keeps the screen's own
// picture, and one asked larger than the screen is held to the screen's
// size, never cut.
TEST_F(VirtualScreenGlTest, TheOutputSizesAndTurnsThePictureAboutTheScreensCentre) {
    // Turned, the 864 x 672 picture at three times fits the 672 x 864
    // screen at 672 / 864 of its size.
    const float turnedFit = 3.0f * 672.0f / 864.0f;
    struct Case {
        const char* what;
        MScreenOutput output;
        float kx, ky;
    };
    const Case cases[] = {
        {"half as wide", {0.5f, 1.0f, MScreenRotation::None, false, false}, 1.5f, 3.0f},
        {"shorter", {1.0f, 0.75f, MScreenRotation::None, false, false}, 3.0f, 2.25f},
        {"larger than the screen: held to it", {1.75f, 1.75f, MScreenRotation::None, false, false}, 3.0f, 3.0f},
        {"turned left", {1.0f, 1.0f, MScreenRotation::Left, false, false}, turnedFit, turnedFit},
        {"turned right", {1.0f, 1.0f, MScreenRotation::Right, false, false}, turnedFit, turnedFit},
        {"turned left, half as tall", {1.0f, 0.5f, MScreenRotation::Left, false, false}, turnedFit, turnedFit / 2},
    };
    const int texels[][2] = {{0, 0}, {kVirtualW - 1, 0}, {0, kVirtualH - 1}, {kVirtualW - 1, kVirtualH - 1}, {57, 201}};
    for (const Case& c : cases) {
        view_->setOutput(c.output);
        const auto screen = drawFrame(kAround);
        int landed = 0;
        for (const auto& t : texels) {
            const Landing p = landing(t[0], t[1], c.kx, c.ky, c.output.rotation);
            if (!onScreen(p)) continue;
            ++landed;
            EXPECT_EQ(screenAt(screen, p.x, p.y), patternAt(t[0], t[1])) << c.what << ": texel " << t[0] << "," << t[1];
        }
        EXPECT_EQ(landed, 5) << c.what;
        // Half a texel beyond the top-left corner texel, outward.
        const Landing outside = landing(-1, -1, c.kx, c.ky, c.output.rotation);
        if (onScreen(outside)) {
            EXPECT_EQ(screenAt(screen, outside.x, outside.y), kAround) << c.what;
        }
    }
    view_->setOutput(MScreenOutput{});
}

// Linear sampling at three pixels a texel: a pixel on a texel's centre is
// that texel, the one beyond it a mix of it and its neighbour.
TEST_F(VirtualScreenGlTest, TheFilterSamplesThePictureSmoothly) {
    MScreenOutput output;
    output.filter = true;
    view_->setOutput(output);
    const auto screen = drawFrame(kAround);
    view_->setOutput(MScreenOutput{});
    const int tx = 40, ty = 60;
    EXPECT_EQ(screenAt(screen, 3 * tx + 1, 3 * ty + 1), patternAt(tx, ty));
    // Two thirds of texel 40 and one third of texel 41, in red (7 a texel).
    const uint32_t mixed = screenAt(screen, 3 * tx + 2, 3 * ty + 1);
    const int red = int(mixed >> 16 & 0xFF), left = int(patternAt(tx, ty) >> 16 & 0xFF);
    EXPECT_NEAR(red, left + 7 / 3.0, 1.0);
    EXPECT_NE(screen, expectedScaledPicture());
}

// Odd rows of the screen under the picture are darkened by a fixed amount,
// even rows and what lies beside the picture are not.
TEST_F(VirtualScreenGlTest, ScanLinesDarkenEveryOtherRowOfThePicture) {
    MScreenOutput output;
    output.scaleX = 0.5f;
    output.scanLines = true;
    view_->setOutput(output);
    const auto lined = drawFrame(kAround);
    output.scanLines = false;
    view_->setOutput(output);
    const auto plain = drawFrame(kAround);
    view_->setOutput(MScreenOutput{});
    int darkened = 0;
    for (int y = 0; y < kScreenH; ++y) {
        for (int x : {100, 200, 336, 500, 600}) {
            const uint32_t a = lined[size_t(y) * kScreenW + size_t(x)], b = plain[size_t(y) * kScreenW + size_t(x)];
            const bool inPicture = x >= 168 && x < 504;
            if (y % 2 == 0 || !inPicture) {
                ASSERT_EQ(a, b) << x << "," << y;
                continue;
            }
            for (int shift : {0, 8, 16}) {
                const int darker = int(a >> shift & 0xFF), was = int(b >> shift & 0xFF);
                ASSERT_NEAR(darker, was * (255 - 0x60) / 255.0, 1.0) << x << "," << y;
            }
            ++darkened;
        }
    }
    EXPECT_EQ(darkened, 3 * kScreenH / 2);
}

}  // namespace
