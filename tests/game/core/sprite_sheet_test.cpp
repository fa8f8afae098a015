// Sprite sheets on the recording display: PNG files become power-of-two
// textures with the image at the top left, a missing file leaves the slot
// empty and a cut one stops the game, and the sprite quad's corners, flips
// and colour.
#include "game/pool/sprite_sheet.h"

#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/camera_2d.h"
#include "engine/render/raw_tex.h"
#include "engine/render/win_d3d_win.h"
#include "game/records/paths.h"
#include "tests/engine/ui/recording_display_fixture.h"
#include "tests/game/core/png_fixture.h"
#include "tests/game/core/sprite_target_recorder.h"
#include "tests/game/working_folder.h"
#include "tests/support/as_nobody.h"

namespace {

namespace fs = std::filesystem;

class SpriteSheetTest : public RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        setResourceFolders({folder.str() + "/"});
    }
    void TearDown() override {
        for (int slot = 0; slot < kSpriteSheetSlots; ++slot) SDL2_wheel_TextureRelease(slot);
        setResourceFolders({});
        RecordingDisplayTest::TearDown();
    }
    void writePng(const std::string& name, const std::vector<uint8_t>& png) {
        folder.write(name, std::string(png.begin(), png.end()));
    }
    // A power-of-two texture with the fixture's image at its top left (an
    // RGB image opaque), the rest zero, and no pixels kept beside it.
    void expectFixtureSheet(MRawTex* sheet, uint32_t width, uint32_t height, bool rgb) {
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(sheet->getTexture(), nullptr);
        EXPECT_EQ(sheet->getTexture()->width, roundUpToPowerOfTwo(int32_t(width)));
        EXPECT_EQ(sheet->getTexture()->height, roundUpToPowerOfTwo(int32_t(height)));
        EXPECT_EQ(sheet->getSize().width, float(width));
        EXPECT_EQ(sheet->getSize().height, float(height));
        EXPECT_EQ(sheet->getPixels(), nullptr);  // the texture holds the only copy
        EXPECT_EQ(sheet->getBufferSize(), 0u);
        platform::LockedRect locked;
        ASSERT_TRUE(device->lockTexture(sheet->getTexture()->texture, 0, nullptr, false, locked));
        for (uint32_t y = 0; y < uint32_t(sheet->getTexture()->height); ++y) {
            for (uint32_t x = 0; x < uint32_t(sheet->getTexture()->width); ++x) {
                const uint8_t* p = locked.bits + y * locked.pitch + x * 4;
                const uint32_t bgra = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
                uint32_t expected = 0;
                if (x < width && y < height) {
                    const uint32_t rgba = fixturePixel(x, y);
                    expected = (rgba >> 8 & 0xFF) << 24 | (rgba >> 16 & 0xFF) << 16 | (rgba >> 24) << 8 | (rgb ? 0xFF : rgba & 0xFF);
                }
                ASSERT_EQ(bgra, expected) << x << "," << y;
            }
        }
        device->unlockTexture(sheet->getTexture()->texture, 0);
    }

    WorkingFolder working;
    const TempDir& folder = working.dir();
    SpriteTargetRecorder recorder;
};

TEST_F(SpriteSheetTest, A100By60ImageBecomesA128By64TextureWithTheImageTopLeft) {
    writePng("sheet.png", makePng(100, 60, PNG_COLOR_TYPE_RGB));
    SDL2_wheel_TextureLoad(5, "sheet.png");
    expectFixtureSheet(SDL2_wheel_TextureGet(5), 100, 60, true);
    EXPECT_TRUE(working.logLines().empty());
}

// The slot stays empty until the main thread makes the sheet; a look-up
// waits for it.
TEST_F(SpriteSheetTest, ASheetLoadedAheadIsMadeAtItsFirstLookUpAsALoadedOneIs) {
    writePng("sheet.png", makePng(100, 60, PNG_COLOR_TYPE_RGB));
    SDL2_wheel_TextureLoadAhead(5, "sheet.png");
    EXPECT_TRUE(SDL2_wheel_TextureLoadingAhead());
    EXPECT_EQ(SDL2_wheel_TextureIfLoaded(5), nullptr);
    expectFixtureSheet(SDL2_wheel_TextureGet(5), 100, 60, true);
    EXPECT_EQ(SDL2_wheel_TextureIfLoaded(5), SDL2_wheel_TextureGet(5));
    EXPECT_FALSE(SDL2_wheel_TextureLoadingAhead());
    EXPECT_EQ(SDL2_wheel_TextureTakeLoaded(), -1);
    EXPECT_TRUE(working.logLines().empty());
}

TEST_F(SpriteSheetTest, TheSheetsLoadedAheadAreTakenInTheirOrderOneACall) {
    const std::pair<int, uint32_t> loads[] = {{10, 40}, {6, 8}, {12, 20}};
    for (const auto& [slot, side] : loads) {
        const std::string name = "sheet" + std::to_string(slot) + ".png";
        writePng(name, makePng(side, side, PNG_COLOR_TYPE_RGBA));
        SDL2_wheel_TextureLoadAhead(slot, name.c_str());
    }
    std::vector<int> taken;
    for (int tries = 0; taken.size() < std::size(loads) && tries < 5000; ++tries) {
        const int slot = SDL2_wheel_TextureTakeLoaded();
        if (slot >= 0) {
            taken.push_back(slot);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_EQ(taken, (std::vector<int>{10, 6, 12}));
    EXPECT_FALSE(SDL2_wheel_TextureLoadingAhead());
    EXPECT_EQ(SDL2_wheel_TextureTakeLoaded(), -1);
    for (const auto& [slot, side] : loads) expectFixtureSheet(SDL2_wheel_TextureIfLoaded(slot), side, side, false);
}

// What a slot holds once its load ahead has had every chance to come in.
MRawTex* settledSheet(int slot) {
    for (int i = 0; i < 50; ++i) {
        SDL2_wheel_TextureTakeLoaded();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return SDL2_wheel_TextureIfLoaded(slot);
}

TEST_F(SpriteSheetTest, ALoadAheadIsForgottenWhenItsSlotIsReleasedOrFilledAgain) {
    writePng("big.png", makePng(64, 64, PNG_COLOR_TYPE_RGBA));
    writePng("small.png", makePng(8, 8, PNG_COLOR_TYPE_RGBA));
    const int texturesBefore = device->liveTextures();
    struct Case {
        const char* what;
        void (*after)(int slot);
        float width;  // of the slot's sheet in the end; 0 for none
    };
    const Case cases[] = {
        {"released", [](int slot) { SDL2_wheel_TextureRelease(slot); }, 0.0f},
        {"loaded", [](int slot) { SDL2_wheel_TextureLoad(slot, "small.png"); }, 8.0f},
        {"set", [](int slot) { SDL2_wheel_TextureSet(slot, new MRawTex(4, 4)); }, 4.0f},
        {"loaded ahead", [](int slot) { SDL2_wheel_TextureLoadAhead(slot, "small.png"); }, 8.0f},
    };
    for (const Case& c : cases) {
        SDL2_wheel_TextureLoadAhead(7, "big.png");
        c.after(7);
        MRawTex* sheet = settledSheet(7);
        EXPECT_FALSE(SDL2_wheel_TextureLoadingAhead()) << c.what;
        EXPECT_EQ(sheet ? sheet->getSize().width : 0.0f, c.width) << c.what;
        SDL2_wheel_TextureRelease(7);
        EXPECT_EQ(device->liveTextures(), texturesBefore) << c.what;
    }
    EXPECT_TRUE(working.logLines().empty());
}

TEST_F(SpriteSheetTest, AMissingFileIsSaidAtOnceAndLeavesNothingLoadingAhead) {
    SDL2_wheel_TextureLoadAhead(7, "missing.png");
    EXPECT_FALSE(SDL2_wheel_TextureLoadingAhead());
    EXPECT_EQ(SDL2_wheel_TextureGet(7), nullptr);
    EXPECT_EQ(working.logLines(),
              std::vector<std::string>{"SDL2_wheel_FileGetSize Not Find File = " + folder.str() + "/missing.png"});
}

// A sheet file cut short, or one the decoder refuses, stops the game with one
// line naming it and how to make the resource folder again, as any resource
// file does, whether it is loaded at once or ahead (looked up, or taken by
// the frame step): played on, its sprites would be invisible.
TEST_F(SpriteSheetTest, ASheetThatCannotBeDecodedStopsTheGameWithItsLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the sheet loader's thread
    auto cut = makePng(64, 64, PNG_COLOR_TYPE_RGBA);
    cut.resize(cut.size() / 2);
    writePng("cut.png", cut);
    writePng("palette.png", makePng(8, 8, PNG_COLOR_TYPE_PALETTE));
    struct Case {
        const char* what;
        const char* name;
        void (*load)(const char* name);
    };
    const Case cases[] = {
        {"loaded", "cut.png", [](const char* name) { SDL2_wheel_TextureLoad(7, name); }},
        {"a palette image loaded", "palette.png", [](const char* name) { SDL2_wheel_TextureLoad(7, name); }},
        {"loaded ahead, looked up", "cut.png",
         [](const char* name) {
             SDL2_wheel_TextureLoadAhead(7, name);
             SDL2_wheel_TextureGet(7);
         }},
        {"loaded ahead, taken by the frames", "cut.png",
         [](const char* name) {
             SDL2_wheel_TextureLoadAhead(7, name);
             while (SDL2_wheel_TextureLoadingAhead()) {
                 SDL2_wheel_TextureTakeLoaded();
                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string line = std::string("^The resource file /.*/") + c.name +
                                 " can't be read whole\\. Build it with: cmake --build <build folder> --target "
                                 "halvir_content \\(scripts/run does this\\)\\.\n$";
        EXPECT_EXIT(c.load(c.name), testing::ExitedWithCode(1), line);
    }
}

// A sheet file there that can't be opened or read (a folder in its place; one
// its owner alone may read, for nobody) stops the game with its line and the
// reason, loaded at once or ahead: ahead, at the ask, or by the loader when
// the ask could still open it (taken at the slot's look-up).
TEST_F(SpriteSheetTest, ASheetThatCannotBeReadStopsTheGameWithItsReason) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the sheet loader's thread
    fs::permissions(folder.str(), fs::perms::all);  // nobody writes "Log.txt" here too
    fs::create_directories(folder / "folder.png");
    const std::string isAFolder = "^The resource file /.*/folder\\.png can't be read \\(Is a directory\\)\\.\n$";
    EXPECT_EXIT(SDL2_wheel_TextureLoad(7, "folder.png"), testing::ExitedWithCode(1), isAFolder);
    EXPECT_EXIT(SDL2_wheel_TextureLoadAhead(7, "folder.png"), testing::ExitedWithCode(1), isAFolder);
    if (geteuid() != 0) GTEST_SKIP() << "unreadable is made for another user, which only root can become";
    writePng("before.png", makePng(8, 8, PNG_COLOR_TYPE_RGBA));
    writePng("locked.png", makePng(8, 8, PNG_COLOR_TYPE_RGBA));
    fs::permissions(folder / "locked.png", fs::perms::owner_read);
    struct Case {
        const char* what;
        void (*load)();
    };
    const Case cases[] = {
        {"loaded",
         [] {
             becomeNobody();
             SDL2_wheel_TextureLoad(7, "locked.png");
         }},
        {"loaded ahead",
         [] {
             becomeNobody();
             SDL2_wheel_TextureLoadAhead(7, "locked.png");
         }},
        // The loader reads a sheet once the one before it is taken.
        {"loaded ahead, met by the loader",
         [] {
             SDL2_wheel_TextureLoadAhead(6, "before.png");
             SDL2_wheel_TextureLoadAhead(7, "locked.png");
             becomeNobody();
             SDL2_wheel_TextureGet(7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(c.load(), testing::ExitedWithCode(1),
                    "^The resource file /.*/locked\\.png can't be read \\(Permission denied\\)\\.\n$");
    }
}

TEST(RawTexTest, OnlyThePaddingIsClearedForTheCaller) {
    for (const auto& [w, h] : {std::pair{3, 5}, std::pair{4, 4}, std::pair{1, 9}, std::pair{17, 2}}) {
        MRawTex sheet(w, h);
        ASSERT_EQ(sheet.getBufferSize(), size_t(sheet.getPitch()) * size_t(sheet.getBufferHeight()));
        const uint8_t* pixels = sheet.getPixels();
        for (int y = 0; y < sheet.getBufferHeight(); ++y) {
            for (int x = y < h ? w : 0; x < sheet.getBufferWidth(); ++x) {
                const uint8_t* p = pixels + size_t(y) * size_t(sheet.getPitch()) + size_t(x) * 4;
                ASSERT_EQ(p[0] | p[1] | p[2] | p[3], 0) << w << "x" << h << " at " << x << "," << y;
            }
        }
        sheet.releasePixels();
        EXPECT_EQ(sheet.getPixels(), nullptr);
        EXPECT_EQ(sheet.getBufferSize(), 0u);
    }
}

TEST_F(SpriteSheetTest, AMissingSheetLeavesTheSlotEmptyAndMakesNoTexture) {
    writePng("good.png", makePng(4, 4, PNG_COLOR_TYPE_RGBA));
    const int texturesBefore = device->liveTextures();
    SDL2_wheel_TextureLoad(7, "good.png");
    MRawTex* old = SDL2_wheel_TextureGet(7);
    ASSERT_NE(old, nullptr);
    working.clearLog();
    SDL2_wheel_TextureLoad(7, "missing.png");
    EXPECT_EQ(SDL2_wheel_TextureGet(7), nullptr);
    EXPECT_EQ(device->liveTextures(), texturesBefore);
    EXPECT_EQ(SpriteTargetRecorder::detached().back(), old);
    EXPECT_EQ(working.logLines(),
              std::vector<std::string>{"SDL2_wheel_FileGetSize Not Find File = " + folder.str() + "/missing.png"});
}

TEST(SpriteQuadTest, CornersFlipsAndTurns) {
    const WheelRect source{8, 16, 4, 2};
    const MQuadBatch::Quad plain = spriteQuad(source, {10.6f, 20.0f, 5, 4}, 0, 0);
    EXPECT_EQ(plain.sourceX, 8);
    EXPECT_EQ(plain.sourceY, 16);
    EXPECT_EQ(plain.sourceWidth, 4);
    EXPECT_EQ(plain.sourceHeight, 2);
    // Centre (13.1, 22) truncated to (13, 22), half size (2.5, 2).
    const float tl[2] = {10.5f, 20}, tr[2] = {15.5f, 20}, br[2] = {15.5f, 24}, bl[2] = {10.5f, 24};
    const float* expected[3][4] = {{tl, tr, br, bl}, {tr, tl, bl, br}, {bl, br, tr, tl}};
    for (int flip = 0; flip < 4; ++flip) {
        const MQuadBatch::Quad q = spriteQuad(source, {10.6f, 20.0f, 5, 4}, flip, 0);
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(q.corners[c].x, expected[flip == 3 ? 0 : flip][c][0]) << flip << " " << c;
            EXPECT_FLOAT_EQ(q.corners[c].y, expected[flip == 3 ? 0 : flip][c][1]) << flip << " " << c;
        }
    }
    // A quarter turn clockwise on screen: the top-left corner goes to the top right.
    const MQuadBatch::Quad turned = spriteQuad(source, {0, 0, 4, 2}, 0, 90.0f);
    EXPECT_NEAR(turned.corners[0].x, 3.0f, 1e-5);
    EXPECT_NEAR(turned.corners[0].y, -1.0f, 1e-5);
}

TEST(SpriteQuadTest, DrawsCarryTheSheetsColourAndModeAndSkipEmptySlots) {
    SpriteTargetRecorder recorder;
    auto* sheet = new MRawTex(16, 16);  // no display: a sheet without a texture is still drawn from
    SDL2_wheel_TextureSet(9, sheet);
    SDL2_wheel_TextureSetColor(sheet, 0x12, 0x34, 0x56);
    sheet->setAlpha(0x80);
    sheet->setDrawMode(3);
    SDL2_wheel_TextureDrawSlot(9, {0, 0, 4, 4}, {0, 0, 4, 4});
    SDL2_wheel_TextureDrawSlot(10, {0, 0, 4, 4}, {0, 0, 4, 4});
    SDL2_wheel_TextureDrawSlot(-1, {0, 0, 4, 4}, {0, 0, 4, 4});
    ASSERT_EQ(recorder.quads().size(), 1u);
    EXPECT_EQ(recorder.quads()[0].sheet, sheet);
    EXPECT_EQ(recorder.quads()[0].mode, 3);
    for (const auto& corner : recorder.quads()[0].quad.corners) EXPECT_EQ(corner.colour, 0x80123456u);
    SDL2_wheel_TextureRelease(9);
    EXPECT_EQ(recorder.detached(), std::vector<MRawTex*>{sheet});
}

}  // namespace

namespace {

M2DCameraLocator* screenLayers() {
    static auto* layers = new M2DCameraLocator[1200];
    return layers;
}

MRawTex* screenView() {
    static auto* view = new MRawTex(224, 288);
    return view;
}

TEST(ScreenInitTest, LayersStandAndPivotAtTheirScreensCentreAndTheSlotsEmpty) {
    static const SpriteTarget target{
        [](int layer) { return &screenLayers()[layer]; }, []() -> MView* { return screenView(); },
        [](int) {}, [](MRawTex*, MDrawMode, const MQuadBatch::Quad&) {}, [](MRawTex*) {},
    };
    setSpriteTarget(&target);
    screenLayers()[500].positionX = 9;
    auto* sheet = new MRawTex(4, 4);
    SDL2_wheel_TextureSet(12, sheet);
    SDL2_wheel_ScreenInit(1920, 1080, 224, 288);
    setSpriteTarget(nullptr);
    delete sheet;  // the slots forget their sheets without deleting them
    struct Case {
        int layer;
        float pivotX, pivotY;
    };
    const Case cases[] = {{0, 960, 540}, {1, 112, 144}, {500, 112, 144}, {998, 112, 144},
                          {999, 960, 540}, {1098, 960, 540}, {1099, 0, 0}, {1199, 0, 0}};
    for (const Case& c : cases) {
        const M2DCameraLocator& locator = screenLayers()[c.layer];
        EXPECT_EQ(locator.pivotX, c.pivotX) << c.layer;
        EXPECT_EQ(locator.pivotY, c.pivotY) << c.layer;
        EXPECT_EQ(locator.positionX, c.pivotX) << c.layer;
        EXPECT_EQ(locator.positionY, c.pivotY) << c.layer;
    }
    EXPECT_EQ(screenView()->getPosition().x, -112.0f);
    EXPECT_EQ(screenView()->getPosition().y, -144.0f);
    EXPECT_EQ(SDL2_wheel_TextureGet(12), nullptr);
    EXPECT_TRUE(SDL2_wheel_ScreenIsBuilt());
}

}  // namespace
