// The replay folders, the summary and the work images of the header.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "game/pool/obj_work.h"
#include "tests/game/core/replay_fixture.h"
#include "tests/support/as_nobody.h"

namespace {

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

platform::LocalTime localTime(int year, int month, int day, int hour, int minute, int second) {
    platform::LocalTime at;
    at.year = year;
    at.month = month;
    at.day = day;
    at.hour = hour;
    at.minute = minute;
    at.second = second;
    return at;
}

TEST_F(ReplayTest, ThePlayStartNamesTheDatedFolderAndClearsTheWorkingOne) {
    clock.setLocalTime(localTime(2026, 3, 4, 5, 6, 7));
    std::filesystem::remove_all(replayTempFolder);
    replayMakeFolder();
    EXPECT_EQ(replayDatedFolder, folder.path("root/replay/20260304_050607"));
    EXPECT_TRUE(std::filesystem::is_directory(replayTempFolder));
    folder.dir().write("root/replay/temp/rep_st02.dat", "old");
    folder.dir().write("root/replay/temp/rep_info.dat", "old");
    folder.dir().write("root/replay/temp/mine.txt", "kept");
    replayMakeFolder();
    EXPECT_EQ(namesIn(replayTempFolder), std::vector<std::string>{"mine.txt"});
    EXPECT_FALSE(std::filesystem::exists(replayDatedFolder));
}

// Plays begun in one second, and one begun a second before midnight whose
// next second is kept already: each keeps a folder of its own, named as the
// list reads names.
TEST_F(ReplayTest, APlayBegunInTheSecondOfAKeptOneTakesTheNextFreeSecond) {
    clock.setLocalTime(localTime(2026, 12, 31, 23, 59, 58));
    folder.dir().write("root/replay/20261231_235959/rep_info.dat", "kept");
    const char* expected[] = {"20261231_235958", "20270101_000000", "20270101_000001"};
    for (const char* name : expected) {
        replayMakeFolder();
        EXPECT_EQ(replayDatedFolder, folder.path(std::string("root/replay/") + name));
        folder.dir().write("root/replay/temp/rep_st01.dat", "stage");
        folder.dir().write("root/replay/temp/rep_info.dat", name);
        playIsRecorded = 1;
        replayWrites.stages = 1;
        EXPECT_TRUE(replayCommitFolder()) << name;
        EXPECT_EQ(WorkingFolder::read(replayDatedFolder + "/rep_info.dat"), name);
    }
}

TEST_F(ReplayTest, KeepingAReplayCopiesOnlyTheSevenNames) {
    replayMakeFolder();
    for (const char* name : {"rep_st01.dat", "rep_st06.dat", "rep_info.dat", "rep_st07.dat", "notes.txt"}) {
        folder.dir().write(std::string("root/replay/temp/") + name, name);
    }
    playIsRecorded = 1;
    replayWrites.stages = 1;
    EXPECT_TRUE(replayCommitFolder());
    EXPECT_EQ(namesIn(replayDatedFolder), (std::vector<std::string>{"rep_info.dat", "rep_st01.dat", "rep_st06.dat"}));
    const std::string dated = replayDatedFolder.substr(replayDatedFolder.rfind('/') + 1);
    EXPECT_EQ(namesIn(folder.path("root/replay")), (std::vector<std::string>{dated, "temp"}));  // nothing aside
    EXPECT_EQ(WorkingFolder::read(replayDatedFolder + "/rep_st06.dat"), "rep_st06.dat");
    EXPECT_EQ(namesIn(replayTempFolder), (std::vector<std::string>{"notes.txt", "rep_st07.dat"}));
}

// A file that can't be copied (the file-size limit stands in for a full
// disk) is moved instead; when the dated folder can't be made at all, the
// play's replay stays in the working folder and the log says where.
TEST_F(ReplayTest, AReplayThatCantBeCopiedIsMovedOrKept) {
    replayMakeFolder();
    const std::string stage(20000, 's');
    folder.dir().write("root/replay/temp/rep_st01.dat", stage);
    folder.dir().write("root/replay/temp/rep_info.dat", "info");
    playIsRecorded = 1;
    replayWrites.stages = 1;
    const std::string aside = folder.path("root/replay/.") + replayDatedFolder.substr(replayDatedFolder.rfind('/') + 1) +
                              ".part";
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 10000;
    setrlimit(RLIMIT_FSIZE, &limited);
    replayCommitFolder();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(WorkingFolder::read(replayDatedFolder + "/rep_st01.dat"), stage);
    EXPECT_EQ(WorkingFolder::read(replayDatedFolder + "/rep_info.dat"), "info");
    EXPECT_TRUE(std::filesystem::is_empty(replayTempFolder));
    EXPECT_EQ(folder.logLines().back(),
              replayTempFolder + "/rep_st01.dat : moved to " + aside + "/rep_st01.dat, as it could not be copied");
    EXPECT_FALSE(std::filesystem::exists(aside));

    folder.dir().write("root/replay/temp/rep_st02.dat", stage);
    std::filesystem::remove_all(replayDatedFolder);
    folder.dir().write(replayDatedFolder.substr(folder.dir().str().size() + 1), "a file in the folder's place");
    EXPECT_FALSE(replayCommitFolder());
    EXPECT_EQ(WorkingFolder::read(replayTempFolder + "/rep_st02.dat"), stage);
    EXPECT_EQ(folder.logLines().back(), "replay save fail : not copied to " + replayDatedFolder +
                                            " (Not a directory), kept in " + replayTempFolder);
}

// A replay not saved is held in the working folder: the exit leaves it,
// and the next play start saves it to its own dated folder before the new
// play takes the folder, or, when that still fails, gives it up (logged).
TEST_F(ReplayTest, AReplayNotSavedIsHeldUntilTheNextPlayStartSavesIt) {
    for (const bool freed : {true, false}) {
        SCOPED_TRACE(freed);
        std::filesystem::remove_all(folder.path("root/replay"));
        platform::LocalTime now;
        now.year = 2026;
        clock.setLocalTime(now);
        replayMakeFolder();
        const std::string held = replayDatedFolder;
        const std::string stage = stageFile(ReplayHeader{}, {0xDEADBEEF});
        folder.dir().write("root/replay/temp/rep_st01.dat", stage);
        folder.dir().write("root/replay/temp/rep_info.dat", infoFile());
        folder.dir().write(held.substr(folder.dir().str().size() + 1), "a file in the folder's place");
        playIsRecorded = 1;
        replayWrites.stages = 1;
        EXPECT_FALSE(replayCommitFolder());
        EXPECT_TRUE(replayHeldUnsaved());
        replayClearFolder();  // the exit
        EXPECT_EQ(WorkingFolder::read(replayTempFolder + "/rep_st01.dat"), stage);
        if (freed) std::filesystem::remove(held);

        platform::LocalTime later;
        later.year = 2027;
        clock.setLocalTime(later);
        replayMakeFolder();
        EXPECT_NE(replayDatedFolder, held);
        EXPECT_TRUE(std::filesystem::is_empty(replayTempFolder));
        if (freed) {
            EXPECT_EQ(WorkingFolder::read(held + "/rep_st01.dat"), stage);
            EXPECT_EQ(WorkingFolder::read(held + "/rep_info.dat"), infoFile());
            EXPECT_EQ(folder.logLines().back(), "replay saved : " + held + ", held since its play");
        } else {
            EXPECT_EQ(folder.logLines().back(), "replay given up : " + held +
                                                    " could not be saved again; the next play records in " +
                                                    replayTempFolder);
        }
        folder.dir().write("root/replay/temp/rep_st01.dat", "next play");
        replayWrites.stages = 1;
        EXPECT_TRUE(replayCommitFolder());
        EXPECT_EQ(WorkingFolder::read(replayDatedFolder + "/rep_st01.dat"), "next play");
    }
}

TEST_F(ReplayTest, AnUnrecordedPlayIsNotKeptButStillCleared) {
    replayMakeFolder();
    folder.dir().write("root/replay/temp/rep_st01.dat", "x");
    playIsRecorded = 0;
    replayCommitFolder();
    EXPECT_FALSE(std::filesystem::exists(replayDatedFolder));
    EXPECT_TRUE(std::filesystem::is_empty(replayTempFolder));
}

TEST_F(ReplayTest, DeletingAFolderLeavesItWhenOtherFilesRemain) {
    folder.dir().write("root/replay/a/rep_st01.dat", "x");
    folder.dir().write("root/replay/a/rep_info.dat", "x");
    folder.dir().write("root/replay/b/rep_st05.dat", "x");
    folder.dir().write("root/replay/b/photo.png", "x");
    EXPECT_TRUE(replayDeleteFolder(folder.path("root/replay/a")));
    EXPECT_FALSE(replayDeleteFolder(folder.path("root/replay/b")));  // still there, still counted
    EXPECT_FALSE(std::filesystem::exists(folder.path("root/replay/a")));
    EXPECT_EQ(namesIn(folder.path("root/replay/b")), std::vector<std::string>{"photo.png"});
}

// Each removal of a delete asks the file guard first: under the folder left
// as it is nothing goes, and a removal the disk refuses stops the delete;
// either way the answer is false and the log says which file stayed.
TEST_F(ReplayTest, ADeleteTheFolderRefusesIsToldAndRemovesNothingMore) {
    struct Case {
        const char* name;
        bool leftAsItIs;
        const char* failing;  // the path's end whose removal fails with EACCES
        std::vector<std::string> left;
        const char* logged;
    };
    const Case cases[] = {
        {"left as it is", true, "", {"rep_info.dat", "rep_st01.dat", "rep_st03.dat"},
         "/rep_st01.dat : can't be deleted (Read-only file system); the replay stays"},
        {"a stage file refused", false, "rep_st03.dat", {"rep_info.dat", "rep_st03.dat"},
         "/rep_st03.dat : can't be deleted (Permission denied); the replay stays"},
        {"the folder refused", false, "replay/r", {},
         " : its replay files are deleted, but it stays (Permission denied)"},
    };
    static std::string failing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = folder.path("root/replay/r");
        for (const char* name : {"rep_st01.dat", "rep_st03.dat", "rep_info.dat"}) {
            folder.dir().write(std::string("root/replay/r/") + name, "x");
        }
        failing = c.failing;
        leaveFolderAsItIs(c.leftAsItIs ? folder.path("root") : "");
        fileStepFault = +[](const char* step, const std::string& path) {
            const bool ends = !failing.empty() && path.size() >= failing.size() &&
                              path.compare(path.size() - failing.size(), std::string::npos, failing) == 0;
            return std::string(step) == "remove" && ends ? EACCES : 0;
        };
        EXPECT_FALSE(replayDeleteFolder(dir));
        fileStepFault = nullptr;
        leaveFolderAsItIs("");
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_EQ(namesIn(dir), c.left);
        EXPECT_EQ(folder.logLines().back(), dir + c.logged);
        std::filesystem::remove_all(dir);
    }
}

// A folder another user's copy kept (its owner's, mode 0755): the disk
// refuses the first removal, nothing goes and the answer says so. The tests
// run as root, whom permission bits don't stop, so the delete runs as nobody.
TEST_F(ReplayTest, ADeleteInAFolderThatCantBeWrittenRemovesNothing) {
    if (geteuid() != 0) GTEST_SKIP() << "tries as another user, which only root can become";
    const std::string dir = folder.path("root/replay/r");
    for (const char* name : {"rep_st01.dat", "rep_info.dat"}) {
        folder.dir().write(std::string("root/replay/r/") + name, "x");
    }
    for (std::string at = dir; at.size() >= folder.dir().str().size();
         at = std::filesystem::path(at).parent_path().string()) {
        std::filesystem::permissions(at, std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    }
    EXPECT_EQ(answerAsNobody([&dir] { return std::string(replayDeleteFolder(dir) ? "deleted" : "kept"); }), "kept");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"rep_info.dat", "rep_st01.dat"}));
}

TEST_F(ReplayTest, TheSummaryHoldsThePlayInFortyBytes) {
    replayPlayFactsHook = [] {
        ReplayPlayFacts facts;
        facts.score = 0x123456789AULL;
        facts.stageProgress = 1;
        facts.trueRoute = true;
        facts.fighterType = 2;
        facts.creditCounter = 4;
        return facts;
    };
    stageNumber = 5;
    replayHeader.category = 6;
    replayWriteInfo(true);
    EXPECT_FALSE(std::filesystem::exists(replayTempFolder + "/rep_info.dat"));  // not a recorded play
    playIsRecorded = 1;
    replayWriteInfo(true);
    const std::string bytes = WorkingFolder::read(replayTempFolder + "/rep_info.dat");
    ASSERT_EQ(bytes.size(), 40u);
    const uint32_t words[] = {0x3456789A, 0x12, 5, 3, 1, 6, 2, 4, 1, 0};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(wordAt(bytes, 4 * i), words[i]) << i;
    ReplayInfo info;
    ASSERT_TRUE(replayReadInfo(replayTempFolder, info));
    EXPECT_EQ(info.score, 0x123456789AULL);
    EXPECT_EQ(info.stageProgress, 3);
    folder.dir().write("root/replay/temp/rep_info.dat", bytes.substr(0, 39));
    EXPECT_FALSE(replayReadInfo(replayTempFolder, info));
    EXPECT_FALSE(replayReadInfo(folder.path("root/replay/none"), info));
}

TEST_F(ReplayTest, AWorkImageCarriesValuesAndRestoringKeepsTheLiveLinks) {
    ObjWork recorded;
    OBJworkInit(&recorded);
    recorded.x = 112.5f;
    recorded.y = -3.25f;
    recorded.flip = 2;
    recorded.visible = 0;
    recorded.age = 77;
    recorded.family.words[0] = -9;
    recorded.family.words[63] = 123456;
    recorded.motionSlot0 = 4;
    recorded.draw = [](ObjTask*, ObjWork*) {};
    replayHeaderStoreWork(1, recorded);
    EXPECT_TRUE(replayWorkImageValid(replayHeader.works[1]));

    ObjWork live;
    OBJworkInit(&live);
    const uint32_t serial = live.serial;
    int32_t sheets[2] = {1, 2};
    live.frameSheets = sheets;
    live.frameCount = 2;
    live.motionSlot1 = 7;
    live.parentWork = ObjRef{12, 34};
    replayHeaderRestoreWork(1, live);
    EXPECT_EQ(live.x, 112.5f);
    EXPECT_EQ(live.y, -3.25f);
    EXPECT_EQ(live.flip, 2);
    EXPECT_EQ(live.visible, 0);
    EXPECT_EQ(live.age, 77);
    EXPECT_EQ(live.family.words[0], -9);
    EXPECT_EQ(live.family.words[63], 123456);
    EXPECT_EQ(live.serial, serial);
    EXPECT_EQ(live.frameSheets, sheets);
    EXPECT_EQ(live.frameCount, 2);
    EXPECT_EQ(live.motionSlot0, -1);
    EXPECT_EQ(live.motionSlot1, 7);
    EXPECT_EQ(live.parentWork.index, 12);
    EXPECT_EQ(live.draw, nullptr);
    live.frameSheets = nullptr;
}

}  // namespace
