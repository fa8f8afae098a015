// Pick-ups as the play makes them: the item made where the fighter flies,
// then the game main's object passes (acts, cancel queue, rank and carrier
// steps, the collision pass that hands the item to the fighter). Also the
// give-up hold through the fighter's own act.
#include <gtest/gtest.h>

#include "game/base/app_switches.h"
#include "game/flow/game_main_passes.h"
#include "game/flow/game_sequence.h"
#include "game/objects/effects.h"
#include "game/objects/enemy_score.h"
#include "game/objects/eshot_cancel.h"
#include "game/objects/fighter_hit.h"
#include "game/objects/item.h"
#include "game/objects/rank_words.h"
#include "game/play/field_layer_words.h"
#include "game/stages/enemies/enemy_kinds.h"
#include "game/stages/rank_carriers.h"
#include "game/system/game_main_words.h"
#include "game/system/screen_effects.h"
#include "tests/game/objects/fighter_fixture.h"

namespace {

class FighterPickUpPlayTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        gamePaused = 0;
        actPassCount = actPassRequest = 1;
        slowMotionFrames = slowMotionPeriod = slowMotionPeriodInUse = 0;
        itemLiveBombs = itemLiveChanges = itemLiveSways = 0;
        eshotCancelClear();
        rankCarriersClear();
        st03WaveFlag = 0;
        makeFighter();
    }
    void TearDown() override {
        rankCarriersClear();
        eshotCancelClear();
        arcadeMode = false;
        FighterFixture::TearDown();
    }
    // An item on the fighter, taken in the next object pass.
    void takeAt(int32_t kind) {
        TSKitemCreate(kind, 512, 0.0f, 0, 0, work()->x, work()->y);
        gameMainRunObjects();
    }
    static int effects(int32_t kind) {
        int n = 0;
        OBJtaskWalk(kEffectGroup, [&](ObjTask* t) { n += t->work != nullptr && t->work->kind == kind; });
        return n;
    }
    // Items not yet taken (a taken one ends and is released on its next pass).
    static int items(int32_t kind) {
        int n = 0;
        OBJtaskWalk(kItemGroup, [&](ObjTask* t) {
            n += t->work != nullptr && t->work->kind == kind && t->state == kObjStateRun;
        });
        return n;
    }
    void powerUp() {
        fighterSetEnergy(kFighterEnergyMax);
        fighterSetPowerUp(1);
    }
};

TEST_F(FighterPickUpPlayTest, ChangeItemsInAPowerUpRaiseTheComboToFiveInCasual) {
    struct Case {
        int32_t mode, powered, items, combo, rate;
    };
    const Case cases[] = {{1, 1, 1, 1, 12}, {1, 1, 7, 5, 30}, {1, 0, 2, 0, 10}, {2, 1, 7, 7, 10}};
    for (const Case& c : cases) {
        setGameMode(c.mode);
        fighter(work()).combo = 0;
        fighterSetRank(0);
        if (c.powered) powerUp();
        for (int i = 0; i < c.items; ++i) takeAt(10);
        EXPECT_EQ(items(10), 0);
        EXPECT_EQ(fighterGetCombo(), c.combo) << "mode " << c.mode << " powered " << c.powered;
        EXPECT_EQ(enemyScoreRate(), c.rate) << "mode " << c.mode;
        fighterSetPowerUp(0);
    }
}

TEST_F(FighterPickUpPlayTest, AChangeItemAtTheStageClearStillGivesItsEnergyAndCombo) {
    setGameMode(1);
    powerUp();
    fighterSetEnergy(3000);
    stageClearFlag = 1;
    const int32_t type = fighterGetType();
    takeAt(10);
    EXPECT_EQ(items(10), 0);
    EXPECT_EQ(fighterGetType(), type) << "no switch while the stage clears";
    EXPECT_EQ(fighterGetEnergy(), 5500);
    EXPECT_EQ(fighterGetCombo(), 1);
    stageClearFlag = 0;
}

TEST_F(FighterPickUpPlayTest, PickUpsSendTheirSparkToTheGauges) {
    struct Case {
        int32_t kind, spark;
    };
    for (const Case c : {Case{0, 121}, Case{3, 121}, Case{8, 120}, Case{10, 120}}) {
        const int before = effects(c.spark);
        takeAt(c.kind);
        EXPECT_EQ(items(c.kind), 0) << "kind " << c.kind;
        EXPECT_EQ(effects(c.spark), before + 1) << "kind " << c.kind;
    }
}

TEST_F(FighterPickUpPlayTest, TheSecretItemFlashesQuietensRefillsAndCancels) {
    f().teamGauges[1] = 1000;
    f().teamGauges[3] = 50000;
    soundLayerState().duckFrames = 0;
    takeAt(11);
    EXPECT_EQ(items(11), 0);
    EXPECT_EQ(fighterGetSecretItems(), 1);
    EXPECT_NE(fadeTask, nullptr) << "the white flash";
    EXPECT_GT(soundLayerState().duckFrames, 0) << "the music held back";
    for (int32_t type = 0; type < 4; ++type) EXPECT_EQ(fighterGetGauge(type), kFighterGaugeFull);
    EXPECT_GT(eshotCancelQueue.countdown, 0);
    EXPECT_EQ(eshotCancelQueue.slots[0].ownerSerial, 0u) << "every shot";
    EXPECT_EQ(effects(127), 1) << "its picture flies to the gauges";
    // The picture trails falling sparkles as the item did.
    gameMainRunObjects();
    int moving = 0;
    OBJtaskWalk(kEffectGroup, [&](ObjTask* t) {
        moving += t->work != nullptr && t->work->kind == 77 && t->work->speed >= 2.0f && t->work->heading == 512;
    });
    EXPECT_GT(moving, 0);
}

TEST_F(FighterPickUpPlayTest, TheScoreAttackChainBringsAScoreCarrierAndTheAutoBombBreaksIt) {
    menuResultCode = 2;  // a score-attack play; rank level 0: a chain of 5
    for (int i = 0; i < 5; ++i) takeAt(1);
    EXPECT_EQ(itemCarrierChain, 5);
    EXPECT_EQ(itemCarrierLiveOf(57), 0);
    takeAt(1);
    gameMainRunObjects();
    EXPECT_EQ(itemCarrierLiveOf(57), 1) << "the sixth medal passes the limit";
    EXPECT_EQ(itemCarrierChain, 0);
    takeAt(2);
    EXPECT_EQ(itemCarrierChain, 1);
    // A hit while powered up: the automatic bomb.
    powerUp();
    f().invulnerable = 0;
    ObjTask* foe = OBJtaskCreate(nullptr, 7, objTag("TEST"));
    foe->work = OBJworkNew();
    foe->release = TSKgameCtrlKill;
    work()->lastCollider = objRef(foe);
    TSKfighterHit(task, work());
    EXPECT_EQ(itemCarrierChain, 0);
    menuResultCode = 0;
}

TEST_F(FighterPickUpPlayTest, TheStoryChainNeverRuns) {
    for (int i = 0; i < 8; ++i) takeAt(1);
    gameMainRunObjects();
    EXPECT_EQ(itemCarrierChain, 0);
    EXPECT_EQ(itemCarrierLiveOf(57), 0);
}

TEST_F(FighterPickUpPlayTest, GivingUpDestroysTheFighterOnce) {
    arcadeMode = true;
    replayIoMode = 1;
    frames(70, 0);
    const uint32_t giveUp = 0x10 | 0x20 | 0x40 | 0x8000;
    frames(299, giveUp);
    ASSERT_EQ(f().giveUpDone, 0);
    EXPECT_EQ(effects(96), 0);
    frame(giveUp);
    ASSERT_EQ(f().giveUpDone, 1);
    EXPECT_EQ(effects(96), 64) << "one burst of debris";
    EXPECT_EQ(effects(133) + effects(134) + effects(135) + effects(136), 1) << "one explosion";
    EXPECT_EQ(f().fireLock, 180);
    padHeld = 0;
}

TEST_F(FighterPickUpPlayTest, TheMissCountHoldsAtItsLargest) {
    f().misses = INT32_MAX;
    fighterMiss(work());
    EXPECT_EQ(fighterGetMissCount(), INT32_MAX);
}

}  // namespace
