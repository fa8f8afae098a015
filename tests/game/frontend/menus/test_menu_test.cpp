// GAME TEST MODE and its pages: the cursor kept for the run, TEST and the
// step-down switch, the play count, the volumes and the backup clear.
#include "game/frontend/menus/test_menu.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/system/apm_glue.h"
#include "game/frontend/menu_cursor.h"
#include "game/records/ranking_file.h"
#include "game/base/file_guard.h"
#include "platform/arcade/cabinet.h"
#include "tests/support/as_nobody.h"
#include "tests/game/frontend/menus_fixture.h"

namespace {

constexpr uint32_t kTest = 0x2000;
constexpr uint32_t kStepDown = 0x4000;

class OperatorMenuTest : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        testMenuCursor = 4;
        testMenuSlideIn = testMenuSlideOut = 0;
        testMenuResultCode = -1;
        leaveToPlatformTest = 0;
    }
    void TearDown() override {
        leaveToPlatformTest = 0;
        testMenuCursor = 4;
        MenusFixture::TearDown();
    }
    void openPage(ObjTaskFn act) {
        open(act);
        unlock();
        sounds.take();
    }
};

TEST_F(OperatorMenuTest, FirstVisitOpensOnExitLaterOnesOnTheLastChoice) {
    openPage(TSKtestMenu);
    EXPECT_EQ(testMenu.cursor, 4);
    pass(0, kUp);
    pass(0, kUp);
    pass(0, kUp);
    pass(kTest);
    EXPECT_EQ(testMenuResultCode, 2);
    ASSERT_TRUE(runOut());
    EXPECT_TRUE(sounds.take().empty()) << "no sound effects";
    openPage(TSKtestMenu);
    EXPECT_EQ(testMenu.cursor, 1);
}

TEST_F(OperatorMenuTest, StepDownOnExitWrapsToBookkeepingAndChoicesGiveTheirCodes) {
    openPage(TSKtestMenu);
    pass(kStepDown);
    EXPECT_EQ(testMenu.cursor, 0);
    const struct {
        int32_t row;
        int32_t code;
        uint8_t leave;
    } cases[] = {{0, 1, 0}, {2, 3, 0}, {3, 4, 1}, {4, 4, 0}};
    for (const auto& c : cases) {
        leaveToPlatformTest = 0;
        testMenuCursor = c.row;
        CloseMenuFrame();
        OBJtaskReleaseAll(nullptr);
        openPage(TSKtestMenu);
        pass(kButton1);
        EXPECT_EQ(testMenuResultCode, c.code) << c.row;
        EXPECT_EQ(leaveToPlatformTest, c.leave) << c.row;
    }
}

TEST_F(OperatorMenuTest, BookkeepingShowsThePlayCountReadOnce) {
    cabinet->bookkeeping.playCount = 37;
    openPage(TSKbookkeeping);
    cabinet->bookkeeping.playCount = 99;
    pass();
    EXPECT_NE(textEntry("37"), nullptr);
    EXPECT_NE(textEntry("PLAY COUNT"), nullptr);
    pass(kTest);
    EXPECT_EQ(testMenuResultCode, 0);
    EXPECT_TRUE(runOut());
}

// Each page places the cursor as it opens: on its EXIT or NO row.
TEST_F(OperatorMenuTest, PagesOpenTheCursorOnTheirOwnPoint) {
    const struct {
        ObjTaskFn act;
        float y;
    } cases[] = {{TSKbookkeeping, 75.0f}, {TSKsoundSetting, 125.0f}, {TSKbackupClear, 75.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        open(c.act);
        float x = 0.0f, y = 0.0f;
        menuCursorGet(&x, &y);
        EXPECT_FLOAT_EQ(x, 112.0f);
        EXPECT_FLOAT_EQ(y, c.y);
        OBJtaskReleaseAll(nullptr);
        pass();
    }
}

TEST_F(OperatorMenuTest, SoundSettingTestHeldWrapsTheVolumeAndSavesOnLeaving) {
    gameSettings.SE_VOLUME = 90;
    gameSettings.VOICE_VOLUME = 150;
    storeSettings();
    openPage(TSKsoundSetting);
    EXPECT_EQ(soundSettingMenu.cursor, 3);
    EXPECT_EQ(soundSettingMenu.values[0], 100) << "a stored 150 opens as 100";
    pass(0, kUp);
    pass(0, kUp);
    ASSERT_EQ(soundSettingMenu.cursor, 1);
    for (int32_t want : {100, 0, 10}) {
        pass(0, kTest);
        EXPECT_EQ(soundSettingMenu.values[1], want);
        EXPECT_EQ(gameSettings.SE_VOLUME, want);
    }
    pass(0, kLeft);
    pass(0, kLeft);
    EXPECT_EQ(gameSettings.SE_VOLUME, 0);
    pass(kStepDown);
    pass(kStepDown);
    pass(kButton1);
    ASSERT_TRUE(runOut());
    EXPECT_EQ(testMenuResultCode, 0);
    EXPECT_TRUE(configHas("SE_VOLUME=0"));
    EXPECT_TRUE(configHas("VOICE_VOLUME=100"));
    EXPECT_TRUE(sounds.take().empty());
}

// The file whose cleared table can't take its name, for the disk's seam.
std::string refusedRenameOf;

int refuseOneRename(const char* step, const std::string& path) {
    return std::string(step) == "rename" && path == refusedRenameOf ? EIO : 0;
}

// Both rankings with a first place of their own, in memory and on disk; the
// bytes of each file.
std::string rankingsPlayed(const WorkingFolder& folder) {
    for (std::unique_ptr<RankingTable>* table : {&rankingTables().all, &rankingTables().today}) {
        *table = std::make_unique<RankingTable>();
        rankingInitDefaults(**table);
        (*table)->at(0, 0, 0).score = 987654321;
    }
    const std::string played = rankingEncode(*rankingTables().all);
    for (const char* file : {kRankingAllFile, kRankingTodayFile}) {
        std::ofstream(folder.path(std::string("root/") + file), std::ios::binary) << played;
    }
    return played;
}

std::string rankingDefaults() {
    RankingTable defaults;
    rankingInitDefaults(defaults);
    return rankingEncode(defaults);
}

bool platformCleared(const arcade::Cabinet& cabinet) {
    return std::any_of(cabinet.sequenceCalls.begin(), cabinet.sequenceCalls.end(),
                       [](const arcade::SequenceCall& call) { return call.call == "clear-backup"; });
}

// COMPLETE only when every part was cleared and reached the disk; else NG
// and a line a part saying whether it was. The defaults are written beside
// both ranking files before anything is cleared: a ranking that can't be
// written (a folder in the way of its write) clears nothing, the platform's
// backup included; a cleared ranking that can't take its file's name stays
// as it was on disk and in memory, and the screen says so.
TEST_F(OperatorMenuTest, BackupClearClearsEveryPartOrSaysWhichItCleared) {
    const struct Case {
        const char* name;
        const char* blockedWrite;
        const char* refusedRename;
        bool bookkeeping, ranking, daily;
    } cases[] = {
        {"all cleared", nullptr, nullptr, true, true, true},
        {"daily ranking can't be written", kRankingTodayFile, nullptr, false, false, false},
        {"ranking can't be written", kRankingAllFile, nullptr, false, false, false},
        {"daily ranking can't take its name", nullptr, kRankingTodayFile, true, true, false},
    };
    const std::string defaults = rankingDefaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string played = rankingsPlayed(folder);
        for (const char* file : {kRankingAllFile, kRankingTodayFile}) {
            std::filesystem::remove_all(folder.path(std::string("root/") + file + ".tmp"));
        }
        if (c.blockedWrite) std::filesystem::create_directories(folder.path(std::string("root/") + c.blockedWrite + ".tmp"));
        refusedRenameOf = c.refusedRename ? folder.path(std::string("root/") + c.refusedRename) : "";
        fileStepFault = refuseOneRename;
        cabinet->bookkeeping.playCount = 37;
        cabinet->sequenceCalls.clear();
        openPage(TSKbackupClear);
        pass(0, kUp);
        pass(kTest);
        pass();
        fileStepFault = nullptr;
        const bool whole = c.bookkeeping && c.ranking && c.daily;
        EXPECT_NE(textEntry(whole ? "COMPLETE" : "BACKUP DATA CLEAR NG"), nullptr);
        if (!whole) {
            EXPECT_NE(textEntry(c.bookkeeping ? "BOOKKEEPING CLEARED" : "BOOKKEEPING NOT CLEARED"), nullptr);
            EXPECT_NE(textEntry(c.ranking ? "RANKING CLEARED" : "RANKING NOT CLEARED"), nullptr);
            EXPECT_NE(textEntry(c.daily ? "DAILY RANKING CLEARED" : "DAILY RANKING NOT CLEARED"), nullptr);
            // The answer, the three parts and the way out, top to bottom,
            // each 8-pixel line clear of the next.
            std::vector<float> rows;
            for (const DrawnEntry& e : drawn) {
                if (e.type == kDrawBitmapText && e.y > 100.0f && e.text != "TO EXIT") rows.push_back(e.y);
            }
            ASSERT_EQ(rows.size(), 5u);
            std::sort(rows.begin(), rows.end());
            for (size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i] - rows[i - 1], 9.0f) << i;
        }
        EXPECT_EQ(texts().size(), whole ? 4u : 7u) << "the title, the answer, the parts, the way out";
        EXPECT_EQ(platformCleared(*cabinet), c.bookkeeping) << "the platform is asked only once both rankings can be";
        EXPECT_EQ(cabinet->bookkeeping.playCount, c.bookkeeping ? 0 : 37);
        EXPECT_EQ(WorkingFolder::read(folder.path("root/ranking_100.dat")), c.ranking ? defaults : played);
        EXPECT_EQ(rankingEncode(*rankingTables().all), c.ranking ? defaults : played);
        EXPECT_EQ(WorkingFolder::read(folder.path("root/ranking_today_100.dat")), c.daily ? defaults : played);
        EXPECT_EQ(rankingEncode(*rankingTables().today), c.daily ? defaults : played);
        for (const char* file : {kRankingAllFile, kRankingTodayFile}) {
            const std::string beside = folder.path(std::string("root/") + file + ".tmp");
            const bool blocked = c.blockedWrite != nullptr && std::string(c.blockedWrite) == file;
            EXPECT_EQ(std::filesystem::exists(beside), blocked) << "nothing is left beside " << file;
        }
        pass(kButton1);
        EXPECT_TRUE(runOut());
    }
    rankingTables().all.reset();
    rankingTables().today.reset();
}

// Another user's player folder (root's, mode 0755) with the cabinet's own
// folder writable: the rankings can't be replaced, so nothing is cleared,
// the platform's bookkeeping included, and the screen says NG. The tests run
// as root, whom permission bits don't stop, so the clear runs as nobody.
TEST_F(OperatorMenuTest, BackupClearOnAPlayerFolderItCantWriteClearsNothing) {
    if (geteuid() != 0) GTEST_SKIP() << "tries as another user, which only root can become";
    const std::string played = rankingsPlayed(folder);
    std::filesystem::create_directories(folder.path("cabinet"));
    std::filesystem::permissions(folder.path("cabinet"), std::filesystem::perms::all);
    cabinet->bookkeepingPath = folder.path("cabinet/bookkeeping.txt");
    cabinet->bookkeeping.playCount = 37;
    ASSERT_TRUE(cabinet->keepBookkeeping());
    const std::string kept = WorkingFolder::read(cabinet->bookkeepingPath);
    std::filesystem::permissions(cabinet->bookkeepingPath, std::filesystem::perms::all);
    for (const std::string& at : {folder.path("root"), folder.dir().str()}) {
        std::filesystem::permissions(at, std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    }
    const std::string seen = answerAsNobody([this, &played] {
        openPage(TSKbackupClear);
        pass(0, kUp);
        pass(kTest);
        pass();
        std::string lines;
        for (const std::string& text : texts()) lines += text + "\n";
        lines += "play count " + std::to_string(cabinet->bookkeeping.playCount) + "\n";
        lines += rankingEncode(*rankingTables().all) == played ? "ranking kept\n" : "ranking changed\n";
        lines += rankingEncode(*rankingTables().today) == played ? "daily ranking kept\n" : "daily ranking changed\n";
        return lines;
    });
    EXPECT_EQ(seen,
              "BACKUP DATA CLEAR\nBACKUP DATA CLEAR NG\nBOOKKEEPING NOT CLEARED\nRANKING NOT CLEARED\n"
              "DAILY RANKING NOT CLEARED\nPRESS TEST OR BUTTON 1\nTO EXIT\nplay count 37\nranking kept\n"
              "daily ranking kept\n");
    EXPECT_EQ(WorkingFolder::read(cabinet->bookkeepingPath), kept);
    EXPECT_EQ(WorkingFolder::read(folder.path("root/ranking_100.dat")), played);
    EXPECT_EQ(WorkingFolder::read(folder.path("root/ranking_today_100.dat")), played);
    cabinet->bookkeepingPath.clear();
    rankingTables().all.reset();
    rankingTables().today.reset();
}

TEST_F(OperatorMenuTest, BackupClearResetsBothRankingsEvenWhenThePlatformFails) {
    rankingTables().all = std::make_unique<RankingTable>();
    rankingInitDefaults(*rankingTables().all);
    RankingTable defaults = *rankingTables().all;
    rankingTables().all->at(0, 0, 0).score = 987654321;
    rankingTables().today.reset();
    std::ofstream(folder.path("root/ranking_100.dat")) << "damaged";
    cabinet->queueAnswers("clear-backup", {false});
    openPage(TSKbackupClear);
    EXPECT_EQ(backupClearMenu.cursor, 1) << "opens on NO";
    pass(0, kUp);
    pass(kTest);
    const std::string expected = rankingEncode(defaults);
    EXPECT_EQ(rankingEncode(*rankingTables().all), expected);
    ASSERT_NE(rankingTables().today, nullptr);
    EXPECT_EQ(rankingEncode(*rankingTables().today), expected);
    EXPECT_EQ(WorkingFolder::read(folder.path("root/ranking_100.dat")), expected);
    EXPECT_EQ(WorkingFolder::read(folder.path("root/ranking_today_100.dat")), expected);
    pass();
    EXPECT_NE(textEntry("BACKUP DATA CLEAR NG"), nullptr);
    EXPECT_NE(textEntry("BOOKKEEPING NOT CLEARED"), nullptr);
    EXPECT_NE(textEntry("RANKING CLEARED"), nullptr);
    EXPECT_NE(textEntry("DAILY RANKING CLEARED"), nullptr);
    pass(kButton1);
    EXPECT_EQ(testMenuResultCode, 0);
    EXPECT_TRUE(runOut());
    rankingTables().all.reset();
    rankingTables().today.reset();
}

}  // namespace
