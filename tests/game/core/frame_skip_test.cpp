// FRAME SKIP as the main loop sees it: which turns skip their draw, by how
// long the turns before them took.
#include "game/system/frame_skip.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/task/looper.h"
#include "game/records/settings_file.h"
#include "platform/clock/fake_clock.h"

namespace {

TEST(FrameSkipTest, ATurnAFrameBehindSkipsItsDrawButNeverTwoInARow) {
    struct Case {
        int32_t setting;
        std::vector<uint32_t> elapsedMs;  // the turn before each
        std::vector<bool> skipped;
    };
    const Case cases[] = {
        {0, {50, 50, 50}, {false, false, false}},
        {1, {16, 17, 16}, {false, false, false}},
        {1, {33, 16, 16}, {true, false, false}},
        {1, {33, 33, 33, 33}, {true, false, true, false}},
        // A frame and a half counts as two; the next turn owes the half back.
        {1, {25, 25, 25}, {true, false, true}},
        {1, {20, 20, 20, 20}, {false, false, true, false}},
    };
    platform::FakeClock clock;
    platform::setClock(&clock);
    for (const Case& c : cases) {
        MLooper looper;
        GameSettings settings{};
        // A turn on time first: no skip carried over from the case before.
        frameSkipStep(settings);
        settings.FRAME_SKIP = c.setting;
        for (size_t i = 0; i < c.elapsedMs.size(); ++i) {
            clock.advance(c.elapsedMs[i]);
            looper.frameStep();
            frameSkipStep(settings);
            EXPECT_EQ(looper.isDrawSkipped(), c.skipped[i]) << "setting " << c.setting << ", turn " << i;
        }
    }
    platform::setClock(nullptr);
}

}  // namespace
