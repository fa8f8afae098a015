#pragma once
// The fixture of the screen picture tests: frames stepped by the root task
// and drawn through its layer tree on the OpenGL device into a 1920 x 1080
// offscreen window (the output's own placement: the 224 x 288 screen three
// times its size in the middle, at (624, 108)), and words read off the
// window's pixels as the ratio (L1 + 0.05) / (L2 + 0.05) of relative
// luminances. Text reads from 4.5 : 1.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/display.h"
#include "engine/render/win_d3d_win.h"
#include "game/pool/draw_store.h"
#include "game/pool/sprite_draw_task.h"
#include "platform/device/gl/gl_api.h"
#include "tests/engine/render/offscreen_gl_display.h"
#include "tests/game/play/flow_fixture.h"
#include "tests/game/play/pilot_run.h"
#include "tests/game/play/window_picture_file.h"

namespace screenpicture {

inline constexpr int kPictureW = 1920, kPictureH = 1080;
inline constexpr int kScreenLeft = 624, kScreenTop = 108, kScreenScale = 3;
inline constexpr uint32_t kPictureBlack = 0xFF000000;
inline constexpr double kReadable = 4.5;

inline MDisplay& pictureDisplay() {
    static MDisplay& made = []() -> MDisplay& {
        MDisplay& shown = offscreenGlDisplay(kPictureW, kPictureH);
        shown.setSafeScreenRatio(1.0f, 1.0f);
        return shown;
    }();
    return made;
}

inline double channelLight(uint32_t c) {
    const double v = double(c & 0xFF) / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

inline double luminance(uint32_t argb) {
    return 0.2126 * channelLight(argb >> 16) + 0.7152 * channelLight(argb >> 8) + 0.0722 * channelLight(argb);
}

// The bitmap texts of a frame's draw list, where they stand on the screen.
struct PictureText {
    std::string text;
    float x, y;
};

struct Reading {
    double ink, ground;
    double ratio() const { return (ink + 0.05) / (ground + 0.05); }
};

// The window's pixels' luminances in the screen's box (x0, y0) to (x1, y1),
// sorted.
inline std::vector<double> boxLight(const std::vector<uint32_t>& picture, int x0, int y0, int x1, int y1) {
    std::vector<double> light;
    for (int y = kScreenTop + y0 * kScreenScale; y < kScreenTop + y1 * kScreenScale; ++y) {
        for (int x = kScreenLeft + x0 * kScreenScale; x < kScreenLeft + x1 * kScreenScale; ++x) {
            light.push_back(luminance(picture[size_t(y) * kPictureW + size_t(x)]));
        }
    }
    std::sort(light.begin(), light.end());
    return light;
}

inline double inkOf(const std::vector<double>& sorted) {
    const size_t tenth = std::max<size_t>(sorted.size() / 10, 1);
    double ink = 0.0;
    for (size_t i = sorted.size() - tenth; i < sorted.size(); ++i) ink += sorted[i];
    return ink / double(tenth);
}

// The word in the screen's box (x0, y0) to (x1, y1), in the window's pixels.
inline Reading readWord(const std::vector<uint32_t>& picture, int x0, int y0, int x1, int y1) {
    const std::vector<double> light = boxLight(picture, x0, y0, x1, y1);
    return {inkOf(light), light[light.size() / 2]};
}

class ScreenPictureFixture : public FlowPlayTest {
protected:
    // The draw-layer tree and the sheets, as the root task's first frame
    // makes them, once a process; the game initialisation in it leaves
    // words a play reads, so the fixture is set up after it.
    void SetUp() override {
        pictureDisplay();
        static const bool treeBuilt = [] {
            PilotRun run;
            run.open();
            GameTask::getInstance()->OBJgameInitDrawObj();
            run.close();
            return true;
        }();
        ASSERT_TRUE(treeBuilt);
        FlowPlayTest::SetUp();
    }

    // One frame as the root task steps it, drawn into the window; what the
    // window then shows. Its bitmap texts are kept in `texts`; with a name
    // and HALVIR_PICTURES set, the screen is written as <name>.png there.
    std::vector<uint32_t> drawnFrame(const char* name = nullptr) {
        GameTask& task = *GameTask::getInstance();
        for (SpriteDrawTask* layer : task.spriteLayers) layer->clearCount();
        cab->heldSwitches = 0;
        coinFlag = 0;
        SDL2_wheel_APMUpdate(kFrameMicroseconds, attractMode);
        EXPECT_TRUE(gameMainUpdate(true));
        texts.clear();
        for (int i = 0; i < OBJdrawRequestCount(); ++i) {
            const DrawObj* entry = OBJdrawStoreEntry(i);
            if (entry->type == kDrawBitmapText && entry->text != nullptr) {
                texts.push_back({entry->text, entry->x, entry->y});
            }
        }
        gameMainDraw();
        MWinD3DWin& win = *pictureDisplay().d3dWin();
        pictureDisplay().onPreLoop();
        win.resetRenderStates();
        win.drawTaskToTarget(&task.getParallelSet(), nullptr, true, kPictureBlack);
        win.resetRenderStates();
        win.present();
        glFinish();
        PilotRun::stepMotions();
        std::vector<uint32_t> shown = offscreenWindowImage()->shown();
        const char* folder = std::getenv("HALVIR_PICTURES");
        if (name != nullptr && folder != nullptr) {
            writeWindowPicture(std::string(folder) + "/" + name + ".png", shown, kPictureW, kScreenLeft, kScreenTop,
                               224 * kScreenScale, 288 * kScreenScale);
        }
        return shown;
    }

    // The frame's text that reads `wanted`, spaces around it aside.
    const PictureText* textReading(const std::string& wanted) const {
        for (const PictureText& t : texts) {
            const size_t first = t.text.find_first_not_of(' ');
            if (first != std::string::npos && t.text.substr(first, t.text.find_last_not_of(' ') + 1 - first) == wanted) {
                return &t;
            }
        }
        return nullptr;
    }

    std::vector<PictureText> texts;
};

}  // namespace screenpicture
