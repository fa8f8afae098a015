// Taps of every length, through SDL's event path, the engine's input system
// and the cabinet's switches, into the game's input words. A frame reads the
// cabinet in the game's update and the engine right after the window's
// events are pumped, so a tap shorter than a frame comes and goes between
// the engine's read and the cabinet's.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/input_map.h"
#include "engine/input/input_system.h"
#include "tests/game/core/glue_fixture.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// Where in a frame the window's events are pumped: after the update.
constexpr double kPumpMs = 10.0;
constexpr int kFrames = 6;
constexpr uint32_t kDownWord = 0x2;

class InputTapsTest : public GlueFixture {
protected:
    void SetUp() override {
        GlueFixture::SetUp();
        start();
        cab->liveControls = true;
        ASSERT_TRUE(initInputSystem());
    }
    void TearDown() override {
        shutdownInputSystem();
        GlueFixture::TearDown();
    }

    static void pushDownKey(bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_DOWN;
        SDL_PushEvent(&event);
    }
};

struct TapCase {
    double lengthMs;
    double startMs;  // from the first frame's update
};

constexpr TapCase kTaps[] = {
    {0.0, 1.0},   {0.0, 12.0},  {5.0, 1.0},  {5.0, 4.0},  {5.0, 11.0}, {10.0, 0.5},
    {10.0, 3.0},  {10.0, 12.0}, {15.0, 0.5}, {15.0, 9.0}, {15.0, 14.0}, {15.0, 16.0},
};

// Every tap is one press of the game's Down and one of the engine's, however
// short and wherever in the frame it falls.
TEST_F(InputTapsTest, EveryTapIsPressedOnceInTheGameAndTheEngine) {
    for (const TapCase& tap : kTaps) {
        int gamePresses = 0;
        int enginePresses = 0;
        bool engineWasDown = false;
        bool down = false, up = false;
        for (int f = 0; f < kFrames; ++f) {
            frame();
            if ((padPressed & kDownWord) != 0) ++gamePresses;
            // The events that came since the last pump arrive together at this one.
            const double pump = f * kFrameMs + kPumpMs;
            if (!down && tap.startMs <= pump) {
                pushDownKey(true);
                down = true;
            }
            if (down && !up && tap.startMs + tap.lengthMs <= pump) {
                pushDownKey(false);
                up = true;
            }
            pollDirectInput();
            const bool engineDown = (slotEngineMask(0) & kInputDown) != 0;
            if (engineDown && !engineWasDown) ++enginePresses;
            engineWasDown = engineDown;
        }
        EXPECT_EQ(gamePresses, 1) << tap.lengthMs << " ms from " << tap.startMs << " ms";
        EXPECT_EQ(enginePresses, 1) << tap.lengthMs << " ms from " << tap.startMs << " ms";
    }
}

}  // namespace
