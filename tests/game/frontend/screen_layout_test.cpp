// Every menu as a player first sees it, with the generated sprites: each
// text and sprite inside the 224 x 288 screen and no text under a sprite
// drawn above it. A fault names the screen, the text and its rectangle.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/frontend/config_menu.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/menus/key_config_menu.h"
#include "game/frontend/menus/replay_menu.h"
#include "game/frontend/ranking_view.h"
#include "game/frontend/score_attack_menu.h"
#include "game/frontend/training_menu.h"
#include "game/pool/sprite_frame_table.h"
#include "game/records/ranking_file.h"
#include "tests/game/draw_list_check.h"
#include "tests/game/frontend/menus_fixture.h"

namespace {

class ScreenLayoutTest : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        OBJsetFrameTable(spriteFrameTable);
        rankingTables().all = std::make_unique<RankingTable>();
        rankingTables().today = std::make_unique<RankingTable>();
        configMenu.cursor = 0;
    }
    void TearDown() override {
        OBJtaskReleaseAll(nullptr);
        rankingTables() = RankingTables{};
        configMenu.cursor = 0;
        OBJsetFrameTable({});
        MenusFixture::TearDown();
    }
    // The frame's draws after the menu has settled, checked before the flush.
    std::vector<std::string> faults(const std::string& screen) {
        OBJdrawRequestsClear();
        OBJtaskWalk(13, [](ObjTask* task) {
            if ((task->flags & kObjTaskLive) && task->work && task->work->draw) task->work->draw(task, task->work);
        });
        std::vector<std::string> found = drawcheck::faultsNow(screen);
        OBJdrawRequestsClear();
        OBJdrawFlush();
        return found;
    }
    // Opened, unlocked and settled, then again with the cursor moved to
    // each row in turn (the highlight bar follows it).
    void expectClean(const std::string& screen, ObjTaskFn act, int rows) {
        storeSettings();
        open(act);
        passes(60);
        std::vector<std::string> found = faults(screen);
        for (int row = 1; row < rows; ++row) {
            pass(kDown, kDown);
            passes(12);
            const std::vector<std::string> more = faults(screen + ", row " + std::to_string(row));
            found.insert(found.end(), more.begin(), more.end());
        }
        EXPECT_TRUE(found.empty()) << drawcheck::joined(found);
        OBJtaskReleaseAll(nullptr);
        CloseMenuFrame();
    }
};

TEST_F(ScreenLayoutTest, TheListMenusKeepEveryRowAndHelpLineReadable) {
    expectClean("CONFIG", TSKconfigMenu, kConfigMenuRows);
    expectClean("TRAINING", TSKtrainingMenu, kTrainingMenuRows);
    expectClean("SCORE ATTACK", TSKscoreAttackMenu, kScoreAttackMenuRows);
}

TEST_F(ScreenLayoutTest, TheOtherMenusKeepTheirTextsReadable) {
    expectClean("MAIN MENU", TSKmainMenu, 1);
    expectClean("KEY CONFIG", TSKkeyConfigMenu, 1);
    expectClean("REPLAY", TSKreplayMenu, 1);
    menuResultCode = 3;
    expectClean("RANKING", TSKranking, 1);
}

}  // namespace
