// What a ground enemy leaves on the ground rides the layer its maker rode,
// on the stages as designed: the hidden target's ground item through stage
// 3's loop of layer 2 at frame 1549, and a platform's wreck (effect 105)
// through a loop of stage 4's layer 2, the layer every piece followed before.
#include <cmath>

#include "game/objects/effects.h"
#include "game/stages/field_layers.h"
#include "game/stages/stage_field.h"
#include "tests/game/stages/enemies/enemy_fixture.h"

namespace {

constexpr int32_t kPieceScoreAttack = 2;  // menuResultCode: the special mode, where kind 78 lives

struct GroundPieceCase {
    int32_t stage, makerKind, makerParam, makerLayer;
    int32_t pieceGroup, pieceKind;
    int32_t start;      // the stage frame the layers are caught up to
    int32_t loopLayer;  // the other layer that loops, 1..4
    int32_t loopFrame;  // when it loops; -1: its own script does not, the test makes it
};

class GroundPieceLoopTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        stageTablesUse(nullptr);
        menuResultCode = kPieceScoreAttack;
        fieldLayersReset();
    }
    void TearDown() override {
        fieldLayersReset();
        menuResultCode = 0;
        stageFrame = 0;
        EnemyFixture::TearDown();
    }

    // The stage's layers as the field makes them, run up to `start`.
    void startLayers(int32_t stage, int32_t start) {
        stageNumber = stage;
        stageFrame = 0;
        ObjTask* field = OBJtaskCreate(enemyTestAct, 1, objTag("FILD"));
        field->state = 12345;
        fieldLayersCreate(field, stage);
        stageFrame = start;
        layerPass();
        layerPass();
    }
    static void layerPass() {
        for (int group = 2; group <= 5; ++group) OBJtaskWalk(group, [](ObjTask* t) { t->act(t); });
    }
    static void frame() {
        ++stageFrame;
        layerPass();
        for (int group : {kEnemyGroup, int(kEffectGroup), kItemGroup}) {
            OBJtaskWalk(group, [](ObjTask* t) { t->act(t); });
        }
    }
    static ObjTask* layerTask(int32_t layer) {
        ObjTask* found = nullptr;
        OBJtaskWalk(1 + layer, [&](ObjTask* t) { found = t; });
        return found;
    }
    // The layer loops on its next step, by 288 pixels down, as a wrap row
    // with a wide limit makes it.
    static void loopNow(int32_t layer) {
        LayerScrollState& s = bgLayer(layerTask(layer)->work).scroll;
        s.rule9 = 1, s.rule8 = 0, s.limit9 = 9999.0f, s.jumpY = 288.0f;
    }
    static ObjWork* piece(int32_t group, int32_t kind) {
        ObjWork* found = nullptr;
        OBJtaskWalk(group, [&](ObjTask* t) {
            if (t->work != nullptr && t->work->kind == kind) found = t->work;
        });
        return found;
    }
};

TEST_F(GroundPieceLoopTest, APieceRidesItsMakersLayerThroughAnotherLayersLoop) {
    const GroundPieceCase cases[] = {
        {3, 78, 122, 3, kItemGroup, 13, 1500, 2, 1549},
        {4, 74, 33, 1, kEffectGroup, 105, 5000, 2, -1},
    };
    for (const GroundPieceCase& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        startLayers(c.stage, c.start);
        ObjTask* maker = enemySpawnKind(c.makerKind, c.makerParam, 112.0f, 120.0f);
        ASSERT_NE(maker, nullptr);
        frame();
        ASSERT_EQ(enemy(maker->work).followedLayer, c.makerLayer);
        hit(maker, 6, 100000);
        ObjWork* p = piece(c.pieceGroup, c.pieceKind);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(c.pieceGroup == kItemGroup ? item(p).layer : effect(p).layer, c.makerLayer);

        const int32_t loopFrame = c.loopFrame >= 0 ? c.loopFrame : stageFrame + 10;
        bool looped = false;
        while (stageFrame < loopFrame + 20) {
            if (stageFrame + 1 == loopFrame && c.loopFrame < 0) loopNow(c.loopLayer);
            const float x = p->x, y = p->y;
            frame();
            ASSERT_EQ(piece(c.pieceGroup, c.pieceKind), p) << "gone at stage frame " << stageFrame;
            const ObjPoint other = fieldLayerShift[size_t(c.loopLayer - 1)];
            looped = looped || std::fabs(other.y) > 200.0f;
            // The piece moves with its maker's layer's step, and only by it.
            const ObjPoint own = fieldLayerShift[size_t(c.makerLayer - 1)];
            EXPECT_NEAR(p->x, x - own.x, 1e-3f) << "stage frame " << stageFrame;
            EXPECT_NEAR(p->y, y + own.y, 1e-3f) << "stage frame " << stageFrame;
            EXPECT_LT(std::hypot(p->x - x, p->y - y), 4.0f) << "stage frame " << stageFrame;
        }
        EXPECT_TRUE(looped) << "layer " << c.loopLayer << " did not loop";
        OBJtaskReleaseAll(nullptr);
        fieldLayersReset();
    }
}

}  // namespace
