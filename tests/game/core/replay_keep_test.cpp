// Keeping a play's replay: each of its writes failing in turn and a kill
// between any two steps of the keep (and of its delete), a play with no
// stage to keep, and a header the loader would refuse. A saved replay is
// whole in its dated folder; one that isn't is never half there, and the
// answer says which.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>
#include <vector>

#include "game/frontend/menus/replay_list.h"
#include "game/frontend/replay_folder_count.h"
#include "game/session/replay_commit.h"
#include "tests/game/core/replay_fixture.h"
#include "tests/support/child.h"

namespace {

namespace fs = std::filesystem;

// The one fault of a case: the step and a piece of the path it changes.
const char* faultStep = "";
std::string faultPath;

int faultAtStep(const char* step, const std::string& path) {
    const bool ends = path.size() >= faultPath.size() && path.compare(path.size() - faultPath.size(), std::string::npos,
                                                                      faultPath) == 0;
    return std::string(step) == faultStep && ends ? ENOSPC : 0;
}

// The kill of a case: the process ends, as a kill ends it, before step N.
int stepsLeft = 0;

int killAtStep(const char*, const std::string&) {
    if (--stepsLeft == 0) _exit(0);
    return 0;
}

class ReplayKeepTest : public ReplayTest {
protected:
    // A play of stage 1 recorded, its stage file and summary written.
    void playStageOne() {
        platform::LocalTime now;
        now.year = 2026;
        now.month = 12;
        now.day = 13;
        clock.setLocalTime(now);
        replayMakeFolder();
        startRecording(1);
        for (uint32_t k = 0; k < 30; ++k) replayRecordFrame(k & 0x0F, 0x10, k % 100);
        replaySave(replayStagePath());
        replayWriteInfo(false);
    }

    struct PlayedFiles {
        std::string stage;
        std::string info;
    };
    // A fresh "replay" folder and stage 1 played into it: the files it wrote.
    PlayedFiles playStageOneAfresh() {
        fs::remove_all(folder.path("root/replay"));
        fs::create_directories(replayTempFolder);
        playStageOne();
        return {WorkingFolder::read(replayTempFolder + "/rep_st01.dat"),
                WorkingFolder::read(replayTempFolder + "/rep_info.dat")};
    }

    std::vector<std::string> replayNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path("root/replay"))) {
            names.push_back(entry.path().filename());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string marker() const { return replayTempFolder + "/20261213_000000.unsaved"; }
};

struct FaultCase {
    const char* name;
    const char* step;
    const char* path;
    bool saved;
    bool held;  // else, when not saved, the working folder's files are not kept for later
};

TEST_F(ReplayKeepTest, EachWriteFailingInTurnIsToldAndLeavesNoHalfFolder) {
    const FaultCase cases[] = {
        {"stage file", "write", "temp/rep_st01.dat", false, false},
        {"summary", "write", "temp/rep_info.dat", false, false},
        {"marker", "write", ".unsaved", true, false},
        {"aside folder", "mkdir", ".part", false, true},
        {"a copy, moved instead", "write", ".part/rep_st01.dat", true, false},
        {"aside folder's sync", "sync", ".part", false, true},
        {"rename into place", "rename", "replay/20261213_000000", false, true},
        {"replay folder's sync", "sync", "root/replay", true, false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        faultStep = c.step;
        faultPath = c.path;
        fileStepFault = faultAtStep;
        const auto [stage, info] = playStageOneAfresh();
        EXPECT_TRUE(replayHasSomethingToKeep());
        EXPECT_EQ(replayCommitFolder(), c.saved);
        fileStepFault = nullptr;
        EXPECT_EQ(replayHeldUnsaved(), c.held);
        EXPECT_EQ(fs::exists(marker()), c.held);
        if (c.saved) {
            EXPECT_EQ(replayNames(), (std::vector<std::string>{"20261213_000000", "temp"}));
            EXPECT_EQ(WorkingFolder::read(replayDatedFolder + "/rep_st01.dat"), stage);
            EXPECT_EQ(WorkingFolder::read(replayDatedFolder + "/rep_info.dat"), info);
            EXPECT_GT(stage.size(), kReplayHeaderBytes);
            continue;
        }
        EXPECT_EQ(replayNames(), std::vector<std::string>{"temp"});  // no dated folder, none aside
        EXPECT_EQ(folder.lastLogLine().rfind("replay save fail : ", 0), 0u) << folder.lastLogLine();
        if (c.held) {
            EXPECT_EQ(WorkingFolder::read(replayTempFolder + "/rep_st01.dat"), stage);
            EXPECT_EQ(WorkingFolder::read(replayTempFolder + "/rep_info.dat"), info);
        }
    }
}

// The kill lands before each step of the keep in turn (the marker, the
// folder aside, each copy, its sync, the rename, the sync of "replay", the
// removals after):
// "replay" never holds a dated folder that isn't whole, and the next play
// start saves the held replay whole.
TEST_F(ReplayKeepTest, AKillBetweenAnyTwoStepsLeavesTheFolderWholeOrNotThere) {
    int kill = 1;
    for (;; ++kill) {
        SCOPED_TRACE(kill);
        const auto [stage, info] = playStageOneAfresh();
        const std::string dated = replayDatedFolder;
        const pid_t child = startChild([kill] {
            stepsLeft = kill;
            fileStepFault = killAtStep;
            return replayCommitFolder() ? 1 : 2;
        });
        ASSERT_GT(child, 0);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 1) break;  // the keep ended before the kill
        ASSERT_EQ(WEXITSTATUS(status), 0);
        if (kill == 1) {  // before the answer did anything: as if never asked
            EXPECT_FALSE(fs::exists(dated));
            continue;
        }
        if (fs::exists(dated)) {
            EXPECT_EQ(WorkingFolder::read(dated + "/rep_st01.dat"), stage);
            EXPECT_EQ(WorkingFolder::read(dated + "/rep_info.dat"), info);
        }
        // The marker is made first and goes only once the dated folder is
        // whole, so the kill can't lose the replay.
        ASSERT_TRUE(fs::exists(marker()) || fs::exists(dated));

        platform::LocalTime later;
        later.year = 2027;
        clock.setLocalTime(later);
        replayMakeFolder();
        EXPECT_EQ(WorkingFolder::read(dated + "/rep_st01.dat"), stage);
        EXPECT_EQ(WorkingFolder::read(dated + "/rep_info.dat"), info);
        EXPECT_EQ(replayNames(), (std::vector<std::string>{"20261213_000000", "temp"}));
        EXPECT_TRUE(fs::is_empty(replayTempFolder));
        ASSERT_LT(kill, 20);
    }
    // The marker, the folder aside, two copies, its sync, the rename, the
    // sync of "replay", then the marker's removal and the seven names of the
    // working folder's.
    EXPECT_EQ(kill, 16);
}

// A kept replay is deleted, and the kill lands before each step of the
// delete in turn (the rename aside, the sync of "replay", the seven names,
// the folder): the replay is listed whole, or not listed, and the next start
// takes what the kill left aside.
TEST_F(ReplayKeepTest, AKillBetweenAnyTwoStepsOfADeleteLeavesTheReplayListedWholeOrNot) {
    const auto [stage, info] = playStageOneAfresh();
    ASSERT_TRUE(replayCommitFolder());
    const std::string dated = replayDatedFolder;
    const std::string kept = dated.substr(folder.dir().str().size() + 1);
    int kill = 1;
    for (;; ++kill) {
        SCOPED_TRACE(kill);
        folder.dir().write(kept + "/rep_st01.dat", stage);
        folder.dir().write(kept + "/rep_info.dat", info);
        const pid_t child = startChild([kill, &dated] {
            stepsLeft = kill;
            fileStepFault = killAtStep;
            return replayDeleteFolder(dated) ? 1 : 2;
        });
        ASSERT_GT(child, 0);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 1) break;  // the delete ended before the kill
        ASSERT_EQ(WEXITSTATUS(status), 0);
        replayListScan();
        if (kill == 1) {
            EXPECT_EQ(WorkingFolder::read(dated + "/rep_st01.dat"), stage);
            EXPECT_EQ(WorkingFolder::read(dated + "/rep_info.dat"), info);
            EXPECT_TRUE(replayList[0].playable);
        } else {
            EXPECT_FALSE(fs::exists(dated));
            EXPECT_EQ(replayList[0].present, 0);
        }
        EXPECT_EQ(replayFolderCount(), kill == 1 ? 1 : 0);
        replayClearDeleted();
        EXPECT_EQ(replayNames(), kill == 1 ? (std::vector<std::string>{"20261213_000000", "temp"})
                                           : std::vector<std::string>{"temp"});
        ASSERT_LT(kill, 20);
    }
    EXPECT_EQ(kill, 11);
    EXPECT_EQ(replayNames(), std::vector<std::string>{"temp"});
    replayList.fill(ReplayListSlot{});
}

// The faults of a case: each a step and a piece of the path it changes.
std::vector<std::pair<std::string, std::string>> faults;

int faultAtSteps(const char* step, const std::string& path) {
    for (const auto& [faulty, end] : faults) {
        const bool ends = path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
        if (faulty == step && ends) return ENOSPC;
    }
    return 0;
}

// The stage file could not be copied (a full disk) and was moved aside; the
// rename into place failed, and so did its put-back. It stays aside, never
// removed, the replay held; the next play start puts it back and saves the
// replay whole, or, when the put-back fails again, gives the replay up with
// the stage still aside and no dated folder claimed.
TEST_F(ReplayKeepTest, APutBackThatFailsKeepsTheStageAsideForTheNextTry) {
    for (const bool putBackLater : {true, false}) {
        SCOPED_TRACE(putBackLater);
        const auto [stage, info] = playStageOneAfresh();
        const std::string dated = replayDatedFolder;
        const std::string aside = folder.path("root/replay/.20261213_000000.part");
        faults = {{"write", ".part/rep_st01.dat"},
                  {"rename", "replay/20261213_000000"},
                  {"rename", "temp/rep_st01.dat"}};
        fileStepFault = faultAtSteps;
        EXPECT_FALSE(replayCommitFolder());
        EXPECT_TRUE(replayHeldUnsaved());
        EXPECT_EQ(WorkingFolder::read(aside + "/rep_st01.dat"), stage);
        EXPECT_FALSE(fs::exists(replayTempFolder + "/rep_st01.dat"));
        EXPECT_EQ(WorkingFolder::read(replayTempFolder + "/rep_info.dat"), info);
        EXPECT_FALSE(fs::exists(dated));
        EXPECT_NE(folder.lastLogLine().find("rep_st01.dat can't be put back (No space left on device)"),
                  std::string::npos)
            << folder.lastLogLine();

        if (putBackLater) fileStepFault = nullptr;
        platform::LocalTime later;
        later.year = 2027;
        clock.setLocalTime(later);
        replayMakeFolder();
        fileStepFault = nullptr;
        if (putBackLater) {
            EXPECT_EQ(WorkingFolder::read(dated + "/rep_st01.dat"), stage);
            EXPECT_EQ(WorkingFolder::read(dated + "/rep_info.dat"), info);
            EXPECT_EQ(replayNames(), (std::vector<std::string>{"20261213_000000", "temp"}));
            EXPECT_EQ(folder.lastLogLine(), "replay saved : " + dated + ", held since its play");
        } else {
            EXPECT_EQ(WorkingFolder::read(aside + "/rep_st01.dat"), stage);
            EXPECT_FALSE(fs::exists(dated));
            EXPECT_EQ(folder.lastLogLine().rfind("replay given up : " + dated + " could not be saved again (", 0),
                      0u)
                << folder.lastLogLine();
        }
        EXPECT_FALSE(replayHeldUnsaved());
    }
}

// The next play start saves a held replay only when it plays: one whose
// summary or first stage went missing is given up, logged, never "saved".
TEST_F(ReplayKeepTest, AHeldReplayWithoutItsFirstStageIsNotSaved) {
    for (const char* lost : {"rep_st01.dat", "rep_info.dat"}) {
        SCOPED_TRACE(lost);
        playStageOneAfresh();
        const std::string dated = replayDatedFolder;
        faults = {{"rename", "replay/20261213_000000"}};
        fileStepFault = faultAtSteps;
        EXPECT_FALSE(replayCommitFolder());
        fileStepFault = nullptr;
        ASSERT_TRUE(replayHeldUnsaved());
        fs::remove(replayTempFolder + "/" + lost);
        platform::LocalTime later;
        later.year = 2027;
        clock.setLocalTime(later);
        replayMakeFolder();
        EXPECT_FALSE(fs::exists(dated));
        const std::vector<std::string> lines = folder.logLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "replay save fail : the replay held for " + dated +
                                               " lacks its summary or the stage its mode starts on");
        EXPECT_EQ(lines.back().rfind("replay given up : " + dated, 0), 0u) << lines.back();
        EXPECT_FALSE(replayHeldUnsaved());
    }
}

// A dated folder already there is taken as this replay saved only when it
// holds the working folder's files byte for byte: another replay of the same
// stages has files of the same sizes (a stage file holds its whole capacity).
TEST_F(ReplayKeepTest, AlreadySavedMeansTheSameBytesNotTheSameSizes) {
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same);
        auto [stage, info] = playStageOneAfresh();
        if (!same) stage[1] = char(stage[1] ^ 0x5A);  // another seed
        folder.dir().write("root/replay/20261213_000000/rep_st01.dat", stage);
        folder.dir().write("root/replay/20261213_000000/rep_info.dat", info);
        std::string why;
        EXPECT_EQ(replayCommitTo(replayDatedFolder, why), same);
        EXPECT_EQ(WorkingFolder::read(replayDatedFolder + "/rep_st01.dat"), stage);  // the other replay untouched
        EXPECT_EQ(fs::exists(replayTempFolder + "/rep_st01.dat"), true);
    }
}

// Stage 0 is never saved: a play lost in the prologue has nothing to keep,
// and a keep asked all the same makes no folder.
TEST_F(ReplayKeepTest, APlayLostInThePrologueHasNothingToKeep) {
    replayMakeFolder();
    stageNumber = 0;
    playIsRecorded = 1;
    replayWriteInfo(false);
    EXPECT_TRUE(fs::exists(replayTempFolder + "/rep_info.dat"));
    EXPECT_FALSE(replayHasSomethingToKeep());
    EXPECT_FALSE(replayCommitFolder());
    EXPECT_FALSE(fs::exists(replayDatedFolder));
    EXPECT_EQ(folder.lastLogLine(),
              "replay save fail : no stage was recorded, nothing is kept in " + replayDatedFolder);
}

// A leader the loader would refuse (a hand-edited "config.txt") is never
// written: the stage file is not made, and the play's replay is not kept.
TEST_F(ReplayKeepTest, AHeaderTheLoaderWouldRefuseIsNeverWritten) {
    replayMakeFolder();
    selectedLeaderType = INT_MAX;
    startRecording(1);
    replayRecordFrame(0, 0, 0);
    replaySave(replayStagePath());
    EXPECT_FALSE(fs::exists(replayStagePath()));
    EXPECT_TRUE(replayWrites.failed);
    EXPECT_EQ(folder.lastLogLine(),
              "replay save fail : a header value is out of range (" + replayStagePath() + ").");
    EXPECT_TRUE(replayHasSomethingToKeep());  // so that the answer says it
    EXPECT_FALSE(replayCommitFolder());
    EXPECT_FALSE(fs::exists(replayDatedFolder));
}

}  // namespace
