// The root task's boot step on the recording display: the game's objects
// find the built-in sprite-frame table installed once it has run. The game's
// initialisation writes its files into a working folder of the test's own.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/psb_object.h"
#include "engine/render/raw_tex.h"
#include "engine/render/virtual_screen_driver.h"
#include "game/base/app_switches.h"
#include "game/flow/game_main.h"
#include "game/system/game_main_resources.h"
#include "game/system/game_task.h"
#include "game/pool/obj_work.h"
#include "game/pool/psb_cache.h"
#include "game/pool/sprite_sheet.h"
#include "game/pool/sprite_frame_table.h"
#include "game/pool/sprite_frames.h"
#include "game/records/paths.h"
#include "game/records/ranking_file.h"
#include "tests/engine/ui/recording_display_fixture.h"
#include "tests/game/core/png_fixture.h"
#include "tests/game/working_folder.h"

namespace {

class GameTaskBootTest : public RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        // The switches outlive a test: tool mode boots straight into the
        // operator menu, whose frames draw the sheets still loading ahead.
        toolMode = arcadeMode = false;
        std::filesystem::create_directories(folder.path("root"));
        setAppRootFolder(folder.path("root"));
        setResourceFolders({folder.path("game") + "/"});
    }
    void TearDown() override {
        for (const StartupSheet& sheet : kStartupSheets) SDL2_wheel_TextureRelease(sheet.slot);
        OBJsetFrameTable({});
        OBJworkFree(gameMainOwner);
        gameMainOwner = nullptr;
        delete GameTask::getInstance();
        for (auto& [key, document] : psbCache()) delete document;
        psbCache().clear();
        rankingTables().all.reset();
        rankingTables().today.reset();
        setResourceFolders({});
        RecordingDisplayTest::TearDown();
    }

    WorkingFolder folder;
};

TEST_F(GameTaskBootTest, TheBootStepInstallsTheBuiltInSpriteFrameTable) {
    OBJsetFrameTable({});
    GameTask task;
    task.OBJgameInitDrawObj();
    EXPECT_EQ(task.currentStep(), &GameTask::stepLoadResource);
    ASSERT_EQ(OBJframeTable().size(), size_t(kSpriteFrameRows));
    EXPECT_EQ(OBJframeTable().data(), spriteFrameTable);
    // The fade's square and a firing point, as the objects read them.
    EXPECT_EQ(OBJgetFrameRect(2687).w, 34);
    EXPECT_EQ(OBJgetFrameRect(2687).h, 34);
    EXPECT_EQ(OBJgetFrameInfo(5731).pivotX, 0.0f);
    EXPECT_EQ(OBJgetFrameInfo(5731).pivotY, 13.0f);
}

// The sheets are in after the boot step; the frame steps that follow warm
// their draw states two a frame into the virtual screen, then draw nothing.
TEST_F(GameTaskBootTest, TheFrameStepWarmsTheSheetsDrawStatesThenStops) {
    GameTask task;
    task.OBJgameInitDrawObj();
    SDL2_wheel_TextureSet(3, new MRawTex(64, 64));
    task.stepLoadResource();
    device->clearRecord();
    task.stepMain();
    const auto draws = device->draws();
    ASSERT_EQ(draws.size(), size_t(kDrawStatesWarmedPerFrame));
    for (const auto& draw : draws) {
        EXPECT_EQ(draw.target, task.virtualScreenDriver->getTarget()->surface);
        EXPECT_EQ(draw.textures[0], SDL2_wheel_TextureGet(3)->getTexture()->texture);
    }
    task.stepMain();
    task.stepMain();
    EXPECT_EQ(device->draws().size(), draws.size());
    SDL2_wheel_TextureRelease(3);
}

int startupSheetsIn(bool firstFrames) {
    int in = 0;
    for (const StartupSheet& sheet : kStartupSheets) {
        if (sheet.firstFrames == firstFrames && SDL2_wheel_TextureIfLoaded(sheet.slot)) ++in;
    }
    return in;
}

// The frames the boot scene starts with draw the backdrop and the network
// icons: their sheets are in before the first frame; the others are made a
// frame step at a time, none of them waited for by a frame's draws (which
// would make it and those before it at once).
TEST_F(GameTaskBootTest, TheFirstFramesSheetsAreInAtOnceAndTheOthersComeInAFrameStepAtATime) {
    for (const StartupSheet& sheet : kStartupSheets) {
        const std::vector<uint8_t> png = makePng(16, 16, PNG_COLOR_TYPE_RGBA);
        folder.dir().write(std::string("game/") + sheet.path, std::string(png.begin(), png.end()));
    }
    const int firstFrames = int(std::count_if(kStartupSheets.begin(), kStartupSheets.end(),
                                              [](const StartupSheet& sheet) { return sheet.firstFrames; }));
    const int ahead = int(kStartupSheets.size()) - firstFrames;
    ASSERT_GT(ahead, 0);
    GameTask task;
    task.OBJgameInitDrawObj();
    EXPECT_EQ(startupSheetsIn(true), firstFrames);
    EXPECT_EQ(startupSheetsIn(false), 0);
    EXPECT_TRUE(SDL2_wheel_TextureLoadingAhead());
    task.stepLoadResource();
    int frames = 0;
    for (; SDL2_wheel_TextureLoadingAhead() && frames < 5000; ++frames) {
        const int before = startupSheetsIn(false);
        task.stepMain();
        ASSERT_LE(startupSheetsIn(false), before + 1) << frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(frames, ahead);
    EXPECT_EQ(startupSheetsIn(false), ahead);
    EXPECT_EQ(startupSheetsIn(true), firstFrames);
}

}  // namespace
