// The leader screen tints the menu frame's slot with the trim of the pilot
// it shows, follows the shown pilot, and leaves the slot untinted for the
// next screen.
#include <gtest/gtest.h>

#include "game/frontend/leader_trims.h"
#include "game/frontend/play_scenes/countdown_select.h"
#include "game/frontend/scene.h"
#include "game/pool/obj_task.h"
#include "game/records/card_profile.h"
#include "game/system/input_words.h"
#include "game/system/motion_slots.h"
#include "tests/game/frontend/menu_frame_fixture.h"

namespace {

constexpr uint32_t kLeaderTag = objTag("PLSL");
constexpr uint32_t kRightKey = 0x8, kDecideKey = 0x10;

class LeaderFrameTintTest : public MenuFrameFixture {
protected:
    void TearDown() override {
        OBJtaskPoolInit();
        cardProfile = CardProfile{};
        MenuFrameFixture::TearDown();
    }
    // The game main polls the controls, which a test has none of: the
    // screen's act runs once more with the key.
    void pressOnScreen(uint32_t keys) {
        padPressed = keys;
        leader->act(leader);
        padPressed = 0;
    }
    uint32_t frameColor() const { return task->motionSlots.color[size_t(menuFrameSlot)]; }
    static uint32_t trimWord(int32_t type) { return leaderTrimColorWord(kLeaderTrims[size_t(type)]); }

    ObjTask* leader = nullptr;
};

TEST_F(LeaderFrameTintTest, TheFrameWearsTheShownPilotsTrimUntilTheScreenLeaves) {
    openSlots();
    cardProfile.configStFigType = 2;
    leader = OBJtaskCreate(TSKplayerSelect, kSceneGroup, kLeaderTag);
    ASSERT_NE(leader, nullptr);
    update();
    EXPECT_EQ(frameColor(), trimWord(2));
    for (int k = 0; k < 100 && countdownState.lock > 0; ++k) update();
    pressOnScreen(kRightKey);
    ASSERT_EQ(countdownState.choice, 3);
    EXPECT_EQ(frameColor(), trimWord(3));
    pressOnScreen(kRightKey);
    ASSERT_EQ(countdownState.choice, 0);
    EXPECT_EQ(frameColor(), trimWord(0));
    pressOnScreen(kDecideKey);
    // The frame's end label plays in the trim too.
    bool tintedToTheEnd = true;
    for (int k = 0; k < 3000 && OBJtaskCountByTag(kSceneGroup, kLeaderTag) > 0; ++k) {
        tintedToTheEnd = tintedToTheEnd && frameColor() == trimWord(0);
        // No engine steps the motions here: the end label is played through.
        if (menuFrameState == kMenuFrameWait) playThrough(menuFrameSlot);
        update();
    }
    ASSERT_EQ(OBJtaskCountByTag(kSceneGroup, kLeaderTag), 0);
    EXPECT_TRUE(tintedToTheEnd);
    EXPECT_EQ(frameColor(), kMotionSlotNeutralColor);
}

}  // namespace
