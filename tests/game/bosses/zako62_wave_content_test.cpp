// The stage-3 hulk's wave over the motion file the build made: the hulk
// brought in by its stage-3 spawn row and run by its own act, which opens
// the wave and hands it its strength every frame. What the wave draws (its
// render items: where and how opaque) must follow the strength: nothing at
// 0, and at one frame of its loop a weaker and a full wave differ.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/motion/motion.h"
#include "engine/motion/motion_render_item.h"
#include "game/pool/psb_cache.h"
#include "game/stages/enemies/ground/zako_62.h"
#include "game/stages/stage_field.h"
#include "game/stages/stage_tables.h"
#include "tests/game/bosses/boss_fixture.h"

namespace {

// One drawn item of the wave: its opacity and the box it covers.
struct Zako62WaveItem {
    uint32_t opacity;
    float left, top, right, bottom;
    bool operator==(const Zako62WaveItem&) const = default;
};

class Zako62WaveContentTest : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        stageTablesUse(nullptr);
        stageNumber = 3;
        for (const char* name : {"3boss_b_wave", "enemy_g_l02"}) {
            loadPSBObject(std::string(HALVIR_RESOURCE_DIR) + "/motion/" + name + ".psb");
            ASSERT_NE(psbCache().find(name), psbCache().end()) << name << " was not built";
        }
        makeFighter();
    }
    void TearDown() override {
        OBJtaskReleaseAll(nullptr);
        zako62WaveSlot = -1;
        zako62WaveIntensity = 0.0f;
        BossFixture::TearDown();
    }

    // The hulk as its spawn row brings it.
    static ObjTask* zako62WaveSpawn() {
        const SpawnRow* rows = stageSpawnTable(3);
        for (int32_t i = 0; rows != nullptr && i < stageSpawnRowCount(3); ++i) {
            if (rows[i].kind != 62) continue;
            stageFrame = rows[i].frame;
            stageSpawnRow(rows[i], true);
            ObjTask* found = nullptr;
            OBJtaskWalk(kEnemyGroup, [&](ObjTask* t) {
                if (t->work != nullptr && t->work->kind == 62) found = t;
            });
            return found;
        }
        return nullptr;
    }

    // What the wave's motion draws now, in its render order.
    std::vector<Zako62WaveItem> zako62WaveDrawn() const {
        std::vector<Zako62WaveItem> out;
        MMotion* motion = task->slotMotion(zako62WaveSlot);
        if (motion == nullptr) return out;
        for (MMotionRenderItem* item : motion->renderList()) {
            if (item->opacity == 0 || item->blank) continue;
            const float* b = item->grid->validBounds();
            out.push_back({item->opacity, std::round(b[0]), std::round(b[1]), std::round(b[2]), std::round(b[3])});
        }
        return out;
    }
};

TEST_F(Zako62WaveContentTest, TheWaveDrawnFollowsItsStrength) {
    ObjTask* hulk = zako62WaveSpawn();
    ASSERT_NE(hulk, nullptr) << "no stage-3 row brings kind 62";
    // Its init opens the wave; its first update hands it the strength 0.
    runUntil(hulk, [] { return zako62WaveShown >= 0; }, 3);
    ASSERT_GE(zako62WaveSlot, 0);
    EXPECT_EQ(zako62WaveShown, 0);
    EXPECT_TRUE(zako62WaveDrawn().empty()) << "a wave of strength 0 shows nothing";

    // The strength rises 0.01 a frame; the loop is 120 frames, so 120 frames
    // on the wave is at the same frame of its loop at full strength.
    runFrames(hulk, 20);
    const int32_t weakFrame = task->getMotionFrame(zako62WaveSlot);
    const int32_t weakStrength = zako62WaveShown;
    const std::vector<Zako62WaveItem> weak = zako62WaveDrawn();
    runFrames(hulk, task->getMotionLength(zako62WaveSlot));
    ASSERT_EQ(task->getMotionFrame(zako62WaveSlot), weakFrame);
    EXPECT_GT(weakStrength, 0);
    EXPECT_LT(weakStrength, 255);
    EXPECT_EQ(zako62WaveShown, 255);
    const std::vector<Zako62WaveItem> full = zako62WaveDrawn();
    ASSERT_FALSE(weak.empty());
    ASSERT_EQ(full.size(), weak.size());
    for (size_t i = 0; i < full.size(); ++i) {
        EXPECT_GT(full[i].opacity, weak[i].opacity) << "item " << i;
        EXPECT_GT(full[i].bottom - full[i].top, weak[i].bottom - weak[i].top) << "item " << i << " reaches further";
    }
}

}  // namespace
