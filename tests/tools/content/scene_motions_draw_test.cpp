// The motion files of boot, the scenes and the stages drawn the way a game
// slot draws them: registered with a motion layer over the recording device (their
// texture uploaded), every label of every object played from its start to
// its end on the layer driver (with what the game sets from outside at its
// most), the layer drawn every frame. Nothing on the
// way may write a trace line, every label shows a picture of the file, the
// labels played once end there and the looping ones go on. A file's texture
// reaches the device in the colours its content names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/debug_trace.h"
#include "engine/motion/motion_layer.h"
#include "engine/motion/motion_layer_driver.h"
#include "engine/motion/motion_layer_node.h"
#include "engine/motion/motion_player.h"
#include "engine/render/psb_texture.h"
#include "engine/render/win_d3d_texture.h"
#include "engine/render/win_d3d_win.h"
#include "tests/engine/data/psb_document.h"
#include "tests/engine/ui/recording_display_fixture.h"
#include "tests/tools/content/scene_motion_files.h"
#include "tests/tools/content/stage_motion_files.h"

namespace {

std::vector<uint8_t> readMotionFile(const std::string& name) {
    std::ifstream in(std::string(HALVIR_RESOURCE_DIR) + "/motion/" + name + ".psb", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SceneMotionDrawTest : public RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        previousSink = setDebugTraceSink([this](std::string_view line) { trace.emplace_back(line); });
    }
    void TearDown() override {
        setDebugTraceSink(previousSink);
        RecordingDisplayTest::TearDown();
    }

    // Plays one label from its start one frame a step until a frame past its
    // end, drawing the layer after each step as the draw phase does.
    void playToTheEnd(MMotionLayer& layer, const std::string& object, const std::string& label) {
        SCOPED_TRACE(object + "/" + label);
        MMotionPlayer player(layer, object);
        player.setTimelineDriver(MMotionLayerDriver::shared());
        player.setShown(true);
        player.setPosition(960.0f, 540.0f);
        player.play(label, kMotionPlayForce);
        ASSERT_TRUE(player.hasMotion());
        // What the game sets from outside (the wave's strength) at its most.
        for (const MMotionParameter& p : player.parameters()) {
            player.setVariable(p.id, std::max(p.rangeBegin, p.rangeEnd));
        }
        const int frames = int(player.lastTime()) + 1;
        bool pictureShown = false;
        bool itemQueued = false;
        for (int frame = 0; frame < frames; ++frame) {
            player.progress(1.0f);
            for (const MMotionLayerNode& node : player.nodes()) {
                pictureShown |= node.drawn && node.type == 0 && node.sourceFound && node.state.opacity > 0;
            }
            itemQueued |= !player.renderList().empty();
            for (MMotionRenderItem* item : player.renderList()) layer.queueRenderItem(item);
            layer.draw(0);
        }
        EXPECT_TRUE(pictureShown);
        EXPECT_TRUE(itemQueued);
        EXPECT_EQ(player.playing(), player.loops());
    }

    DebugTraceSink previousSink;
    std::vector<std::string> trace;
};

TEST_F(SceneMotionDrawTest, EveryLabelPlaysToItsEndWithoutATraceLine) {
    ThrowingPSBFatal fatal;
    std::vector<const char*> names(std::begin(kSceneMotionFiles), std::end(kSceneMotionFiles));
    names.insert(names.end(), std::begin(kStageMotionFiles), std::end(kStageMotionFiles));
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = readMotionFile(name);
        ASSERT_FALSE(bytes.empty()) << "missing";
        const std::unique_ptr<PSBObject> document = loadDocument(bytes);
        device->clearRecord();
        MMotionLayer layer;
        const int32_t id = layer.loadMotion(document.get());
        ASSERT_GE(id, 0);
        // The file's one texture reached the device.
        const std::vector<std::string> calls = device->calls();
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const std::string& c) { return c.rfind("createTexture ", 0) == 0; }),
                  1);
        const PSBValue objects = document->root().get("object");
        std::vector<std::string> objectNames;
        objects.getKeys(objectNames);
        for (const std::string& object : objectNames) {
            std::vector<std::string> labels;
            objects.get(object).get("motion").getKeys(labels);
            for (const std::string& label : labels) playToTheEnd(layer, object, label);
        }
        layer.releaseMotion(id);
        for (const std::string& line : trace) ADD_FAILURE() << line;
        trace.clear();
    }
}

// A text picture of a file and its colour as content/motion names it
// (0xRRGGBB).
struct TextColour {
    const char* file;
    const char* icon;
    uint32_t rgb;
};

class SceneMotionColourTest : public RecordingDisplayTest, public testing::WithParamInterface<TextColour> {};

// Texts are drawn lighter at the top and ringed dark, so few texels are the
// colour itself; but wherever red and blue stand well apart, the one the
// content's colour has more of must be ahead.
TEST_P(SceneMotionColourTest, ATextReachesTheDeviceInItsContentsHue) {
    ThrowingPSBFatal fatal;
    const std::vector<uint8_t> bytes = readMotionFile(GetParam().file);
    ASSERT_FALSE(bytes.empty()) << "missing";
    const std::unique_ptr<PSBObject> document = loadDocument(bytes);
    const PSBValue atlas = document->root().get("source").get("atlas");
    const PSBValue icon = atlas.get("icon").get(GetParam().icon);
    MPSBTexture texture;
    ASSERT_TRUE(loadPSBTexture(*display->d3dWin(), texture, atlas.get("texture"), false));
    platform::LockedRect locked;
    ASSERT_TRUE(device->lockTexture(texture.texture->texture, 0, nullptr, false, locked));
    const int wanted = int(GetParam().rgb >> 16) - int(GetParam().rgb & 0xFF);
    int agreeing = 0, opposed = 0;
    for (int y = icon.get("top").toInt(); y < icon.get("top").toInt() + icon.get("height").toInt(); ++y) {
        const uint8_t* row = locked.bits + size_t(y) * size_t(locked.pitch);
        for (int x = icon.get("left").toInt(); x < icon.get("left").toInt() + icon.get("width").toInt(); ++x) {
            // Device texels: B, G, R, A.
            const int redOverBlue = int(row[x * 4 + 2]) - int(row[x * 4]);
            if (row[x * 4 + 3] < 128 || std::abs(redOverBlue) < 64) continue;
            ++(redOverBlue * wanted > 0 ? agreeing : opposed);
        }
    }
    device->unlockTexture(texture.texture->texture, 0);
    EXPECT_GT(agreeing, 50);
    EXPECT_EQ(opposed, 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, SceneMotionColourTest,
                         testing::Values(TextColour{"warning", "word", 0xFF3030},
                                         TextColour{"stage_title", "name2", 0x70D8FF}),
                         [](const testing::TestParamInfo<TextColour>& info) { return std::string(info.param.file); });

}  // namespace
