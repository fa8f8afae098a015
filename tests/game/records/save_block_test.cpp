// "save.dat": the block's bytes, short, long and missing files, words at and
// past their ranges, the play-time counter and the daily ranking's date rule
// over three starts.
#include "game/records/save_block.h"
#include "game/session/play_records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>

#include "platform/clock/fake_clock.h"
#include "tests/game/records/records_fixture.h"

namespace {

class SaveBlockTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        platform::setClock(&clock);
    }
    void TearDown() override {
        platform::setClock(nullptr);
        RecordsTest::TearDown();
    }
    void setDate(int year, int month, int day) {
        platform::LocalTime t;
        t.year = year;
        t.month = month;
        t.day = day;
        t.hour = 23;
        clock.setLocalTime(t);
    }
    // What game init does with the files at start.
    void start() {
        saveBlock() = SaveBlock{};
        saveDataRead(root("save.dat"));
        rankingTables().all = rankingLoadOrInit(root(kRankingAllFile));
        rankingTables().today = rankingLoadOrInit(root(kRankingTodayFile));
        saveDataApplyRankingDate();
    }
    static uint32_t wordAt(const std::string& bytes, size_t word) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | uint8_t(bytes[word * 4 + size_t(i)]);
        return value;
    }

    platform::FakeClock clock;
};

TEST_F(SaveBlockTest, WordsAreWrittenLittleEndianAndReadBack) {
    saveBlock().playHours = 0x0E0304;
    saveBlock().staffRollHighScore = 0x71020304;
    EXPECT_EQ(saveDataWrite(root("save.dat")), 1024);
    const std::string bytes = WorkingFolder::read(root("save.dat"));
    ASSERT_EQ(bytes.size(), 4096u);
    EXPECT_EQ(bytes.substr(12, 4), std::string("\x04\x03\x0E\x00", 4));
    EXPECT_EQ(wordAt(bytes, 7), 0x71020304u);
    saveBlock() = SaveBlock{};
    EXPECT_EQ(saveDataRead(root("save.dat")), 1024);
    EXPECT_EQ(saveBlock().playHours, 0x0E0304u);
    EXPECT_EQ(saveBlock().staffRollHighScore, 0x71020304u);
}

// A block the game wrote with every word at the edge of its range reads back
// as it was, and the file stays; each word one past its range is read as
// zero (the date as a whole), the others as they stand, and the file is kept
// aside with one line saying which words.
TEST_F(SaveBlockTest, WordsAtTheirLimitsPassAndWordsPastThemAreReadAsZero) {
    SaveBlock limits{};
    limits.playFrames = limits.playSeconds = limits.playMinutes = 59;
    limits.playHours = kPlayHoursMost;
    limits.rankingYear = 2024;
    limits.rankingMonth = 2;
    limits.rankingDay = 29;
    limits.staffRollHighScore = INT32_MAX;
    struct Case {
        const char* what;
        std::function<void(SaveBlock&)> set;
        const char* mended;  // the words read as zero, as the log names them
    };
    const Case cases[] = {
        {"at the limits", [](SaveBlock&) {}, nullptr},
        {"the lower limits", [](SaveBlock& b) { b = SaveBlock{}; }, nullptr},
        {"the first and last days", [](SaveBlock& b) { b.rankingYear = 1000, b.rankingMonth = 1, b.rankingDay = 1; },
         nullptr},
        {"the last day", [](SaveBlock& b) { b.rankingYear = 9999, b.rankingMonth = 12, b.rankingDay = 31; }, nullptr},
        {"frames", [](SaveBlock& b) { b.playFrames = 60; }, "the play time's frames"},
        {"seconds", [](SaveBlock& b) { b.playSeconds = 60; }, "the play time's seconds"},
        {"minutes", [](SaveBlock& b) { b.playMinutes = 0xFFFFFFFF; }, "the play time's minutes"},
        {"hours", [](SaveBlock& b) { b.playHours = kPlayHoursMost + 1; }, "the play time's hours"},
        {"high score", [](SaveBlock& b) { b.staffRollHighScore = 0x80000000; }, "the staff roll's high score"},
        {"29 February of a common year", [](SaveBlock& b) { b.rankingYear = 2023; }, "the daily ranking's date"},
        {"29 February 1900", [](SaveBlock& b) { b.rankingYear = 1900; }, "the daily ranking's date"},
        {"31 April", [](SaveBlock& b) { b.rankingMonth = 4, b.rankingDay = 31; }, "the daily ranking's date"},
        {"month 13", [](SaveBlock& b) { b.rankingMonth = 13; }, "the daily ranking's date"},
        {"day 0", [](SaveBlock& b) { b.rankingDay = 0; }, "the daily ranking's date"},
        {"year 999", [](SaveBlock& b) { b.rankingYear = 999; }, "the daily ranking's date"},
        {"year 10000", [](SaveBlock& b) { b.rankingYear = 10000; }, "the daily ranking's date"},
        {"a day without its year", [](SaveBlock& b) { b.rankingYear = 0; }, "the daily ranking's date"},
        {"a reserved word", [](SaveBlock& b) { b.reserved[1015] = 1; }, "the reserved words"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(root("save.dat.damaged"));
        saveBlock() = limits;
        c.set(saveBlock());
        ASSERT_EQ(saveDataWrite(root("save.dat")), 1024);
        const std::string written = WorkingFolder::read(root("save.dat"));
        const SaveBlock before = saveBlock();
        saveBlock() = SaveBlock{};
        folder.clearLog();
        EXPECT_EQ(saveDataRead(root("save.dat")), 1024);
        if (!c.mended) {
            EXPECT_EQ(std::memcmp(&saveBlock(), &before, sizeof before), 0);
            EXPECT_EQ(WorkingFolder::read(root("save.dat")), written);
            EXPECT_FALSE(std::filesystem::exists(root("save.dat.damaged")));
            EXPECT_TRUE(folder.logLines().empty());
            continue;
        }
        // Only the word (or the date) past its range differs from the limits.
        SaveBlock expected = limits;
        const std::string mended = c.mended;
        if (mended == "the daily ranking's date") expected.rankingYear = expected.rankingMonth = expected.rankingDay = 0;
        if (mended == "the play time's frames") expected.playFrames = 0;
        if (mended == "the play time's seconds") expected.playSeconds = 0;
        if (mended == "the play time's minutes") expected.playMinutes = 0;
        if (mended == "the play time's hours") expected.playHours = 0;
        if (mended == "the staff roll's high score") expected.staffRollHighScore = 0;
        EXPECT_EQ(std::memcmp(&saveBlock(), &expected, sizeof expected), 0);
        EXPECT_EQ(WorkingFolder::read(root("save.dat.damaged")), written);
        EXPECT_EQ(folder.logLines(), std::vector<std::string>{root("save.dat") + " : values no play writes in " +
                                                              mended + "; kept as " + root("save.dat.damaged") +
                                                              ", its other words are read, those start at zero"});
    }
}

// The play time stops at its top rather than reach hours no file may hold.
TEST_F(SaveBlockTest, ThePlayTimeStopsAtItsTop) {
    saveBlock().playHours = kPlayHoursMost;
    saveBlock().playMinutes = saveBlock().playSeconds = 59;
    saveBlock().playFrames = 58;
    for (int i = 0; i < 120; ++i) saveDataAdvancePlayTime();
    EXPECT_EQ(saveBlock().playHours, kPlayHoursMost);
    EXPECT_EQ(saveBlock().playMinutes, 59u);
    EXPECT_EQ(saveBlock().playSeconds, 59u);
    EXPECT_EQ(saveBlock().playFrames, 59u);
}

// A file of another size fills the whole words it holds and the others keep
// what they held; it is kept aside as damaged (player_files_test.cpp). A
// missing file zeroes the block.
TEST_F(SaveBlockTest, AShortFileFillsTheWordsItHoldsAndAMissingOneZeroesTheBlock) {
    struct Case {
        size_t size;
        int words;
    };
    const Case cases[] = {{100, 25}, {102, 25}, {0, 0}, {4095, 1023}, {5000, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Word k of the first eight holds k + 1, a value each word may hold.
        std::string bytes(c.size, '\0');
        for (size_t i = 0; i < std::min<size_t>(c.size, 32); i += 4) bytes[i] = char(i / 4 + 1);
        folder.dir().write("root/save.dat", bytes);
        saveBlock() = SaveBlock{};
        saveBlock().playFrames = 33;
        saveBlock().staffRollHighScore = 5;
        EXPECT_EQ(saveDataRead(root("save.dat")), c.words);
        EXPECT_EQ(saveBlock().playFrames, c.words > 0 ? 1u : 33u);
        EXPECT_EQ(saveBlock().staffRollHighScore, c.words > 7 ? 8u : 5u);
        EXPECT_EQ(WorkingFolder::read(root("save.dat.damaged")), bytes);
        std::filesystem::remove(root("save.dat.damaged"));
    }
    saveBlock().reserved[17] = 9;
    EXPECT_EQ(saveDataRead(root("none.dat")), -1);
    EXPECT_EQ(saveBlock().reserved[17], 0u);
}

TEST_F(SaveBlockTest, PlayTimeRollsOverIntoTheHours) {
    saveBlock().playFrames = 59;
    saveBlock().playSeconds = 59;
    saveBlock().playMinutes = 59;
    saveBlock().playHours = 7;
    saveDataAdvancePlayTime();
    EXPECT_EQ(saveBlock().playFrames, 0u);
    EXPECT_EQ(saveBlock().playSeconds, 0u);
    EXPECT_EQ(saveBlock().playMinutes, 0u);
    EXPECT_EQ(saveBlock().playHours, 8u);
    for (int i = 0; i < 60 * 61; ++i) saveDataAdvancePlayTime();
    EXPECT_EQ(saveBlock().playFrames, 0u);
    EXPECT_EQ(saveBlock().playSeconds, 1u);
    EXPECT_EQ(saveBlock().playMinutes, 1u);
}

TEST_F(SaveBlockTest, TheDailyRankingIsResetOnTheFirstStartOfEachDay) {
    const uint64_t subScores[9] = {};
    setDate(2026, 12, 10);
    start();  // first start: no save.dat yet
    const std::string defaults = WorkingFolder::read(root(kRankingTodayFile));
    EXPECT_EQ(defaults.size(), kRankingFileBytes);
    const std::string saved = WorkingFolder::read(root("save.dat"));
    ASSERT_EQ(saved.size(), 4096u);
    EXPECT_EQ(wordAt(saved, 4), 2026u);
    EXPECT_EQ(wordAt(saved, 5), 12u);
    EXPECT_EQ(wordAt(saved, 6), 10u);
    EXPECT_EQ(rankingInsert(0, subScores, 50000, 0, 0, 0, 2, 0, 0, 1, 0, true), 0);
    const std::string played = WorkingFolder::read(root(kRankingTodayFile));
    EXPECT_NE(played, defaults);

    start();  // the same day, later
    EXPECT_EQ(WorkingFolder::read(root(kRankingTodayFile)), played);
    EXPECT_EQ(rankingTables().today->at(0, 2, 0).score, 50000u);

    setDate(2026, 12, 11);
    start();  // the next day
    EXPECT_EQ(WorkingFolder::read(root(kRankingTodayFile)), defaults);
    EXPECT_EQ(rankingTables().today->at(0, 2, 0).score, 10000u);
    EXPECT_EQ(wordAt(WorkingFolder::read(root("save.dat")), 6), 11u);
}

// A "save.dat" that is damaged, missing or can't be read has no date: on
// the next day both rankings keep the day's plays, and "save.dat" starts
// again with today's date, so the day after resets the daily table as ever.
TEST_F(SaveBlockTest, ASaveWithoutItsDateLosesNeitherRanking) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"cut before its date", [this] {
             folder.dir().write("root/save.dat", WorkingFolder::read(root("save.dat")).substr(0, 16));
         }},
        {"missing", [this] { std::filesystem::remove(root("save.dat")); }},
        {"a date that can't be", [this] {
             std::string bytes = WorkingFolder::read(root("save.dat"));
             bytes[20] = 13;  // month 13
             folder.dir().write("root/save.dat", bytes);
         }},
        {"random bytes", [this] {
             std::mt19937 random(144);
             std::string bytes(kSaveBlockBytes, '\0');
             for (char& byte : bytes) byte = char(random());
             folder.dir().write("root/save.dat", bytes);
         }},
        {"a folder", [this] {
             std::filesystem::remove(root("save.dat"));
             folder.dir().write("root/save.dat/mine.txt", "mine");
         }},
    };
    const uint64_t subScores[9] = {};
    for (const Case& c : cases) {
        std::filesystem::remove_all(root(""));
        std::filesystem::create_directories(root(""));
        setDate(2026, 12, 10);
        start();
        ASSERT_EQ(rankingInsert(0, subScores, 50000, 0, 0, 0, 2, 0, 0, 1, 0, false), 0) << c.what;
        ASSERT_EQ(rankingInsert(0, subScores, 60000, 0, 0, 0, 2, 0, 0, 1, 0, true), 0) << c.what;
        const std::string all = WorkingFolder::read(root(kRankingAllFile));
        const std::string today = WorkingFolder::read(root(kRankingTodayFile));
        c.spoil();

        setDate(2026, 12, 11);
        testing::internal::CaptureStdout();
        start();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(WorkingFolder::read(root(kRankingAllFile)), all) << c.what;
        EXPECT_EQ(WorkingFolder::read(root(kRankingTodayFile)), today) << c.what;
        EXPECT_EQ(rankingTables().today->at(0, 2, 0).score, 60000u) << c.what;
        EXPECT_EQ(rankingTables().all->at(0, 2, 0).score, 50000u) << c.what;
        const std::string what = c.what;
        if (what == "cut before its date" || what == "a date that can't be" || what == "random bytes") {
            EXPECT_EQ(WorkingFolder::read(root("save.dat.damaged")).size(), what == "cut before its date" ? 16u : 4096u);
        }
        if (std::string(c.what) == "a folder") continue;  // left alone: no date is ever written
        EXPECT_EQ(wordAt(WorkingFolder::read(root("save.dat")), 6), 11u) << c.what;

        setDate(2026, 12, 12);
        start();
        EXPECT_EQ(rankingTables().today->at(0, 2, 0).score, 10000u) << c.what;
        EXPECT_EQ(rankingTables().all->at(0, 2, 0).score, 50000u) << c.what;
    }
}

}  // namespace
