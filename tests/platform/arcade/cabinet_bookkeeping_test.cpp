// The bookkeeping file read as the player's files are: one that is there but
// can't be read is said once and never written over; a damaged one is kept
// aside with its sound counts, which the next change writes.
#include "platform/arcade/cabinet_bookkeeping.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/arcade/cabinet.h"
#include "tests/support/seeded_bytes.h"
#include "tests/support/as_nobody.h"
#include "tests/support/child.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

const char* const kCounts = "# The cabinet's bookkeeping, kept across runs.\n"
                            "play_count = 1234\ncoin_count = 567\nservice_count = 8\n";

std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class CabinetBookkeepingTest : public testing::Test {
protected:
    void SetUp() override {
        env.set("HALVIR_CABINET_SETTINGS", dir / "cab.txt");
        env.set("HALVIR_CABINET_SCRIPT", std::nullopt);
        env.set("HALVIR_CABINET_LOG", std::nullopt);
        env.set("XDG_DATA_HOME", dir / "data");
    }
    void TearDown() override { arcade::installCabinet(nullptr); }

    // A cabinet made as the program makes it, its coin counted and written.
    arcade::Cabinet& makeAndCoin() {
        arcade::installCabinet(arcade::cabinetFromEnvironment());
        arcade::Cabinet& cabinet = arcade::cabinet();
        cabinet.liveControls = false;
        cabinet.insertCoins(1);
        _Core_execute();
        return cabinet;
    }

    TempDir dir;
    ScopedEnv env;
    const std::string path = dir / "bookkeeping.txt";
};

// A file holding lines the writer never writes: what is sound in it is kept
// and written at the next change; the file as it was is kept aside, a later
// one beside the earlier copy.
TEST_F(CabinetBookkeepingTest, ADamagedFileIsKeptAsideAndItsSoundCountsWritten) {
    struct Case {
        const char* what;
        std::string text;
        ApmBookkeeping kept;
        int firstBad;
    };
    const Case cases[] = {
        {"random bytes", seededBytes(4096), {}, 1},
        {"a count written 99x", "play_count = 99x\ncoin_count = 5\n", {0, 5, 0}, 1},
        {"a negative count", "play_count = 12\ncoin_count = -3\nservice_count = 2\n", {12, 0, 2}, 2},
        {"a count too large", "play_count = 99999999999\ncoin_count = 4\n", {0, 4, 0}, 1},
        {"a key unknown", "# note\n\nplay_count = 7\ncredit_count = 9\n", {7, 0, 0}, 4},
        {"a line with no equals", "play_count = 3\nplay_count\n", {3, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* damaged : {".damaged", ".damaged.2"}) {
            dir.write("bookkeeping.txt", c.text);
            arcade::Cabinet& cabinet = makeAndCoin();
            ASSERT_EQ(cabinet.linesToSay.size(), 1u);
            const std::string& line = cabinet.linesToSay[0];
            EXPECT_EQ(line.rfind("cabinet: " + path + " holds ", 0), 0u) << line;
            EXPECT_NE(line.find("line " + std::to_string(c.firstBad) + "); kept as " + path + damaged),
                      std::string::npos)
                << line;
            EXPECT_EQ(readBytes(path + damaged), c.text);
            EXPECT_EQ(readBytes(path), "# The cabinet's bookkeeping, kept across runs.\nplay_count = " +
                                           std::to_string(c.kept.playCount) + "\ncoin_count = " +
                                           std::to_string(c.kept.coinCount + 1) + "\nservice_count = " +
                                           std::to_string(c.kept.serviceCount) + "\n");
        }
        std::filesystem::remove(path + ".damaged");
        std::filesystem::remove(path + ".damaged.2");
    }
}

std::string countsText(int play, int coin, int service) {
    return "# The cabinet's bookkeeping, kept across runs.\nplay_count = " + std::to_string(play) +
           "\ncoin_count = " + std::to_string(coin) + "\nservice_count = " + std::to_string(service) + "\n";
}

// A damaged file's sound counts are written as soon as it is aside: a run
// that changes no count, whether it ends or is switched off, leaves them for
// the next start, which reads them without a word.
TEST_F(CabinetBookkeepingTest, ADamagedFilesCountsOutliveARunThatChangesNothing) {
    const std::string damaged = "play_count = 120\ncoin_count = 450\nservice_count = 3\ncredit_count = 9\n";
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "ended");
        dir.write("bookkeeping.txt", damaged);
        if (killed) {
            const pid_t child = startChild([] {
                arcade::installCabinet(arcade::cabinetFromEnvironment());
                return ::kill(getpid(), SIGKILL);
            });
            ASSERT_GT(child, 0);
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        } else {
            arcade::installCabinet(arcade::cabinetFromEnvironment());
            EXPECT_EQ(arcade::cabinet().linesToSay,
                      std::vector<std::string>{"cabinet: " + path + " holds 1 line that isn't a count (line 4); kept as " +
                                               path + ".damaged, its sound counts kept (play 120, coin 450, service 3)"});
            arcade::installCabinet(nullptr);
        }
        EXPECT_EQ(readBytes(path), countsText(120, 450, 3));
        arcade::installCabinet(arcade::cabinetFromEnvironment());
        EXPECT_EQ(arcade::cabinet().linesToSay, std::vector<std::string>{});
        EXPECT_EQ(arcade::cabinet().bookkeeping.coinCount, 450);
        std::filesystem::remove(path + ".damaged");
    }
}

// A write that fails is said once, with its reason, however many counts
// follow; again only after one has succeeded since, which is said too. A
// damaged file's counts that can't be written at once are the first.
TEST_F(CabinetBookkeepingTest, AWriteThatFailsIsSaidOnceUntilOneSucceeds) {
    dir.write("bookkeeping.txt", "play_count = 120\ncoin_count = 450x\n");
    std::filesystem::create_directories(path + ".tmp");  // the write's file beside can't be made
    arcade::Cabinet& cabinet = makeAndCoin();
    for (int coin = 0; coin < 2; ++coin) {
        cabinet.insertCoins(1);
        _Core_execute();
    }
    const std::string unwritten = " can't be written (Is a directory); the bookkeeping is kept for this run only";
    EXPECT_EQ(cabinet.linesToSay,
              std::vector<std::string>{"cabinet: " + path + " holds 1 line that isn't a count (line 2); kept as " +
                                       path + ".damaged, its sound counts (play 120, coin 0, service 0)" + unwritten});
    EXPECT_FALSE(std::filesystem::exists(path));
    cabinet.linesToSay.clear();
    std::filesystem::remove(path + ".tmp");
    cabinet.insertCoins(1);
    _Core_execute();
    EXPECT_EQ(readBytes(path), countsText(120, 4, 0));
    std::filesystem::create_directories(path + ".tmp");
    for (int coin = 0; coin < 3; ++coin) {
        cabinet.insertCoins(1);
        _Core_execute();
    }
    EXPECT_EQ(cabinet.linesToSay, (std::vector<std::string>{"cabinet: " + path + " written again",
                                                            "cabinet: " + path + unwritten}));
}

// What the writer writes is read without a word, and a missing file is
// zeros, silently.
TEST_F(CabinetBookkeepingTest, AWrittenFileAndAMissingOneSayNothing) {
    arcade::Cabinet& fresh = makeAndCoin();
    EXPECT_TRUE(fresh.linesToSay.empty());
    EXPECT_EQ(fresh.bookkeeping.coinCount, 1);
    dir.write("bookkeeping.txt", kCounts);
    arcade::Cabinet& cabinet = makeAndCoin();
    EXPECT_TRUE(cabinet.linesToSay.empty());
    EXPECT_EQ(cabinet.bookkeeping.playCount, 1234);
    EXPECT_EQ(cabinet.bookkeeping.coinCount, 568);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

// A folder in the file's place can't be read: said once, the counts run
// from zero, and nothing writes there; the clear answers no.
TEST_F(CabinetBookkeepingTest, AFolderInItsPlaceIsSaidAndLeftAlone) {
    std::filesystem::create_directories(path);
    testing::internal::CaptureStderr();
    arcade::Cabinet& cabinet = makeAndCoin();
    cabinet.insertCoins(2);
    _Core_execute();
    EXPECT_FALSE(_Sequence_clearBackup());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(cabinet.linesToSay, std::vector<std::string>{"cabinet: " + path +
                                                           " can't be read (Is a directory); the counts run from "
                                                           "zero for this run only and the file is left alone"});
    EXPECT_EQ(cabinet.bookkeeping.coinCount, 3);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(std::filesystem::is_empty(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

// Root's file with mode 0600 in a folder anyone may write, read by another
// user: said once with the reason; a coin and a clear leave it byte for
// byte, and the clear answers no. The tests run as root, whom permission
// bits don't stop, so the cabinet runs as nobody.
TEST_F(CabinetBookkeepingTest, AFileThatCantBeReadIsSaidAndNeverWrittenOver) {
    if (geteuid() != 0) GTEST_SKIP() << "reads as another user, which only root can become";
    dir.write("bookkeeping.txt", kCounts);
    ::chmod(path.c_str(), 0600);
    ::chmod(dir.str().c_str(), 0777);
    const std::string seen = answerAsNobody([this] {
        testing::internal::CaptureStderr();
        arcade::Cabinet& cabinet = makeAndCoin();
        const bool cleared = _Sequence_clearBackup();
        const std::string err = testing::internal::GetCapturedStderr();
        std::string lines;
        for (const std::string& line : cabinet.linesToSay) lines += line + "\n";
        return lines + "coins " + std::to_string(cabinet.bookkeeping.coinCount) + (cleared ? " cleared" : " kept") +
               "\nstderr: " + err;
    });
    EXPECT_EQ(seen, "cabinet: " + path +
                        " can't be read (Permission denied); the counts run from zero for this run only and the file "
                        "is left alone\ncoins 1 kept\nstderr: ");
    EXPECT_EQ(readBytes(path), kCounts);
    // Nothing beside it either: no damaged copy, no write's file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.str()), {}), 1);
}

// The counts' folder another user's, the cabinet run as nobody: three coins
// fail to be written, and that is said once, with its reason.
TEST_F(CabinetBookkeepingTest, CountsThatCantBeWrittenAreSaidOnceWithTheirReason) {
    if (geteuid() != 0) GTEST_SKIP() << "writes as another user, which only root can become";
    const std::string seen = answerAsNobody([this] {
        arcade::Cabinet& cabinet = makeAndCoin();
        for (int coin = 0; coin < 2; ++coin) {
            cabinet.insertCoins(1);
            _Core_execute();
        }
        std::string lines;
        for (const std::string& line : cabinet.linesToSay) lines += line + "\n";
        return lines + "coins " + std::to_string(cabinet.bookkeeping.coinCount);
    });
    EXPECT_EQ(seen, "cabinet: " + path +
                        " can't be written (Permission denied); the bookkeeping is kept for this run only\ncoins 3");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The file the platform's calls are recorded to is opened as every other
// file is: a pipe in its place (which an open for writing would wait on for
// a reader) is refused at once and said once, its name made safe to say.
TEST_F(CabinetBookkeepingTest, ARecordFileThatIsAPipeIsSaidOnceAndNeverWaitedOn) {
    const std::string records = dir / "rec\x1b[2Jords";
    ASSERT_EQ(::mkfifo(records.c_str(), 0644), 0);
    env.set("HALVIR_CABINET_LOG", records);
    const std::string lines = answerWithin(kAtOnce, [] {
        arcade::installCabinet(arcade::cabinetFromEnvironment());
        arcade::Cabinet& cabinet = arcade::cabinet();
        cabinet.recordExit(0);
        cabinet.recordSequence("end-play", {1}, true);
        std::string said;
        for (const std::string& line : cabinet.linesToSay) said += line + "\n";
        return said;
    });
    EXPECT_EQ(lines, "cabinet: " + dir.str() + "/rec\\x1b[2Jords" +
                         " can't be written (Not a regular file); the platform calls are not recorded there\n");
}

}  // namespace
