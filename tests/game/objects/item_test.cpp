// Items over one fighter in play: their motion by kind, the pick-up rule
// and what a pick-up gives.
#include <gtest/gtest.h>

#include "game/frontend/play_scenes/stage_results.h"
#include "game/objects/fighter_pickup.h"
#include "game/objects/enemy_score.h"
#include "game/objects/item.h"
#include "game/stages/enemies/enemy_damage.h"
#include "game/stages/rank_carriers.h"
#include "game/play/field_layer_words.h"
#include "game/pool/draw_store.h"
#include "game/pool/sprite_frames.h"
#include "game/system/screen_effects.h"
#include "tests/game/objects/fighter_fixture.h"

namespace {

class ItemTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        itemLiveBombs = itemLiveChanges = itemLiveSways = 0;
        rankCarriersClear();
        makeFighter();
    }
    void TearDown() override {
        rankCarriersClear();
        FighterFixture::TearDown();
    }
    // The newest item.
    static ObjTask* lastItem() {
        ObjTask* found = nullptr;
        OBJtaskWalk(kItemGroup, [&](ObjTask* t) { found = t; });
        return found;
    }
    static ObjTask* makeItem(int32_t kind, float x, float y, int32_t delay = 0) {
        TSKitemCreate(kind, 512, 0.0f, delay, 0, x, y);
        return lastItem();
    }
    static void pass(ObjTask* t) { t->act(t); }
    // What the item's draw queues, over a table of 8 by 8 frames.
    std::vector<DrawObj> drawnBy(ObjTask* t) {
        frameTable.assign(6000, SpriteFrame{4, 0, 0, 8, 8, 0, 0, 0, 0, 0, 0});
        OBJsetFrameTable(frameTable);
        OBJdrawRequestsClear();
        OBJdrawFlush();
        t->work->draw(t, t->work);
        std::vector<DrawObj> drawn;
        for (int i = 0; i < OBJdrawStoreCount(); ++i) drawn.push_back(*OBJdrawStoreEntry(i));
        OBJdrawRequestsClear();
        OBJdrawFlush();
        OBJsetFrameTable({});
        return drawn;
    }
    std::vector<SpriteFrame> frameTable;
};

TEST_F(ItemTest, DelayedItemShowsAndIsTakenOnItsFourthPass) {
    ObjTask* t = makeItem(0, work()->x, work()->y, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(fighterPickUpApplies(t->work)) << i;
        pass(t);
        EXPECT_EQ(t->work->hitBoxCount, 0) << i;
    }
    pass(t);
    EXPECT_EQ(t->work->hitBoxCount, 1);
    EXPECT_TRUE(fighterPickUpApplies(t->work));
}

TEST_F(ItemTest, MedalRisesThenFallsBackPastItsStartOnPass22) {
    work()->x = 20.0f;
    ObjTask* t = makeItem(2, 200.0f, 200.0f);
    for (int i = 1; i <= 21; ++i) {
        pass(t);
        EXPECT_LE(t->work->y, 200.0f) << i;
    }
    pass(t);
    EXPECT_GT(t->work->y, 200.0f);
}

TEST_F(ItemTest, ChangeItemNeverShowsTheFlyingType) {
    ObjTask* t = makeItem(10, 112.0f, 100.0f);
    for (int i = 0; i < 800; ++i) {
        if (i == 300) fighterSetType(2);
        if (i == 500) fighterSetType(item(t->work).shownType);
        pass(t);
        ASSERT_NE(item(t->work).shownType, fighterGetType()) << i;
        ASSERT_EQ(t->work->spriteBase, 4641 + item(t->work).shownType) << i;
    }
    EXPECT_EQ(itemLiveChanges, 1);
    OBJtaskRelease(t);
    EXPECT_EQ(itemLiveChanges, 0);
}

TEST_F(ItemTest, LifeItemTurnsBackNineTimesThenLeaves) {
    fighterSetControl(0);
    ObjTask* t = makeItem(6, 112.0f, 20.0f);
    int32_t passes = 0;
    while (t->state == kObjStateRun && passes < 20000) {
        pass(t);
        ++passes;
        ASSERT_LE(item(t->work).bounces, 9);
    }
    EXPECT_EQ(t->state, kObjStateEnd);
    EXPECT_EQ(item(t->work).bounces, 9);
}

TEST_F(ItemTest, PickUpRuleNeverLosesAnItem) {
    struct Case {
        int32_t kind, stageClear, result, fireLock, weaponsOn;
        bool taken;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1, true},   {0, 0, 0, 5, 1, false},  {0, 1, 1, 0, 0, true},   {5, 0, 0, 0, 1, true},
        {5, 1, 0, 0, 1, false},  {5, 0, 1, 0, 1, false},  {5, 0, 0, 9, 1, false},
        {6, 0, 0, 0, 1, true},   {6, 0, 0, 0, 0, false},  {6, 1, 0, 0, 1, false},  {11, 0, 0, 0, 0, false},
        {11, 1, 0, 0, 1, false}, {11, 0, 1, 0, 1, true},  {12, 0, 1, 0, 1, false}, {13, 1, 0, 0, 1, false},
        {10, 1, 1, 0, 0, true},  {7, 1, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        stageClearFlag = c.stageClear;
        stageResultActive = c.result;
        f().fireLock = c.fireLock;
        fighterSetWeaponsOn(c.weaponsOn);
        ObjTask* t = makeItem(c.kind, work()->x, work()->y);
        pass(t);
        EXPECT_EQ(fighterPickUpApplies(t->work), c.taken) << c.kind << c.stageClear << c.result << c.fireLock;
        TSKitemHit(t, t->work);
        EXPECT_EQ(t->state == kObjStateEnd, c.taken) << c.kind << c.stageClear << c.result << c.fireLock;
        EXPECT_EQ(t->work->hit == nullptr, c.taken);
        OBJtaskRelease(t);
    }
}

TEST_F(ItemTest, PickUpScoresAndFeedsBonusCarriersAndMedals) {
    struct Case {
        int32_t mode, kind;
        uint64_t worth;
        int32_t bonus, change, bomb, medal, energy;
    };
    const Case cases[] = {
        {2, 4, 5000, 1, 0, 30, 3, 250}, {0, 1, 100, 3, 0, 80, 0, 10},   {1, 2, 300, 3, 0, 80, 1, 30},
        {3, 3, 1000, 1, 0, 15, 2, 100}, {2, 9, 0, 0, 210, 10, -1, 1000}, {0, 7, 0, 0, 45, 0, -1, 250},
    };
    for (const Case& c : cases) {
        setGameMode(c.mode);
        fighterSetBonusCounter(0);
        f().score = 0;
        std::fill(std::begin(f().medals), std::end(f().medals), 0);
        itemCarrierChangeTimer = itemCarrierBombTimer = 0;
        fighterSetEnergy(0);
        const int32_t rate = enemyScoreRate();
        ObjTask* t = makeItem(c.kind, work()->x, work()->y);
        pass(t);
        TSKitemHit(t, t->work);
        ASSERT_EQ(t->state, kObjStateEnd);
        const uint64_t value = c.worth == 0 ? 0 : c.mode == 0 ? c.worth : c.worth + uint64_t(c.bonus);
        EXPECT_EQ(fighterGetScore(), fighterPickUpScore(value, rate)) << c.mode << " " << c.kind;
        EXPECT_EQ(fighterGetBonusCounter(), c.bonus) << c.mode << " " << c.kind;
        EXPECT_EQ(itemCarrierChangeTimer, c.change) << c.mode << " " << c.kind;
        EXPECT_EQ(itemCarrierBombTimer, c.bomb) << c.mode << " " << c.kind;
        EXPECT_EQ(fighterGetEnergy(), c.energy) << c.mode << " " << c.kind;
        if (c.medal >= 0) {
            EXPECT_EQ(f().medals[c.medal], 1) << c.mode << " " << c.kind;
        }
        OBJtaskRelease(t);
    }
    EXPECT_EQ(fighterPickUpScore(5001, 15), 7500u);
}

// A medal or power tip raises the rank progress by its game mode's step, in
// a training play as in a story game: none in NOVICE and CASUAL, which have
// no rank, 21 in ORIGINAL and 10 in EXPERT, whose stages offer more. The
// score attack keeps its own rank rules, and other items give none.
TEST_F(ItemTest, MedalsAndPowerTipsRaiseTheRankByTheModesStep) {
    struct Case {
        int32_t playType, mode, kind, rank, progress, wantRank, wantProgress;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0},        {0, 0, 9, 0, 0, 0, 0},         {8, 0, 4, 0, 0, 0, 0},
        {0, 1, 4, 0, 0, 0, 0},        {0, 1, 7, 0, 0, 0, 0},         {8, 1, 8, 0, 0, 0, 0},
        {0, 0, 3, 0, 9999, 0, 9999},  {0, 2, 0, 0, 0, 0, 21},        {0, 2, 7, 0, 0, 0, 21},
        {8, 2, 1, 0, 0, 0, 21},       {0, 3, 4, 0, 0, 0, 10},        {0, 3, 9, 0, 0, 0, 10},
        {8, 3, 2, 0, 0, 0, 10},       {2, 2, 1, 0, 0, 0, 0},         {2, 3, 1, 0, 0, 0, 0},
        {0, 2, 10, 0, 0, 0, 0},       {0, 3, 10, 0, 0, 0, 0},        {0, 2, 3, 3, 9990, 4, 11},
        {0, 3, 3, 3, 9990, 4, 0},     {0, 2, 8, 49, 9999, 50, 0},    {0, 3, 8, 49, 9995, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "play " << c.playType << " mode " << c.mode << " kind " << c.kind);
        menuResultCode = c.playType;
        setGameMode(c.mode);
        fighterSetRank(c.rank);
        f().rankProgress = c.progress;
        ObjTask* t = makeItem(c.kind, work()->x, work()->y);
        pass(t);
        TSKitemHit(t, t->work);
        ASSERT_EQ(t->state, kObjStateEnd);
        EXPECT_EQ(fighterGetRank(), c.wantRank);
        EXPECT_EQ(fighterGetRankProgress(), c.wantProgress);
        OBJtaskRelease(t);
    }
    menuResultCode = 0;
}

TEST_F(ItemTest, PickUpAt18000ArmsTheCarrier) {
    itemCarrierChangeTimer = kItemCarrierFull - 100;
    ObjTask* t = makeItem(9, work()->x, work()->y);
    pass(t);
    TSKitemHit(t, t->work);
    EXPECT_EQ(itemCarrierChangeTimer, kItemCarrierFull);
}

TEST_F(ItemTest, ChangeItemSwitchesToAFullTypeOrRefillsItsGauge) {
    fighterSetEnergy(0);
    ObjTask* t = makeItem(10, work()->x, work()->y);
    pass(t);
    const int32_t shown = item(t->work).shownType;
    TSKitemHit(t, t->work);
    EXPECT_EQ(fighterGetType(), shown);
    EXPECT_EQ(fighterGetEnergy(), 2500) << "a change into a full type gives a power-up's worth";
    f().teamGauges[1] = 1000;
    fighterSetType(0);
    ObjTask* u = makeItem(10, work()->x, work()->y);
    item(u->work).shownType = 1;
    TSKitemHit(u, u->work);
    EXPECT_EQ(fighterGetType(), 0);
    EXPECT_EQ(fighterGetGauge(1), kFighterGaugeFull);
    EXPECT_EQ(fighterGetEnergy(), 2500) << "a refill gives no energy";
}

TEST_F(ItemTest, SecretItemCountsAndFillsTheEnergy) {
    fighterSetWeaponsOn(1);
    fighterSetEnergy(1200);
    ObjTask* t = makeItem(11, work()->x, work()->y);
    pass(t);
    TSKitemHit(t, t->work);
    ASSERT_EQ(t->state, kObjStateEnd);
    EXPECT_EQ(fighterGetSecretItems(), 1);
    EXPECT_EQ(fighterGetEnergy(), kFighterEnergyMax);
    OBJtaskRelease(t);
}

TEST_F(ItemTest, TheGroundItemScrollsWithTheGroundLayer) {
    ObjTask* t = makeItem(13, 100.0f, 100.0f);
    fieldLayerShift = {};
    fieldLayerShift[1] = {2.0f, 3.0f};  // the ground: follow slot 2
    pass(t);
    fieldLayerShift = {};
    EXPECT_FLOAT_EQ(t->work->x, 98.0f);
    EXPECT_FLOAT_EQ(t->work->y, 103.0f);
    OBJtaskRelease(t);
}

// The ground item lies on its maker's layer: drawn over that layer's ground
// and under the next layer up, whichever layer it is (stage 3's hidden
// targets ride layer 3).
TEST_F(ItemTest, TheGroundItemIsDrawnJustAboveTheLayerItRides) {
    for (int32_t layer = 1; layer <= 4; ++layer) {
        TSKitemCreateOnLayer(13, layer, 100.0f, 100.0f);
        ObjTask* t = lastItem();
        pass(t);
        const std::vector<DrawObj> drawn = drawnBy(t);
        ASSERT_EQ(drawn.size(), 1u) << "layer " << layer;
        EXPECT_EQ(drawn[0].layer, kFieldLayerDepths[size_t(layer - 1)] + 4) << "layer " << layer;
        if (layer < 4) {
            EXPECT_LT(drawn[0].layer, kFieldLayerDepths[size_t(layer)]) << "layer " << layer;
        }
        OBJtaskRelease(t);
    }
}

TEST_F(ItemTest, TheSecretItemLeavesItsSpiralTurningToward900) {
    ObjTask* t = makeItem(11, 112.0f, 144.0f);
    while (item(t->work).behaviour == 0) pass(t);
    EXPECT_EQ(t->work->heading, 512);
    pass(t);
    EXPECT_EQ(t->work->heading, 520) << "8 units a frame";
    for (int i = 0; i < 60 && t->state == kObjStateRun; ++i) pass(t);
    EXPECT_EQ(t->work->heading, 900);
    OBJtaskRelease(t);
}

TEST_F(ItemTest, TheDrawGlowsGreysFlashesAndShakes) {
    struct Glow {
        int32_t kind, glow;
        uint8_t r, g, b;
    };
    for (const Glow c : {Glow{0, 0, 64, 255, 64}, Glow{7, 0, 64, 255, 64}, Glow{2, 1, 255, 0, 255}}) {
        TSKitemCreate(c.kind, 512, 0.0f, 0, c.glow, 60.0f, 60.0f);
        ObjTask* t = lastItem();
        pass(t);
        const std::vector<DrawObj> drawn = drawnBy(t);
        ASSERT_EQ(drawn.size(), 2u) << "kind " << c.kind;
        EXPECT_EQ(drawn[0].layer, 501);
        EXPECT_EQ(drawn[0].blend, 1);
        EXPECT_EQ(drawn[0].r, c.r) << "kind " << c.kind;
        EXPECT_EQ(drawn[0].g, c.g);
        EXPECT_EQ(drawn[0].b, c.b);
        EXPECT_EQ(drawn[1].r, 255);
        OBJtaskRelease(t);
    }
    // The change item for a type whose gauge is not full: grey, a grey
    // flash, and the bar of its time left.
    ObjTask* t = makeItem(10, 112.0f, 100.0f);
    pass(t);
    f().teamGauges[item(t->work).shownType] = 1000;
    const std::vector<DrawObj> still = drawnBy(t);
    quakeOffsetX = 3;
    std::vector<DrawObj> drawn = drawnBy(t);
    quakeOffsetX = 0;
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].r, 128);
    EXPECT_EQ(drawn[0].dstX - still[0].dstX, 3) << "the quake shakes items too";
    EXPECT_EQ(drawn[1].blend, 1);
    EXPECT_EQ(drawn[1].r, 64);
    EXPECT_FLOAT_EQ(drawn[1].alpha, 1.0f);
    auto barCells = [](const std::vector<DrawObj>& entries) {
        int n = 0;
        for (const DrawObj& e : entries) n += e.frameId == 1756;
        return n;
    };
    EXPECT_EQ(barCells(drawn), 6);
    for (int i = 0; i < 150; ++i) pass(t);
    drawn = drawnBy(t);
    EXPECT_EQ(barCells(drawn), 1) << "the bar shrinks as the change nears";
    f().teamGauges[item(t->work).shownType] = kFighterGaugeFull;
    drawn = drawnBy(t);
    EXPECT_EQ(drawn[0].r, 255) << "a ready type shows white";
    OBJtaskRelease(t);
}

}  // namespace
