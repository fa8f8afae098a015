// A powered-up kill as the play runs it: the kill through the enemy's hit
// callback, then the game main's object passes (the acts, the bullet-cancel
// queue's step, the collision pass) over a real fighter. The revenge bullets
// fly; the kill's cancel takes back only what the enemy had fired before.
// Also the shot hit's sound under the settings' sound switch.
#include "tests/game/stages/enemies/enemy_fixture.h"

#include "game/flow/game_main_passes.h"
#include "game/objects/enemy_score.h"
#include "game/objects/fighter.h"
#include "game/objects/fighter_counters.h"
#include "game/records/settings_file.h"
#include "game/system/game_main_words.h"

namespace {

class EnemyRevengeTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        gamePhase = 3;
        gamePaused = 0;
        actPassCount = actPassRequest = 1;
        slowMotionFrames = slowMotionPeriod = slowMotionPeriodInUse = 0;
        settingsSnapshot.systemWord = 3;
        enemyShotStop = 0;
        eshotLiveCount = 0;
    }
    void TearDown() override {
        gamePhase = 0;
        EnemyFixture::TearDown();
    }

    // The play fighter after its set-up, powered up with a bonus counter
    // that earns revenge at the rank level of ORIGINAL.
    ObjWork* poweredFighter() {
        ObjTask* task = OBJtaskCreate(TSKfighterAct, kFighterGroup, objTag("FIGH"));
        task->act(task);
        fighterSetControl(1);
        fighterSetWeaponsOn(1);
        fighterSetAbsent(0);
        fighter(task->work).invulnerable = 1000;
        fighterSetEnergy(kFighterEnergyMax);
        fighterSetPowerUp(1);
        fighterSetBonusCounter(2000);
        return task->work;
    }
    static int liveShots(int32_t type) {
        int n = 0;
        OBJtaskWalk(kGroupEnemyShotsOf, [&](ObjTask* task) {
            n += task->work != nullptr && task->work->kind == type && task->state == kObjStateRun;
        });
        return n;
    }
    static int items(int32_t kind) {
        int n = 0;
        OBJtaskWalk(kItemGroup, [&](ObjTask* task) { n += task->work != nullptr && task->work->kind == kind; });
        return n;
    }
    static constexpr int kGroupEnemyShotsOf = 11;
};

TEST_F(EnemyRevengeTest, RevengeBulletsOutliveTheKillsOwnCancel) {
    const ObjWork* player = poweredFighter();
    ASSERT_TRUE(fighterIsPowerUp());
    // Far from the fighter: no point-blank items instead of bullets.
    ObjTask* foe = makeEnemy(1, 10, player->x, 40.0f);
    enter(foe);
    // A bullet the enemy fired while alive: the kill takes it back.
    TSKeshotCreate(0, 512, 100.0f, 0, 0, objRef(foe), foe->work->x, foe->work->y + 10.0f);
    const int before = liveShots(0);
    ASSERT_EQ(before, 1);
    hit(foe, 6, 100);
    ASSERT_EQ(foe->work->lifeState, 3);
    const int revenge = liveShots(150);
    ASSERT_GT(revenge, 0);
    const int levelItemsBefore = items(enemyScoreLevel());
    gameMainRunObjects();
    EXPECT_EQ(liveShots(150), revenge) << "the kill's cancel turned the revenge into items";
    EXPECT_EQ(liveShots(0), 0);
    EXPECT_EQ(items(enemyScoreLevel()), levelItemsBefore + 1);
    for (int frame = 0; frame < 5; ++frame) gameMainRunObjects();
    EXPECT_EQ(liveShots(150), revenge);
}

TEST_F(EnemyRevengeTest, TheShotSoundWaitsForTheSoundSwitch) {
    const int32_t saved = gameSettings.SOUND_OUT;
    struct Case {
        int32_t soundOut, cooldown;
    };
    for (const Case c : {Case{0, 0}, Case{1, 5}}) {
        gameSettings.SOUND_OUT = c.soundOut;
        enemyShotSoundCooldown = 0;
        ObjTask* foe = makeEnemy(0, 1000, 112.0f, 144.0f);
        enter(foe);
        hit(foe, 6, 1);
        EXPECT_EQ(enemyShotSoundCooldown, c.cooldown) << "SOUND_OUT " << c.soundOut;
    }
    gameSettings.SOUND_OUT = saved;
}

}  // namespace
