// Where the game's draws land in a 1920 x 1080 window on the OpenGL device:
// the root task's draw-layer tree, a sprite drawn at the playfield's (0, 0)
// and one at the window's (960, 540), read back from the back buffer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/base/win_app_settings.h"
#include "engine/data/psb_object.h"
#include "engine/render/camera_2d.h"
#include "engine/render/display.h"
#include "engine/render/raw_tex.h"
#include "engine/render/texture_upload.h"
#include "engine/render/win_d3d_win.h"
#include "game/pool/backdrop_layer.h"
#include "engine/task/looper.h"
#include "game/flow/game_main.h"
#include "game/system/game_task.h"
#include "game/pool/obj_work.h"
#include "game/pool/psb_cache.h"
#include "game/pool/sprite_draw_task.h"
#include "game/pool/sprite_sheet.h"
#include "game/records/paths.h"
#include "game/records/ranking_file.h"
#include "game/records/settings_file.h"
#include "game/system/screen_output.h"
#include "platform/device/gl/gl_device_factory.h"
#include "tests/game/working_folder.h"

namespace {

constexpr int kPictureWidth = 1920;
constexpr int kPictureHeight = 1080;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

class PicturePlacementTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        MWinAppSettings& s = winAppSettings();
        s = MWinAppSettings{};
        s.windowWidth = s.clientWidth = s.screenWidth = kPictureWidth;
        s.windowHeight = s.clientHeight = s.screenHeight = kPictureHeight;
        s.d3dPureDevice = true;
        window_ = SDL_CreateWindow("picture", 0, 0, kPictureWidth, kPictureHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        static platform::gl::GlDeviceFactory factory;
        looper_ = new MLooper;
        display_ = new MDisplay(factory, window_);
        ASSERT_NE(display_->d3dWin()->device(), nullptr);
        display_->setSafeScreenRatio(1.0f, 1.0f);
    }

    void SetUp() override {
        std::filesystem::create_directories(folder.path("root"));
        setAppRootFolder(folder.path("root"));
        setResourceFolders({folder.path("game") + "/"});
    }
    void TearDown() override {
        SDL2_wheel_TextureRelease(0);
        OBJworkFree(gameMainOwner);
        gameMainOwner = nullptr;
        delete GameTask::getInstance();
        for (auto& [key, document] : psbCache()) delete document;
        psbCache().clear();
        rankingTables().all.reset();
        rankingTables().today.reset();
        setResourceFolders({});
    }

    // A white 4 x 4 sheet in slot 0.
    static MRawTex* whiteSheet() {
        auto* sheet = new MRawTex(4, 4);
        for (int y = 0; y < sheet->getBufferHeight(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(sheet->getPixels() + y * sheet->getPitch());
            for (int x = 0; x < sheet->getBufferWidth(); ++x) row[x] = kWhite;
        }
        MTextureImageDesc desc(32, sheet->getBufferWidth(), sheet->getBufferHeight(), 1, 1);
        desc.pixels = sheet->getPixels();
        uploadTexturePixels(*display_->d3dWin()->device(), sheet->getTexture()->texture, desc);
        SDL2_wheel_TextureSet(0, sheet);
        return sheet;
    }

    // One frame of the root task's tree, as the application driver draws it.
    static void drawScreen(GameTask& task) {
        display_->onPreLoop();
        window().drawTaskToTarget(&task.getParallelSet(), nullptr, true, kBlack);
    }
    static std::vector<uint32_t> drawFrame(GameTask& task) {
        drawScreen(task);
        platform::Device& device = *window().device();
        return device.readSurface(device.backBuffer(), {0, 0, kPictureWidth, kPictureHeight});
    }
    static MWinD3DWin& window() { return *display_->d3dWin(); }

    WorkingFolder folder;

private:
    static inline SDL_Window* window_ = nullptr;
    static inline MLooper* looper_ = nullptr;
    static inline MDisplay* display_ = nullptr;
};

uint32_t pictureAt(const std::vector<uint32_t>& picture, int x, int y) {
    return picture[size_t(y) * kPictureWidth + size_t(x)];
}

TEST_F(PicturePlacementTest, ThePlayfieldIsCentredAndWindowLayersStartAtTheTopLeft) {
    const bool placedBefore = SDL2_wheel_ScreenIsBuilt();
    GameTask task;
    task.OBJgameInitDrawObj();
    // The porting layer places the layers once a run, for the first root
    // task: again for this one's when an earlier test's came first.
    if (placedBefore) SDL2_wheel_ScreenInit(kPictureWidth, kPictureHeight, 224, 288);
    // The game main update gives the playfield its x3 scale every frame.
    task.virtualScreenLocator->scaleX = task.virtualScreenScaleX;
    task.virtualScreenLocator->scaleY = task.virtualScreenScaleY;
    MRawTex* sheet = whiteSheet();
    selectSpriteLayer(1);
    SDL2_wheel_TextureDraw(sheet, {0, 0, 4, 4}, {0, 0, 4, 4}, 0, 0.0f);
    selectSpriteLayer(1000);
    SDL2_wheel_TextureDraw(sheet, {0, 0, 4, 4}, {960, 540, 4, 4}, 0, 0.0f);
    const std::vector<uint32_t> picture = drawFrame(task);

    // The 224 x 288 playfield three times over is 672 x 864, centred: its
    // (0, 0) is the window's (624, 108), and 4 of its pixels are 12.
    struct Case {
        int x, y;
        uint32_t colour;
    };
    const Case cases[] = {
        {624, 108, kWhite}, {635, 119, kWhite}, {623, 108, kBlack}, {624, 107, kBlack}, {636, 119, kBlack},
        {635, 120, kBlack}, {960, 540, kWhite}, {963, 543, kWhite}, {959, 540, kBlack}, {960, 539, kBlack},
        {964, 543, kBlack}, {963, 544, kBlack}, {0, 0, kBlack},     {1919, 1079, kBlack},
    };
    for (const Case& c : cases) EXPECT_EQ(pictureAt(picture, c.x, c.y), c.colour) << c.x << "," << c.y;
}

// The display settings, handed to the playfield's view as the game main
// update hands them every frame: the white 4 x 4 sprite at the playfield's
// (0, 0) moves with the picture's top-left corner.
TEST_F(PicturePlacementTest, TheDisplaySettingsPlaceThePlayfield) {
    constexpr uint32_t kLinedWhite = 0xFF9F9F9F;  // white under a scan line
    struct Case {
        const char* what;
        int32_t scaleX, scaleY, rotation, filter, scanLine;
        int x, y;  // a pixel expected to hold the colour
        uint32_t colour;
    };
    // Turned, 1080 / 224 pixels a texel: the picture's top-left corner goes
    // to (265.7, 1080) turned left and to (1654.3, 0) turned right.
    const Case cases[] = {
        {"defaults", 200, 200, 0, 0, 0, 624, 108, kWhite},
        {"defaults", 200, 200, 0, 0, 0, 623, 108, kBlack},
        {"half as wide", 100, 200, 0, 0, 0, 792, 108, kWhite},
        {"half as wide", 100, 200, 0, 0, 0, 797, 119, kWhite},
        {"half as wide", 100, 200, 0, 0, 0, 798, 119, kBlack},
        {"half as wide", 100, 200, 0, 0, 0, 791, 108, kBlack},
        // Too tall for the output: both axes come down by the one factor that
        // fits its height (1080 / 1512), so the picture is 480 x 1080.
        {"taller, both axes brought down", 200, 350, 0, 0, 0, 720, 0, kWhite},
        {"taller, both axes brought down", 200, 350, 0, 0, 0, 727, 14, kWhite},
        {"taller, both axes brought down", 200, 350, 0, 0, 0, 719, 0, kBlack},
        {"taller, both axes brought down", 200, 350, 0, 0, 0, 729, 0, kBlack},
        {"taller, both axes brought down", 200, 350, 0, 0, 0, 720, 15, kBlack},
        {"left", 200, 200, 1, 0, 0, 267, 1078, kWhite},
        {"left", 200, 200, 1, 0, 0, 284, 1062, kWhite},
        {"left", 200, 200, 1, 0, 0, 264, 1078, kBlack},
        {"left", 200, 200, 1, 0, 0, 267, 1059, kBlack},
        {"right", 200, 200, 2, 0, 0, 1652, 1, kWhite},
        {"right", 200, 200, 2, 0, 0, 1636, 18, kWhite},
        {"right", 200, 200, 2, 0, 0, 1655, 1, kBlack},
        {"right", 200, 200, 2, 0, 0, 1652, 20, kBlack},
        {"scan lines, an even row", 200, 200, 0, 0, 1, 624, 108, kWhite},
        {"scan lines, an odd row", 200, 200, 0, 0, 1, 624, 109, kLinedWhite},
        {"filtered, inside", 200, 200, 0, 1, 0, 630, 113, kWhite},
        // A third of the white texel and two of the clear one, whose alpha
        // weighs the mix again as it is blended: a ninth of white.
        {"filtered, past the edge", 200, 200, 0, 1, 0, 636, 113, 0xFF1C1C1C},
    };
    GameTask task;
    task.OBJgameInitDrawObj();
    // The porting layer places the layers once a run: again for this task's.
    SDL2_wheel_ScreenInit(kPictureWidth, kPictureHeight, 224, 288);
    task.virtualScreenLocator->scaleX = task.virtualScreenScaleX;
    task.virtualScreenLocator->scaleY = task.virtualScreenScaleY;
    MRawTex* sheet = whiteSheet();
    const GameSettings kept = gameSettings;
    for (const Case& c : cases) {
        gameSettings.DISP_SCALE_X = c.scaleX;
        gameSettings.DISP_SCALE_Y = c.scaleY;
        gameSettings.DISP_ROTATION = c.rotation;
        gameSettings.DISP_FILTER = c.filter;
        gameSettings.DISP_SCANLINE = c.scanLine;
        applyScreenOutput(task);
        // As the root task's frame step starts each frame.
        for (SpriteDrawTask* layer : task.spriteLayers) layer->clearCount();
        selectSpriteLayer(1);
        SDL2_wheel_TextureDraw(sheet, {0, 0, 4, 4}, {0, 0, 4, 4}, 0, 0.0f);
        const std::vector<uint32_t> picture = drawFrame(task);
        const uint32_t got = pictureAt(picture, c.x, c.y);
        if (c.filter) {
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(int(got >> shift & 0xFF), int(c.colour >> shift & 0xFF), 2) << c.what;
        } else {
            EXPECT_EQ(got, c.colour) << c.what << " at " << c.x << "," << c.y;
        }
    }
    gameSettings = kept;
}

// What is drawn in window pixels (layers 1000 and up) turns with the picture
// about the output's centre, made the largest that fits the output whole
// (1080 / 1920 of its size); unturned it stays exactly where it is drawn. A
// white 4 x 4 sprite 100 pixels right of the centre.
TEST_F(PicturePlacementTest, WindowLayersTurnWithThePicture) {
    struct Case {
        const char* what;
        int32_t rotation;
        int x, y;
        uint32_t colour;
    };
    const Case cases[] = {
        {"unturned", 0, 1060, 540, kWhite}, {"unturned", 0, 1063, 543, kWhite}, {"unturned", 0, 1064, 543, kBlack},
        {"unturned", 0, 1063, 544, kBlack}, {"left", 1, 960, 482, kWhite},    {"left", 1, 961, 483, kWhite},
        {"left", 1, 960, 484, kBlack},      {"left", 1, 963, 482, kBlack},    {"left", 1, 1060, 540, kBlack},
        {"right", 2, 958, 596, kWhite},     {"right", 2, 959, 597, kWhite},   {"right", 2, 960, 597, kBlack},
        {"right", 2, 957, 596, kBlack},     {"right", 2, 1060, 540, kBlack},
    };
    GameTask task;
    task.OBJgameInitDrawObj();
    SDL2_wheel_ScreenInit(kPictureWidth, kPictureHeight, 224, 288);
    MRawTex* sheet = whiteSheet();
    const GameSettings kept = gameSettings;
    for (const Case& c : cases) {
        gameSettings.DISP_ROTATION = c.rotation;
        applyScreenOutput(task);
        for (SpriteDrawTask* layer : task.spriteLayers) layer->clearCount();
        selectSpriteLayer(1000);
        SDL2_wheel_TextureDraw(sheet, {0, 0, 4, 4}, {1060, 540, 4, 4}, 0, 0.0f);
        const std::vector<uint32_t> picture = drawFrame(task);
        EXPECT_EQ(pictureAt(picture, c.x, c.y), c.colour) << c.what << " at " << c.x << "," << c.y;
    }
    gameSettings = kept;
}

// Layer 0 draws its picture into a texture only when what it draws changes
// (its sprites, a sheet gone and loaded again) and copies it onto the screen
// otherwise; every frame reads as if drawn.
TEST_F(PicturePlacementTest, TheBackdropIsRedrawnOnlyWhenItChanges) {
    GameTask task;
    task.OBJgameInitDrawObj();
    // The porting layer places the layers once a run: again for this task's.
    SDL2_wheel_ScreenInit(kPictureWidth, kPictureHeight, 224, 288);
    ASSERT_NE(task.backdropLayer, nullptr);
    ASSERT_EQ(task.layers[0], task.backdropLayer);
    struct Case {
        const char* what;
        int x;  // of the backdrop's sprite; -1: none drawn
        bool reloadSheet;
        int32_t pictureDraws;
    };
    const Case cases[] = {
        {"first frame", 100, false, 1}, {"unchanged", 100, false, 1}, {"still unchanged", 100, false, 1},
        {"moved", 200, false, 2},       {"sheet reloaded", 200, true, 3}, {"nothing drawn", -1, false, 3},
        {"drawn again", 100, false, 4},
    };
    MRawTex* sheet = whiteSheet();
    for (const Case& c : cases) {
        if (c.reloadSheet) {
            SDL2_wheel_TextureRelease(0);
            sheet = whiteSheet();
        }
        if (c.x >= 0) {
            selectSpriteLayer(0);
            SDL2_wheel_TextureDraw(sheet, {0, 0, 4, 4}, {float(c.x), 100, 4, 4}, 0, 0.0f);
        }
        const std::vector<uint32_t> picture = drawFrame(task);
        EXPECT_EQ(task.backdropLayer->pictureDraws(), c.pictureDraws) << c.what;
        for (int x : {100, 200}) {
            const uint32_t expected = x == c.x ? kWhite : kBlack;
            EXPECT_EQ(pictureAt(picture, x, 100), expected) << c.what << " at " << x;
            EXPECT_EQ(pictureAt(picture, x + 3, 103), expected) << c.what << " at " << x;
            EXPECT_EQ(pictureAt(picture, x + 4, 103), kBlack) << c.what << " at " << x;
        }
    }
}

// A resize, or full screen and back, resets the device, which leaves every
// render-target texture empty: the kept backdrop is drawn again at the next
// frame, and the screen (read before it is fitted to the window) shows it.
TEST_F(PicturePlacementTest, TheBackdropSurvivesEveryResizeAndDeviceReset) {
    GameTask task;
    task.OBJgameInitDrawObj();
    SDL2_wheel_ScreenInit(kPictureWidth, kPictureHeight, 224, 288);
    MWinD3DWin& win = window();
    struct Case {
        const char* what;
        int width, height;  // the window's new client size; 0: the device is reset as it is
    };
    const Case cases[] = {
        {"smaller", 1600, 900}, {"back", 1920, 1080}, {"taller", 1080, 1920}, {"back again", 1920, 1080},
        {"full screen and back", 0, 0},
    };
    MRawTex* sheet = whiteSheet();
    for (const Case& c : cases) {
        selectSpriteLayer(0);
        SDL2_wheel_TextureDraw(sheet, {0, 0, 4, 4}, {100, 100, 4, 4}, 0, 0.0f);
        drawScreen(task);
        if (c.width != 0) {
            win.setScreenSize(c.width, c.height);
        } else {
            ASSERT_TRUE(win.resetDevice());
        }
        for (int frame = 0; frame < 2; ++frame) {
            selectSpriteLayer(0);
            SDL2_wheel_TextureDraw(sheet, {0, 0, 4, 4}, {100, 100, 4, 4}, 0, 0.0f);
            drawScreen(task);
            const std::vector<uint32_t> screen =
                win.device()->readSurface(win.captureTexture()->surface, {0, 0, kPictureWidth, kPictureHeight});
            EXPECT_EQ(pictureAt(screen, 100, 100), kWhite) << c.what << ", frame " << frame;
            EXPECT_EQ(pictureAt(screen, 103, 103), kWhite) << c.what << ", frame " << frame;
            EXPECT_EQ(pictureAt(screen, 104, 103), kBlack) << c.what << ", frame " << frame;
        }
    }
    EXPECT_EQ(task.backdropLayer->pictureDraws(), 1 + int32_t(std::size(cases)));
}

}  // namespace
