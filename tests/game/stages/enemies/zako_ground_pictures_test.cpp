// The ground and large ground enemies as a player meets them: each kind
// brought in by its first spawn row of the generated stages (its own
// movement script), at a place on the field, run by its act with the
// generated sprite-frame table, then drawn. Every one of them shows a body
// where it is and a turret at each aim slot it draws; its gun points are the
// content's marker anchors, apart from each other; the large kinds' boxes
// lie inside their pictures.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/pool/draw_store.h"
#include "game/pool/sprite_frame_table.h"
#include "game/pool/sprite_frames.h"
#include "game/stages/enemies/ground/zako_ground_large.h"
#include "game/stages/stage_field.h"
#include "tests/game/objects/eshot_fixture.h"
#include "tests/game/stages/enemies/enemy_fixture.h"

namespace {

class ZakoGroundPicturesTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        eshotFixtureClear();
        stageTablesUse(nullptr);
        OBJsetFrameTable(spriteFrameTable);
        stageFrame = 100;
        eshotFixtureFighter(112.0f, 270.0f, false);
    }
    void TearDown() override {
        OBJsetFrameTable({});
        EnemyFixture::TearDown();
        eshotFixtureClear();
        stageFrame = -1;
    }
    // The first row of the kind in the generated stages, moved to (x, y);
    // false when no stage brings it.
    static bool spawnFirstRow(int32_t kind, float x, float y) {
        for (int32_t stage = 1; stage <= 5; ++stage) {
            const SpawnRow* rows = stageSpawnTable(stage);
            for (int32_t i = 0; rows != nullptr && i < stageSpawnRowCount(stage); ++i) {
                if (rows[i].kind != kind) continue;
                SpawnRow row = rows[i];
                row.x = int32_t(x * 100.0f);
                row.y = int32_t(y * 100.0f);
                if (kind >= 70 && kind <= 73) row.extra[0] = 0;
                stageNumber = stage;
                stageSpawnRow(row, true);
                return true;
            }
        }
        return false;
    }
    static std::vector<ObjTask*> enemies() {
        std::vector<ObjTask*> out;
        OBJtaskWalk(kEnemyGroup, [&](ObjTask* task) {
            if (task->work != nullptr) out.push_back(task);
        });
        return out;
    }
    static void runFrames(int32_t frames) {
        for (int32_t f = 0; f < frames; ++f) {
            for (ObjTask* task : enemies()) {
                enemy(task->work).offscreenTimer = 0;
                enemy(task->work).shotCountdown = 1000;
                task->act(task);
            }
        }
    }
    static bool covers(const DrawObj& d, float x, float y) {
        return x >= float(d.dstX) && x <= float(d.dstX + d.dstW) && y >= float(d.dstY) && y <= float(d.dstY + d.dstH);
    }
};

struct GroundKindCase {
    int32_t kind;
    int32_t sprites;  // shadow, body and turrets, as drawn on the field
};

TEST_F(ZakoGroundPicturesTest, EveryGroundKindShowsItsBodyAndTurretsWhereItIs) {
    const GroundKindCase cases[] = {{20, 3}, {22, 3}, {24, 2}, {25, 2}, {60, 5}, {64, 2}, {61, 3}, {65, 3}, {66, 4}, {67, 4},
                                    {70, 2}, {71, 2}, {72, 2}, {73, 2}, {74, 3}, {75, 6}, {76, 3}, {77, 3}};
    int32_t found = 0;
    for (const GroundKindCase& c : cases) {
        OBJtaskReleaseAll(nullptr);
        if (!spawnFirstRow(c.kind, 112.0f, 120.0f)) continue;
        ++found;
        runFrames(2);
        bool seen = false;
        for (ObjTask* task : enemies()) {
            ObjWork* work = task->work;
            if (work->kind != c.kind || std::fabs(work->y - 120.0f) > 40.0f) continue;
            seen = true;
            const int before = OBJdrawStoreCount();
            work->draw(task, work);
            const int drawn = OBJdrawStoreCount() - before;
            EXPECT_EQ(drawn, c.sprites) << "kind " << c.kind << ": a frame with no picture was asked for";
            const float x = work->x + enemy(work).drawOffset.x, y = work->y + enemy(work).drawOffset.y;
            bool body = false;
            for (int i = before; i < OBJdrawStoreCount(); ++i) {
                const DrawObj& d = *OBJdrawStoreEntry(i);
                EXPECT_GT(d.dstW, 0) << "kind " << c.kind << " frame " << d.frameId;
                body = body || (d.layer == int32_t(work->depth) && covers(d, x, y));
            }
            EXPECT_TRUE(body) << "kind " << c.kind << " has no picture at its place";
            if (work->hitBoxCount > 0) {
                const HitBox& box = work->hitBoxes[0];
                bool boxDrawn = false;
                for (int i = before; i < OBJdrawStoreCount(); ++i)
                    boxDrawn = boxDrawn || covers(*OBJdrawStoreEntry(i), x + box.x, y + box.y);
                EXPECT_TRUE(boxDrawn) << "kind " << c.kind << " can be hit where nothing is drawn";
            }
        }
        EXPECT_TRUE(seen) << "kind " << c.kind;
    }
    EXPECT_GE(found, 12) << "the stages bring most ground kinds";
}

TEST_F(ZakoGroundPicturesTest, AMovingTanksTreadsRunAcrossItsBodyFrames) {
    // The first kind-20 row of the stages whose script drives it: its body
    // frame changes as its tread counter grows with the script's speed.
    for (int32_t stage = 1; stage <= 5; ++stage) {
        const SpawnRow* rows = stageSpawnTable(stage);
        for (int32_t i = 0; rows != nullptr && i < stageSpawnRowCount(stage); ++i) {
            if (rows[i].kind != 20) continue;
            OBJtaskReleaseAll(nullptr);
            SpawnRow row = rows[i];
            row.x = 11200;
            row.y = 12000;
            stageNumber = stage;
            stageSpawnRow(row, true);
            std::vector<int32_t> bodies;
            for (int32_t f = 0; f < 90 && !enemies().empty(); ++f) {
                runFrames(1);
                if (enemies().empty() || enemy(enemies().front()->work).steerSpeed <= 0.0f) continue;
                ObjWork* work = enemies().front()->work;
                const int before = OBJdrawStoreCount();
                work->draw(enemies().front(), work);
                if (OBJdrawStoreCount() > before + 1) bodies.push_back(OBJdrawStoreEntry(before + 1)->frameId);
            }
            if (bodies.size() < 30) continue;
            std::sort(bodies.begin(), bodies.end());
            bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
            EXPECT_GE(bodies.size(), 2u) << "stage " << stage << " row " << i;
            return;
        }
    }
    GTEST_SKIP() << "no stage drives a kind-20 tank";
}

TEST_F(ZakoGroundPicturesTest, TheStage3HulksEighteenTurretsAreDrawn) {
    ASSERT_TRUE(spawnFirstRow(62, 112.0f, 140.0f));
    runFrames(2);
    ObjTask* hulk = enemies().front();
    ASSERT_EQ(hulk->work->kind, 62);
    const int before = OBJdrawStoreCount();
    hulk->work->draw(hulk, hulk->work);
    int turrets = 0;
    for (int i = before; i < OBJdrawStoreCount(); ++i) turrets += OBJdrawStoreEntry(i)->layer == int32_t(hulk->work->depth);
    EXPECT_EQ(turrets, 18);
}

TEST_F(ZakoGroundPicturesTest, GunPointsAreTheMarkersAnchorsApartFromEachOther) {
    // Pairs of guns that fire together: a train car's two guns, an
    // emplacement's lenses, kind 60's, 66's and 67's guns.
    const std::pair<int32_t, int32_t> pairs[] = {{5440, 5441}, {5442, 5443}, {5444, 5445}, {5446, 5447}, {5448, 5449},
                                                 {5470, 5471}, {5473, 5472}, {5324, 5342}, {5317, 5318}, {5320, 5321}};
    for (auto [a, b] : pairs) {
        const ObjPoint pa = zakoGroundLargeMarker(a), pb = zakoGroundLargeMarker(b);
        EXPECT_GT(std::hypot(pa.x - pb.x, pa.y - pb.y), 8.0f) << a << " and " << b;
        EXPECT_GT(spriteFrameTable[a].w, 0) << a;
    }
}

TEST_F(ZakoGroundPicturesTest, LargeKindsBoxesLieInsideTheirPictures) {
    const std::pair<int32_t, int32_t> bodies[] = {{70, 5435}, {71, 5439}, {72, 5468}, {73, 5469}, {74, 5478},
                                                  {75, 5483}, {76, 5484}, {77, 5486}};
    for (auto [kind, frame] : bodies) {
        const HitBox& box = zakoGroundLargeKind(kind)->box;
        const SpriteFrame& row = spriteFrameTable[frame];
        EXPECT_LE(std::fabs(box.x) + box.halfWidth, float(row.w) / 2.0f) << "kind " << kind;
        EXPECT_LE(std::fabs(box.y) + box.halfHeight, float(row.h) / 2.0f) << "kind " << kind;
        EXPECT_GE(box.halfWidth, float(row.w) * 0.3f) << "kind " << kind;
        EXPECT_GE(box.halfHeight, float(row.h) * 0.3f) << "kind " << kind;
    }
    for (int32_t cell = 0; cell < 8; ++cell) EXPECT_GT(spriteFrameTable[5456 + cell].w, 0) << "wreck cell " << cell;
    EXPECT_GT(spriteFrameTable[5474].w, 0);
}

}  // namespace
