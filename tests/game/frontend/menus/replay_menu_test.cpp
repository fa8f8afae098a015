// REPLAY: the scan of the kept folders (the 100 newest, newest first, only
// dated folders of their own, the broken ones marked), playing, refusing,
// the page arrows and deleting, and a delete the folder refuses.
#include "game/frontend/menus/replay_menu.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/base/file_guard.h"
#include "game/base/play_state.h"
#include "game/session/replay_layout.h"
#include "game/frontend/menus/replay_list.h"
#include "game/frontend/replay_folder_count.h"
#include "game/records/record_fields.h"
#include "tests/game/frontend/menus_fixture.h"
#include "tests/support/time_limit.h"

namespace {

class ReplayListMenuTest : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        replayListCursor = replayListPage = replayListOffset = 0;
        std::filesystem::create_directories(folder.path("root/replay"));
    }
    void TearDown() override {
        replayChosenFolder.clear();
        replayChosenFirstStage = 1;
        trainingStartStage = 0;
        replayList.fill(ReplayListSlot{});
        replayChosenUnplayable = false;
        fileStepFault = nullptr;
        leaveFolderAsItIs("");
        MenusFixture::TearDown();
    }
    static std::string name(int i) {
        char text[32];
        std::snprintf(text, sizeof text, "20260101_%06d", i);
        return text;
    }
    // A kept replay with its summary (none when mode is -1) and, of the
    // given size, the stage its mode starts on.
    std::string keep(const std::string& folderName, int32_t mode, uint64_t score = 1234, int32_t mark = 1,
                     size_t stageBytes = kReplayHeaderBytes) {
        const std::string dir = folder.path("root/replay/" + folderName);
        std::filesystem::create_directories(dir);
        if (mode < 0) return dir;
        if (stageBytes > 0 && replayFirstStageOfMode(mode) > 0) {
            char stage[32];
            std::snprintf(stage, sizeof stage, "/rep_st%02d.dat", int(replayFirstStageOfMode(mode)));
            std::ofstream(dir + stage, std::ios::binary) << std::string(stageBytes, '\0');
        }
        ReplayInfo info;
        info.score = score;
        info.category = mode;
        info.alwaysOne = mark;
        uint8_t bytes[kReplayInfoBytes] = {};
        encodeRecord(&info, kReplayInfoLayout, bytes);
        std::ofstream(dir + "/rep_info.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        return dir;
    }
    void openList() {
        open(TSKreplayMenu);
        unlock();
        sounds.take();
    }
};

TEST_F(ReplayListMenuTest, ScanKeepsTheHundredNewestNewestFirstAndOnlyDatedFolders) {
    for (int i = 0; i < 105; ++i) keep(name(i), i % 9, 1000u + unsigned(i));
    std::filesystem::create_directories(folder.path("root/replay/temp"));
    std::ofstream(folder.path("root/replay/notes.txt")) << "x";
    EXPECT_EQ(replayFolderCount(), 105);
    replayListScan();
    EXPECT_EQ(replayList[0].folder, name(104));
    EXPECT_EQ(replayList[99].folder, name(5));
    for (const ReplayListSlot& slot : replayList) EXPECT_EQ(slot.present, 1);
    EXPECT_STREQ(replayList[0].line, (name(104) + " SA ST 2 ").c_str());
    EXPECT_STREQ(replayList[0].scoreLine, "                    1104");
}

// A replay that can't play is listed as broken, without a score, and
// refused with the cancel sound: a summary missing, short, not marked whole
// or with a mode outside 0..8, or the first stage's file missing or shorter
// than a header (a kill or a full disk left it so).
TEST_F(ReplayListMenuTest, ReplaysThatCantPlayAreListedAsBrokenAndRefused) {
    keep(name(1), 2, 5, 0);                          // not marked whole
    keep(name(2), -1);                               // no summary
    keep(name(3), 12, 7, 1);                         // a mode word outside 0..8
    keep(name(4), 5, 9, 1, 0);                       // no stage 2 for "SA ST 2"
    keep(name(5), 1, 9, 1, kReplayHeaderBytes - 1);  // stage 1 cut short
    keep(name(0), 3, 42);
    EXPECT_EQ(replayFolderCount(), 6);
    openList();
    EXPECT_STREQ(replayList[5].line, (name(0) + " EXPERT  ").c_str());
    EXPECT_TRUE(replayList[5].playable);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(replayList[size_t(row)].present, 1);
        EXPECT_FALSE(replayList[size_t(row)].playable);
        EXPECT_STREQ(replayList[size_t(row)].line, (name(5 - row) + " BROKEN  ").c_str());
        EXPECT_STREQ(replayList[size_t(row)].scoreLine, "");
        replayMenu.list.cursor = row;
        pass(kButton1);
        EXPECT_EQ(played("cancel"), 1);
        sounds.take();
        EXPECT_TRUE(menuOpen());
        EXPECT_EQ(menuResultCode, 0);
    }
    EXPECT_NE(textEntry(name(4) + " BROKEN  "), nullptr);
}

// A pipe in a summary's place would hold the list's scan in its open for
// good: it is no summary, at once, as a folder in its place is not.
TEST_F(ReplayListMenuTest, APipeAsASummaryIsListedAsBrokenAtOnce) {
    std::filesystem::remove(keep(name(1), 2) + "/rep_info.dat");
    ASSERT_EQ(::mkfifo(folder.path("root/replay/" + name(1) + "/rep_info.dat").c_str(), 0644), 0);
    std::filesystem::remove(keep(name(2), 2) + "/rep_info.dat");
    std::filesystem::create_directories(folder.path("root/replay/" + name(2) + "/rep_info.dat"));
    keep(name(3), 2);
    const std::string lines = answerWithin(kAtOnce, [] {
        replayListScan();
        return std::string(replayList[0].line) + "|" + replayList[1].line + "|" + replayList[2].line;
    });
    EXPECT_EQ(lines, name(3) + " ORIGINAL|" + name(2) + " BROKEN  |" + name(1) + " BROKEN  ");
}

// A broken replay is deleted as any other, and frees its place.
TEST_F(ReplayListMenuTest, ABrokenReplayCanBeDeleted) {
    const std::string dir = keep(name(1), 4, 5, 1, 0);
    openList();
    ASSERT_FALSE(replayList[0].playable);
    pass(0x20);
    EXPECT_EQ(replayMenu.subState, kReplayMenuPrompt);
    pass(kButton1);
    EXPECT_FALSE(std::filesystem::exists(dir));
    EXPECT_NE(textEntry("DELETE REPLAY OK!"), nullptr);
    EXPECT_EQ(replayFolderCount(), 0);
}

// A folder the game was told to leave as it is (its lock could not be
// opened: another copy may be using it) and one the disk won't let go of
// (EACCES on the rename that takes it from the list, as a folder of another
// user gives) keep the replay, and the message says it was not deleted; the
// row is still there after.
TEST_F(ReplayListMenuTest, ADeleteTheFolderRefusesSaysSoAndKeepsTheReplay) {
    struct Case {
        const char* name;
        bool leftAsItIs;
    };
    const std::string dir = keep(name(1), 0);
    openList();
    for (const Case& c : {Case{"left as it is", true}, Case{"can't be written", false}}) {
        SCOPED_TRACE(c.name);
        if (c.leftAsItIs) leaveFolderAsItIs(folder.path("root"));
        fileStepFault = c.leftAsItIs ? nullptr : +[](const char* step, const std::string&) {
            return std::string(step) == "rename" ? EACCES : 0;
        };
        pass(0x20);
        sounds.take();
        pass(kButton1);
        EXPECT_EQ(played("cancel"), 1);
        EXPECT_EQ(replayMenu.subState, kReplayMenuNotDeleted);
        EXPECT_NE(textEntry("REPLAY CANNOT BE DELETED"), nullptr);
        EXPECT_EQ(textEntry("DELETE REPLAY OK!"), nullptr);
        EXPECT_TRUE(std::filesystem::exists(dir + "/rep_st01.dat"));
        EXPECT_TRUE(std::filesystem::exists(dir + "/rep_info.dat"));
        passes(kReplayMenuMessageFrames);
        EXPECT_EQ(replayMenu.subState, kReplayMenuList);
        EXPECT_STREQ(replayList[0].line, (name(1) + " NOVICE  ").c_str());
        EXPECT_TRUE(replayList[0].playable);
        fileStepFault = nullptr;
        leaveFolderAsItIs("");
    }
}

// Once the rename has taken the folder from the list, the replay is
// deleted, whatever a later step of the delete leaves (a refused sync or
// removal, a file that isn't the game's): the message says so, the row and
// the count are gone; a refused rename keeps the row whole. The word always
// matches the list after it.
TEST_F(ReplayListMenuTest, TheMessageSaysWhetherTheReplayIsStillListed) {
    static std::string refusedStep;
    static std::string refusedEnd;
    const struct {
        const char* step;
        const char* end;
        bool foreignFile;
        bool deleted;
    } cases[] = {
        {"rename", ".deleted", false, false}, {"sync", "replay", false, true},
        {"remove", "rep_st01.dat", false, true}, {"remove", "rep_info.dat", false, true},
        {"remove", ".deleted", false, true}, {"", "", true, true},
    };
    openList();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.end << " " << c.foreignFile);
        const std::string dir = keep(name(1), 0);
        if (c.foreignFile) std::ofstream(dir + "/.directory") << "a file manager's";
        replayListScan();
        refusedStep = c.step;
        refusedEnd = c.end;
        fileStepFault = +[](const char* step, const std::string& path) {
            const bool ends = path.size() >= refusedEnd.size() &&
                              path.compare(path.size() - refusedEnd.size(), std::string::npos, refusedEnd) == 0;
            return step == refusedStep && ends ? EACCES : 0;
        };
        pass(0x20);
        sounds.take();
        pass(kButton1);
        fileStepFault = nullptr;
        EXPECT_EQ(played(c.deleted ? "ok" : "cancel"), 1);
        EXPECT_NE(textEntry(c.deleted ? "DELETE REPLAY OK!" : "REPLAY CANNOT BE DELETED"), nullptr);
        EXPECT_EQ(textEntry(c.deleted ? "REPLAY CANNOT BE DELETED" : "DELETE REPLAY OK!"), nullptr);
        passes(kReplayMenuMessageFrames);
        EXPECT_EQ(replayMenu.subState, kReplayMenuList);
        EXPECT_EQ(replayFolderCount(), c.deleted ? 0 : 1);
        EXPECT_EQ(replayList[0].present, c.deleted ? 0 : 1);
        EXPECT_EQ(replayList[0].playable, !c.deleted);
        std::filesystem::remove_all(dir);
        std::filesystem::remove_all(folder.path("root/replay/." + name(1) + ".deleted"));
    }
}

// Only folders of their own are replay places: a link to a replay folder
// elsewhere, a link to nowhere, a plain file and the working folder (by its
// real path, whatever its name) are neither listed nor counted.
TEST_F(ReplayListMenuTest, OnlyRealFoldersAreListedAndCounted) {
    keep(name(1), 0);
    const std::string elsewhere = keep(name(2), 0);
    std::filesystem::rename(elsewhere, folder.path("elsewhere"));
    std::filesystem::create_directory_symlink(folder.path("elsewhere"), folder.path("root/replay/" + name(3)));
    std::filesystem::create_directory_symlink(folder.path("nowhere"), folder.path("root/replay/" + name(4)));
    std::ofstream(folder.path("root/replay/" + name(5))) << "a file";
    std::filesystem::create_directories(folder.path("root/replay/work"));
    replayTempFolder = folder.path("root/replay/work");
    EXPECT_EQ(replayFolderCount(), 1);
    openList();
    replayTempFolder.clear();
    EXPECT_STREQ(replayList[0].line, (name(1) + " NOVICE  ").c_str());
    EXPECT_EQ(replayList[1].present, 0);
}

// The viewer could not load the chosen replay: the list opens saying so,
// then shows its rows.
TEST_F(ReplayListMenuTest, AReplayThatFailedToLoadIsSaidWhenTheListOpens) {
    keep(name(1), 0);
    replayChosenUnplayable = true;
    openList();
    EXPECT_FALSE(replayChosenUnplayable);
    EXPECT_EQ(replayMenu.subState, kReplayMenuUnplayable);
    EXPECT_NE(textEntry("REPLAY CANNOT BE PLAYED"), nullptr);
    passes(kReplayMenuMessageFrames);
    EXPECT_EQ(replayMenu.subState, kReplayMenuList);
    pass();
    EXPECT_EQ(textEntry("REPLAY CANNOT BE PLAYED"), nullptr);
    EXPECT_EQ(replayList[0].present, 1);
}

// Only the summary's first 40 bytes are read: a longer file reads as its
// record, a shorter one as none, and is listed as broken.
TEST_F(ReplayListMenuTest, TheSummaryIsItsFirstFortyBytes) {
    const struct {
        const char* tail;
        size_t keptBytes;
        int32_t mark;
        uint64_t score;
    } cases[] = {{"", kReplayInfoBytes, 1, 4321}, {"trailing", kReplayInfoBytes, 1, 4321},
                 {"", kReplayInfoBytes - 1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keptBytes << " " << c.tail);
        const std::string dir = keep(name(1), 4, 4321);
        std::string bytes = WorkingFolder::read(dir + "/rep_info.dat").substr(0, c.keptBytes) + c.tail;
        std::ofstream(dir + "/rep_info.dat", std::ios::binary | std::ios::trunc) << bytes;
        replayListScan();
        EXPECT_EQ(replayList[0].present, 1);
        EXPECT_EQ(replayList[0].playable, c.mark == 1);
        EXPECT_EQ(replayList[0].info.alwaysOne, c.mark);
        EXPECT_EQ(replayList[0].info.score, c.score);
    }
}

TEST_F(ReplayListMenuTest, PlayingLeavesTheFolderAndStageForTheViewer) {
    const std::string dir = keep(name(1), 6);
    playIsRecorded = 1;
    openList();
    pass(kButton1);
    EXPECT_EQ(played("ok"), 1);
    EXPECT_EQ(menuResultCode, 6);
    EXPECT_EQ(replayChosenFolder, dir);
    EXPECT_EQ(replayChosenFirstStage, 3);
    EXPECT_EQ(trainingStartStage, -1);
    EXPECT_EQ(playIsRecorded, 0);
    ASSERT_TRUE(runOut());
}

TEST_F(ReplayListMenuTest, PageArrowsStopSilentlyAtTheFirstAndLastPage) {
    openList();
    pass(0, kLeft);
    EXPECT_EQ(replayListPage, 0);
    EXPECT_TRUE(sounds.take().empty());
    for (int i = 0; i < 9; ++i) {
        pass(0, kRight);
        soundLayerState().soundGuard.fill(0);
    }
    EXPECT_EQ(played("cursor"), 9);
    sounds.take();
    pass(0, kRight);
    EXPECT_EQ(replayListPage, 9);
    EXPECT_EQ(replayListOffset, 90);
    EXPECT_TRUE(sounds.take().empty());
    EXPECT_NE(textEntry("PAGE 10/10"), nullptr);
}

TEST_F(ReplayListMenuTest, DeletingThePagesLastReplayLeavesNoDataAfterTheMessage) {
    const std::string dir = keep(name(1), 0);
    gameSettings.BUTTON_01 = 5;
    gameSettings.BUTTON_02 = 3;
    storeSettings();
    openList();
    EXPECT_NE(textEntry("5 BUTTON TO PLAY"), nullptr);
    EXPECT_NE(textEntry("3 BUTTON TO DELETEY"), nullptr);
    pass(0x20);
    EXPECT_EQ(replayMenu.subState, kReplayMenuPrompt);
    EXPECT_NE(textEntry("YES= 5 BUTTON"), nullptr);
    EXPECT_NE(textEntry(" NO= 3 BUTTON"), nullptr);
    pass(kButton1);
    EXPECT_FALSE(std::filesystem::exists(dir));
    EXPECT_NE(textEntry("DELETE REPLAY OK!"), nullptr);
    passes(kReplayMenuMessageFrames - 1);
    EXPECT_EQ(replayMenu.subState, kReplayMenuDeleted);
    pass();
    EXPECT_EQ(replayMenu.subState, kReplayMenuList);
    pass();
    EXPECT_NE(textEntry("NO DATA"), nullptr);
    EXPECT_EQ(replayList[0].present, 0);
}

TEST_F(ReplayListMenuTest, ButtonTwoOnExitOrAnEmptyRowIsRefused) {
    keep(name(1), 0);
    replayListCursor = kReplayMenuExitRow;
    openList();
    for (int row : {kReplayMenuExitRow, 1}) {
        replayMenu.list.cursor = row;
        pass(0x20);
        EXPECT_EQ(played("cancel"), 1) << row;
        sounds.take();
        EXPECT_EQ(replayMenu.subState, kReplayMenuList);
    }
    replayMenu.list.cursor = kReplayMenuExitRow;
    pass(kButton1);
    EXPECT_EQ(menuResultCode, 3);
}

}  // namespace
