// The replay folders (a delete whole or not at all, the guard through
// links), the summary and the work images of the header.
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
    EXPECT_EQ(folder.lastLogLine(),
              replayTempFolder + "/rep_st01.dat : moved to " + aside + "/rep_st01.dat, as it could not be copied");
    EXPECT_FALSE(std::filesystem::exists(aside));

    folder.dir().write("root/replay/temp/rep_st02.dat", stage);
    std::filesystem::remove_all(replayDatedFolder);
    folder.dir().write(replayDatedFolder.substr(folder.dir().str().size() + 1), "a file in the folder's place");
    EXPECT_FALSE(replayCommitFolder());
    EXPECT_EQ(WorkingFolder::read(replayTempFolder + "/rep_st02.dat"), stage);
    EXPECT_EQ(folder.lastLogLine(), "replay save fail : not copied to " + replayDatedFolder +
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
            EXPECT_EQ(folder.lastLogLine(), "replay saved : " + held + ", held since its play");
        } else {
            EXPECT_EQ(folder.lastLogLine(), "replay given up : " + held +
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

// The step a delete is refused at (EACCES) and the path's end it changes.
const char* refusedDeleteStep = "";
std::string refusedDeleteEnd;

int refuseDeleteStep(const char* step, const std::string& path) {
    const bool ends = path.size() >= refusedDeleteEnd.size() &&
                      path.compare(path.size() - refusedDeleteEnd.size(), std::string::npos, refusedDeleteEnd) == 0;
    return std::string(step) == refusedDeleteStep && ends ? EACCES : 0;
}

// A delete takes the listed folder away in one rename, or not at all: each
// of its steps refused in turn, and a folder holding a file that isn't the
// game's. Refused before the rename, the replay stays whole where it was;
// after it, the folder is no longer listed (the answer is true) and its
// game files go, now or at the next start, while others' files stay aside.
// The log says which.
TEST_F(ReplayTest, ADeleteIsWholeOrNothingWhicheverStepIsRefused) {
    struct Case {
        const char* name;
        bool leftAsItIs;
        const char* step;
        const char* end;
        bool deleted;
        std::vector<std::string> aside;       // what the renamed folder holds after the delete
        std::vector<std::string> afterStart;  // and after the next start
        const char* logged;                   // the log line's end, after the folder
    };
    const std::vector<std::string> all = {"mine.txt", "rep_info.dat", "rep_st01.dat", "rep_st03.dat"};
    const std::vector<std::string> mine = {"mine.txt"};
    const Case cases[] = {
        {"left as it is", true, "", "", false, {}, {}, " : can't be deleted (Read-only file system); the replay stays"},
        {"the rename", false, "rename", ".r.deleted", false, {}, {},
         " : can't be deleted (Permission denied); the replay stays"},
        {"the sync of replay", false, "sync", "root/replay", true, all, mine,
         "; its files stay in <aside> until the next start (Permission denied)"},
        {"a stage file", false, "remove", "rep_st03.dat", true, {"mine.txt", "rep_st03.dat"}, mine,
         "; <aside>/rep_st03.dat stays (Permission denied) until the next start"},
        {"the summary", false, "remove", "rep_info.dat", true, {"mine.txt", "rep_info.dat"}, mine,
         "; <aside>/rep_info.dat stays (Permission denied) until the next start"},
        {"nothing", false, "", "", true, mine, mine, "; files that aren't the game's stay in <aside>"},
    };
    const std::string dir = folder.path("root/replay/r");
    const std::string aside = folder.path("root/replay/.r.deleted");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : all) folder.dir().write("root/replay/r/" + name, name);
        refusedDeleteStep = c.step;
        refusedDeleteEnd = c.end;
        fileStepFault = refuseDeleteStep;
        leaveFolderAsItIs(c.leftAsItIs ? folder.path("root") : "");
        EXPECT_EQ(replayDeleteFolder(dir), c.deleted);
        fileStepFault = nullptr;
        leaveFolderAsItIs("");
        std::string logged = c.logged;
        if (const size_t at = logged.find("<aside>"); at != std::string::npos) logged.replace(at, 7, aside);
        EXPECT_EQ(folder.lastLogLine(), (c.deleted ? "replay deleted : " : "") + dir + logged);
        EXPECT_EQ(std::filesystem::exists(dir), !c.deleted);
        if (!c.deleted) {
            EXPECT_EQ(namesIn(dir), all);
            EXPECT_FALSE(std::filesystem::exists(aside));
            std::filesystem::remove_all(dir);
            continue;
        }
        EXPECT_EQ(namesIn(aside), c.aside);
        replayClearDeleted();
        EXPECT_EQ(namesIn(aside), c.afterStart);
        EXPECT_EQ(namesIn(folder.path("root/replay")), (std::vector<std::string>{".r.deleted", "temp"}));
        std::filesystem::remove_all(aside);
    }
}

// A delete whose emptying is refused at the folder itself, and one with
// nothing in its way: the folder aside goes at the next start, or at once.
TEST_F(ReplayTest, ADeletedFolderGoesNowOrAtTheNextStart) {
    const std::string aside = folder.path("root/replay/.r.deleted");
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        for (const char* name : {"rep_st01.dat", "rep_info.dat"}) {
            folder.dir().write(std::string("root/replay/r/") + name, "x");
        }
        refusedDeleteStep = refused ? "remove" : "";
        refusedDeleteEnd = ".r.deleted";
        fileStepFault = refuseDeleteStep;
        EXPECT_TRUE(replayDeleteFolder(folder.path("root/replay/r")));
        fileStepFault = nullptr;
        EXPECT_EQ(folder.lastLogLine(),
                  "replay deleted : " + folder.path("root/replay/r") +
                      (refused ? "; " + aside + " stays (Permission denied) until the next start" : ""));
        EXPECT_EQ(std::filesystem::exists(aside), refused);
        replayClearDeleted();
        EXPECT_EQ(namesIn(folder.path("root/replay")), std::vector<std::string>{"temp"});
    }
}

// A link in "replay" to a replay folder elsewhere, and a plain file, are no
// replay places: a delete asked of them removes nothing, there or behind
// the link, and says so.
TEST_F(ReplayTest, ADeleteRefusesALinkOrAFileAndTouchesNothingBehindIt) {
    folder.dir().write("elsewhere/rep_st01.dat", "theirs");
    folder.dir().write("elsewhere/rep_info.dat", "theirs");
    std::filesystem::create_directory_symlink(folder.path("elsewhere"), folder.path("root/replay/link"));
    folder.dir().write("root/replay/file", "a file");
    for (const char* name : {"link", "file"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.path(std::string("root/replay/") + name);
        EXPECT_FALSE(replayDeleteFolder(path));
        EXPECT_EQ(folder.lastLogLine(), path + " : can't be deleted (Not a directory); the replay stays");
    }
    EXPECT_EQ(namesIn(folder.path("elsewhere")), (std::vector<std::string>{"rep_info.dat", "rep_st01.dat"}));
    EXPECT_EQ(namesIn(folder.path("root/replay")), (std::vector<std::string>{"file", "link", "temp"}));
    folder.dir().write("root/replay/.gone.deleted", "a file under a deleted name");
    std::filesystem::create_directory_symlink(folder.path("elsewhere"), folder.path("root/replay/.link.deleted"));
    replayClearDeleted();
    EXPECT_EQ(namesIn(folder.path("elsewhere")), (std::vector<std::string>{"rep_info.dat", "rep_st01.dat"}));
}

// The folder left as it is, reached through a link to it or to a folder
// inside it: still left as it is.
TEST_F(ReplayTest, TheGuardIsNotFooledByALinkIntoTheFolderLeftAsItIs) {
    folder.dir().write("root/replay/r/rep_info.dat", "kept");
    std::filesystem::create_directory_symlink(folder.path("root"), folder.path("alias"));
    std::filesystem::create_directory_symlink(folder.path("root/replay/r"), folder.path("inner"));
    leaveFolderAsItIs(folder.path("root"));
    for (const char* path : {"alias/replay/r/rep_info.dat", "inner/rep_info.dat", "alias/replay/r"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(folderLeftAsItIs(folder.path(path)));
        EXPECT_EQ(fileRemoveGuarded(folder.path(path)), EROFS);
    }
    EXPECT_FALSE(replayDeleteFolder(folder.path("alias/replay/r")));
    leaveFolderAsItIs("");
    EXPECT_FALSE(folderLeftAsItIs(folder.path("alias/replay/r")));
    EXPECT_EQ(WorkingFolder::read(folder.path("root/replay/r/rep_info.dat")), "kept");
}

// A folder another user's copy kept (its owner's, mode 0755), in a
// "replay" this user can't write, and in one anyone may write (the folder
// could be renamed, but not emptied): nothing goes, the replay stays listed
// whole and the answer says so. The tests run as root, whom permission bits
// don't stop, so the delete runs as nobody.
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
    for (const bool replayWritable : {false, true}) {
        SCOPED_TRACE(replayWritable);
        if (replayWritable) {
            std::filesystem::permissions(folder.path("root/replay"), std::filesystem::perms::others_all,
                                         std::filesystem::perm_options::add);
        }
        EXPECT_EQ(answerAsNobody([&dir] { return std::string(replayDeleteFolder(dir) ? "deleted" : "kept"); }),
                  "kept");
        EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"rep_info.dat", "rep_st01.dat"}));
        EXPECT_EQ(namesIn(folder.path("root/replay")), (std::vector<std::string>{"r", "temp"}));
    }
}

// The player's own folder that it may write but not search (mode 0200), in
// a "replay" it owns: it could be renamed aside but never emptied, so the
// delete refuses it as the folder it can't write, and nothing moves.
TEST_F(ReplayTest, ADeleteOfAFolderThatCantBeSearchedRemovesNothing) {
    if (geteuid() != 0) GTEST_SKIP() << "tries as another user, which only root can become";
    const std::string dir = folder.path("root/replay/r");
    for (const char* name : {"rep_st01.dat", "rep_info.dat"}) {
        folder.dir().write(std::string("root/replay/r/") + name, "x");
    }
    for (std::string at = folder.path("root"); at.size() >= folder.dir().str().size();
         at = std::filesystem::path(at).parent_path().string()) {
        std::filesystem::permissions(at, std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    }
    ASSERT_EQ(chown(folder.path("root/replay").c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(dir.c_str(), 65534, 65534), 0);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_write);
    EXPECT_EQ(answerAsNobody([&dir] { return std::string(replayDeleteFolder(dir) ? "deleted" : "kept"); }), "kept");
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"rep_info.dat", "rep_st01.dat"}));
    EXPECT_EQ(namesIn(folder.path("root/replay")), (std::vector<std::string>{"r", "temp"}));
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
