// Every mid-boss and stage boss counts in the play records: its init, as the
// spawner runs it, raises the stage progress that a game over keeps (1 a
// mid-boss, 2 a stage boss), whatever its family.
#include <gtest/gtest.h>

#include "game/play/stage_services.h"
#include "tests/game/bosses/boss_fixture.h"

namespace {

class BossRecordsTest : public BossFixture {};

TEST_F(BossRecordsTest, EveryBossInitRaisesTheStageProgress) {
    const struct {
        int32_t kind, stage, progress;
    } cases[] = {{80, 1, 1},  {81, 2, 1},  {82, 3, 1},  {83, 4, 1},  {84, 5, 1},  {85, 5, 1},
                 {100, 1, 2}, {101, 2, 2}, {102, 3, 2}, {103, 4, 2}, {104, 5, 2}, {105, 5, 2}};
    for (const auto& c : cases) {
        stageNumber = c.stage;
        stageProgress = 0;
        ObjTask* boss = spawnBoss(c.kind);
        ASSERT_NE(boss, nullptr) << "kind " << c.kind;
        ASSERT_NE(boss->work, nullptr) << "kind " << c.kind;
        EXPECT_EQ(stageProgress, c.progress) << "kind " << c.kind;
        OBJtaskReleaseAll(nullptr);
        OBJtaskPoolInit();
    }
    stageProgress = 0;
}

}  // namespace
