// The ranking files: the default file's bytes, load-or-init, short files,
// insertion, names and the category of a play.
#include "game/records/ranking_file.h"
#include "game/session/play_records.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <vector>

#include "game/base/play_state.h"
#include "game/records/record_checks.h"
#include "game/session/replay_files.h"
#include "game/session/play_selection.h"
#include "tests/game/records/records_fixture.h"

namespace {

void putU32(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char(v >> (8 * i));
}
void putU64(std::string& bytes, size_t at, uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes[at + size_t(i)] = char(v >> (8 * i));
}
uint64_t getU64(const std::string& bytes, size_t at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | uint8_t(bytes[at + size_t(i)]);
    return v;
}

// The default file, written out from the defaults' rules byte by byte.
std::string expectedDefaultFile() {
    std::string bytes(183600, '\0');
    for (int t = 0; t < 5; ++t) {
        for (int c = 0; c < 9; ++c) {
            for (int p = 0; p < 10; ++p) {
                const size_t at = size_t((t * 9 + c) * 10 + p) * 408;
                const uint64_t score = uint64_t(10 - p) * 1000;
                putU64(bytes, at, score);
                for (int i = 0; i < 9; ++i) putU64(bytes, at + 8 + size_t(i) * 8, score + uint64_t(i) + 1);
                putU32(bytes, at + 80, uint32_t(c >= 4 ? c - 3 : p % 5 + 1));
                putU32(bytes, at + 84, uint32_t(p % 3));
                putU32(bytes, at + 100, uint32_t(t >= 1 ? t - 1 : p % 4));
                putU32(bytes, at + 104, uint32_t(p % 10 + 1));
                std::memcpy(&bytes[at + 108], "NO NAME", 7);
                putU32(bytes, at + 368, uint32_t(p % 2));
            }
        }
    }
    return bytes;
}

class RankingFileTest : public RecordsTest {
protected:
    // Loads both tables and gives what the loads printed.
    std::string loadBoth() {
        testing::internal::CaptureStdout();
        rankingTables().all = rankingLoadOrInit(root(kRankingAllFile));
        rankingTables().today = rankingLoadOrInit(root(kRankingTodayFile));
        return testing::internal::GetCapturedStdout();
    }
    int insert(int table, uint64_t score, uint32_t category, bool today = false) {
        const uint64_t subScores[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        return rankingInsert(table, subScores, score, 2, 1, 1, category, 0, 3, 4, 1, today);
    }
};

TEST_F(RankingFileTest, AMissingFileIsCreatedWithTheDefaults) {
    EXPECT_EQ(loadBoth(), "ranking data init.\nranking data init.\n");
    const std::string expected = expectedDefaultFile();
    EXPECT_EQ(WorkingFolder::read(root(kRankingAllFile)), expected);
    EXPECT_EQ(WorkingFolder::read(root(kRankingTodayFile)), expected);
    EXPECT_EQ(rankingTables().all->at(0, 6, 4).stage, 3u);
    EXPECT_EQ(loadBoth(), "ranking data load.\nranking data load.\n");
    EXPECT_EQ(rankingEncode(*rankingTables().all), expected);
}

// A file cut in the middle of a record keeps the whole records before the
// cut; the cut record and those after it are the defaults. The file is kept
// aside as damaged (player_files_test.cpp) and the mended table takes its
// place. In a whole file, names end at their last byte.
TEST_F(RankingFileTest, ACutFileKeepsItsWholeRecordsAndNamesEndAtTheirLastByte) {
    std::string played = expectedDefaultFile();
    for (size_t record = 0; record < 4; ++record) putU64(played, record * 408, 90000 - record);
    folder.dir().write("root/" + std::string(kRankingAllFile), played.substr(0, 408 * 3 + 100));
    testing::internal::CaptureStdout();
    auto table = rankingLoadOrInit(root(kRankingAllFile));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ranking data load.\n");
    const std::string want = played.substr(0, 408 * 3) + expectedDefaultFile().substr(408 * 3);
    EXPECT_EQ(rankingEncode(*table), want);
    EXPECT_EQ(table->records[2].score, 89998u);
    EXPECT_EQ(table->records[3].score, 7000u);
    EXPECT_EQ(WorkingFolder::read(root(kRankingAllFile)), want);
    EXPECT_EQ(WorkingFolder::read(root(kRankingAllFile) + ".damaged"), played.substr(0, 408 * 3 + 100));
    EXPECT_EQ(folder.lastLogLine(), root(kRankingAllFile) + " : 1324 bytes where 183600 belong; kept as " +
                                            root(kRankingAllFile) +
                                            ".damaged, 3 of its 450 records read, the others are the defaults");

    std::string bytes = expectedDefaultFile();
    std::memset(&bytes[408 + 108], 'N', 256);  // record 1's name without a terminator
    folder.dir().write("root/" + std::string(kRankingAllFile), bytes);
    testing::internal::CaptureStdout();
    table = rankingLoadOrInit(root(kRankingAllFile));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string(table->records[1].name), std::string(255, 'N'));
    EXPECT_EQ(table->records[3].score, 7000u);
}

// Decoding bytes cut anywhere: what they hold is read, the rest is zero
// whatever the table held before, and encoding into a used buffer gives the
// same bytes as a fresh one.
TEST_F(RankingFileTest, CutBytesDecodeWhatTheyHoldAndZerosAfter) {
    const std::string whole = expectedDefaultFile();
    auto table = std::make_unique<RankingTable>();
    std::string reused = "left over";
    for (const size_t cut : {size_t(0), size_t(1), size_t(408), size_t(408 + 200), size_t(183599)}) {
        SCOPED_TRACE(cut);
        rankingInitDefaults(*table);
        rankingDecode(*table, reinterpret_cast<const uint8_t*>(whole.data()), cut);
        const std::string want = whole.substr(0, cut) + std::string(whole.size() - cut, '\0');
        rankingEncode(*table, reused);
        EXPECT_EQ(reused, want);
        EXPECT_EQ(rankingEncode(*table), want);
    }
}

// A record at the edge of every range a play keeps to is sound; one past any
// edge is not.
TEST(RankingRecordCheckTest, RecordsAtTheirLimitsAreSoundAndOnePastIsNot) {
    RankingRecord top{};
    top.score = kRankingScoreMost;
    for (uint64_t& sub : top.subScores) sub = kRankingScoreMost;
    top.stage = kRankingStageMost;
    top.stageProgress = 2;
    top.finished = 1;
    top.category = 8;
    top.leaderType = 3;
    top.fighterWord = kRankingCreditsMost;
    rankingCopyName(top.name, std::string(255, 'W').c_str());
    top.trueRoute = 1;
    top.assist = 1;
    RankingRecord bottom{};
    bottom.fighterWord = 1;
    EXPECT_TRUE(rankingRecordSound(top));
    EXPECT_TRUE(rankingRecordSound(bottom));
    struct Case {
        const char* field;
        std::function<void(RankingRecord&)> spoil;
    };
    const Case cases[] = {
        {"score", [](RankingRecord& r) { r.score = kRankingScoreMost + 1; }},
        {"sub-score", [](RankingRecord& r) { r.subScores[8] = kRankingScoreMost + 1; }},
        {"stage", [](RankingRecord& r) { r.stage = kRankingStageMost + 1; }},
        {"stage progress", [](RankingRecord& r) { r.stageProgress = 3; }},
        {"finished", [](RankingRecord& r) { r.finished = 2; }},
        {"category", [](RankingRecord& r) { r.category = 9; }},
        {"extra word", [](RankingRecord& r) { r.extraWord = 1; }},
        {"leader type", [](RankingRecord& r) { r.leaderType = 4; }},
        {"no credit", [](RankingRecord& r) { r.fighterWord = 0; }},
        {"credits", [](RankingRecord& r) { r.fighterWord = kRankingCreditsMost + 1; }},
        {"true route", [](RankingRecord& r) { r.trueRoute = 2; }},
        {"assist", [](RankingRecord& r) { r.assist = 2; }},
        {"max rank", [](RankingRecord& r) { r.maxRank = 1; }},
        {"reserved", [](RankingRecord& r) { r.reserved[31] = 1; }},
        {"a byte after the name, or no end to it", [](RankingRecord& r) { r.name[255] = 'x'; }},
    };
    for (const Case& c : cases) {
        for (const RankingRecord* edge : {&top, &bottom}) {
            RankingRecord record = *edge;
            c.spoil(record);
            EXPECT_FALSE(rankingRecordSound(record)) << c.field << (edge == &top ? " at the top" : " at the bottom");
        }
    }
    RankingTable defaults;
    rankingInitDefaults(defaults);
    for (const RankingRecord& record : defaults.records) EXPECT_TRUE(rankingRecordSound(record));
}

// A file the game wrote, its entries at every limit a play reaches, loads
// untouched: nothing kept aside, nothing logged, the file as it was.
TEST_F(RankingFileTest, AFileTheGameWroteWithEntriesAtTheirLimitsLoadsUntouched) {
    loadBoth();
    testing::internal::CaptureStdout();
    uint64_t subScores[9];
    std::fill(std::begin(subScores), std::end(subScores), kRankingScoreMost);
    rankingCopyName(playRecords.playerName, (std::string("\xE3\x81\x82") + std::string(252, 'Z')).c_str());
    for (uint32_t category = 0; category < 9; ++category) {
        stageNumber = int32_t(kRankingStageMost);
        EXPECT_EQ(rankingInsert(4, subScores, kRankingScoreMost, 2, 1, 1, category, 0, 3, kRankingCreditsMost, 1,
                                category % 2 == 0),
                  0);
        stageNumber = 0;
        const uint64_t none[9] = {};
        rankingCopyName(playRecords.playerName, "");
        EXPECT_EQ(rankingInsert(0, none, 1001, 0, 0, 0, category, 0, 0, 1, 0, category % 2 == 1), 9);
    }
    testing::internal::GetCapturedStdout();
    const std::string all = WorkingFolder::read(root(kRankingAllFile));
    const std::string today = WorkingFolder::read(root(kRankingTodayFile));
    folder.clearLog();
    EXPECT_EQ(loadBoth(), "ranking data load.\nranking data load.\n");
    EXPECT_EQ(rankingEncode(*rankingTables().all), all);
    EXPECT_EQ(rankingEncode(*rankingTables().today), today);
    EXPECT_EQ(WorkingFolder::read(root(kRankingAllFile)), all);
    EXPECT_EQ(WorkingFolder::read(root(kRankingTodayFile)), today);
    EXPECT_FALSE(std::filesystem::exists(root(kRankingAllFile) + ".damaged"));
    EXPECT_FALSE(std::filesystem::exists(root(kRankingTodayFile) + ".damaged"));
    EXPECT_TRUE(folder.logLines().empty());
}

// A record no play wrote takes the default of its place and the ranking is
// put in score order again; the sound entries keep their order (and their
// places, unless a default climbs above them). A ranking of sound entries
// out of score order is put in order and said so.
TEST_F(RankingFileTest, SoundEntriesStayInOrderAndTheOthersAreTheDefaults) {
    RankingTable table;
    rankingInitDefaults(table);
    for (int p = 0; p < 10; ++p) table.at(0, 2, p).score = uint64_t(90000 - 1000 * p);
    table.at(0, 2, 3).stage = 99;   // 87000 is lost; 7000 sinks below 81000
    table.at(1, 0, 9).finished = 7; // the default of place 9 is 1000 as ever
    std::swap(table.at(2, 5, 4).score, table.at(2, 5, 5).score);
    const std::string file = rankingEncode(table);
    folder.dir().write("root/" + std::string(kRankingAllFile), file);
    testing::internal::CaptureStdout();
    auto loaded = rankingLoadOrInit(root(kRankingAllFile));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ranking data load.\n");
    std::vector<uint64_t> scores;
    for (int p = 0; p < 10; ++p) scores.push_back(loaded->at(0, 2, p).score);
    EXPECT_EQ(scores, (std::vector<uint64_t>{90000, 89000, 88000, 86000, 85000, 84000, 83000, 82000, 81000, 7000}));
    EXPECT_EQ(loaded->at(0, 2, 9).stage, 4u);  // the default of place 3
    EXPECT_EQ(loaded->at(1, 0, 9).finished, 0u);
    EXPECT_EQ(loaded->at(2, 5, 4).score, 6000u);
    EXPECT_EQ(loaded->at(2, 5, 5).score, 5000u);
    EXPECT_EQ(loaded->at(2, 5, 5).fighterWord, 5u);  // the entry moved with its score
    EXPECT_EQ(WorkingFolder::read(root(kRankingAllFile)), rankingEncode(*loaded));
    EXPECT_EQ(WorkingFolder::read(root(kRankingAllFile) + ".damaged"), file);
    EXPECT_EQ(folder.logLines(),
              std::vector<std::string>{root(kRankingAllFile) +
                                       " : 2 of its 450 records holding values no play writes, 1 of its 45 rankings "
                                       "out of score order; kept as " +
                                       root(kRankingAllFile) +
                                       ".damaged, 448 of its 450 records read, the others are the defaults, each "
                                       "ranking in score order"});
}

TEST_F(RankingFileTest, InsertionShiftsThePlacesBelowAndRewritesTheFile) {
    loadBoth();
    testing::internal::CaptureStdout();
    rankingCopyName(playRecords.playerName, "PLAYER");
    stageNumber = 4;
    // Equal to place 3 (7000) and above place 4: it goes to place 4.
    EXPECT_EQ(insert(2, 7000, 1), 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "rank in : update ranking. (5)\n");
    RankingTable& all = *rankingTables().all;
    EXPECT_EQ(all.at(2, 1, 3).score, 7000u);
    EXPECT_EQ(std::string(all.at(2, 1, 3).name), "NO NAME");
    const RankingRecord& entered = all.at(2, 1, 4);
    EXPECT_EQ(entered.score, 7000u);
    EXPECT_EQ(std::string(entered.name), "PLAYER");
    EXPECT_EQ(entered.stage, 4u);
    EXPECT_EQ(entered.stageProgress, 2u);
    EXPECT_EQ(entered.finished, 1u);
    EXPECT_EQ(entered.category, 1u);
    EXPECT_EQ(entered.leaderType, 3u);
    EXPECT_EQ(entered.fighterWord, 4u);
    EXPECT_EQ(entered.trueRoute, 1u);
    EXPECT_EQ(entered.assist, 1u);
    EXPECT_EQ(entered.subScores[8], 9u);
    EXPECT_EQ(all.at(2, 1, 5).score, 6000u);  // the old place 4
    EXPECT_EQ(all.at(2, 1, 9).score, 2000u);  // 1000 fell out
    const std::string file = WorkingFolder::read(root(kRankingAllFile));
    EXPECT_EQ(getU64(file, size_t((2 * 9 + 1) * 10 + 4) * 408), 7000u);
    EXPECT_EQ(WorkingFolder::read(root(kRankingTodayFile)), expectedDefaultFile());
}

TEST_F(RankingFileTest, AScoreEqualToPlaceNineDoesNotRankAndTheFileStays) {
    loadBoth();
    testing::internal::CaptureStdout();
    const std::string before = WorkingFolder::read(root(kRankingTodayFile));
    std::filesystem::remove(root(kRankingTodayFile));
    EXPECT_EQ(insert(0, 1000, 0, true), -1);
    EXPECT_EQ(insert(0, 5, 0, true), -1);
    EXPECT_EQ(insert(5, 99999, 0, true), -1);
    EXPECT_EQ(insert(0, 99999, 9, true), -1);
    EXPECT_FALSE(std::filesystem::exists(root(kRankingTodayFile)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(rankingEncode(*rankingTables().today), before);
}

TEST_F(RankingFileTest, ScoresAboveTwoToTheSixtyThreeCompareUnsigned) {
    loadBoth();
    testing::internal::CaptureStdout();
    const uint64_t huge = (uint64_t(1) << 63) + 5;
    EXPECT_EQ(insert(1, huge, 8), 0);
    EXPECT_EQ(insert(1, huge + 1, 8), 0);
    EXPECT_EQ(insert(1, huge, 8), 2);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(rankingTables().all->at(1, 8, 1).score, huge);
    EXPECT_EQ(getU64(WorkingFolder::read(root(kRankingAllFile)), size_t((1 * 9 + 8) * 10) * 408), huge + 1);
}

TEST_F(RankingFileTest, AWriteThatFailsHalfWayLeavesTheOldFile) {
    loadBoth();
    testing::internal::CaptureStdout();
    const std::string before = WorkingFolder::read(root(kRankingAllFile));
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 100000;  // about half the file
    setrlimit(RLIMIT_FSIZE, &limited);
    const int place = insert(0, 20000, 0);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(place, 0);
    EXPECT_EQ(rankingTables().all->at(0, 0, 0).score, 20000u);  // memory keeps the entry
    EXPECT_EQ(WorkingFolder::read(root(kRankingAllFile)), before);
    const auto log = folder.logLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind(root(kRankingAllFile) + " : write failed, the old file is kept", 0), 0u) << log[0];
}

TEST(RankingNameTest, NamesAreCutOnACharacterBoundary) {
    char name[256];
    const std::string kana = "\xE3\x81\x82";  // three bytes
    std::string longName;
    for (int i = 0; i < 90; ++i) longName += kana;  // 270 bytes
    rankingCopyName(name, longName.c_str());
    EXPECT_EQ(std::string(name), longName.substr(0, 255));  // 85 whole characters
    rankingCopyName(name, ("x" + longName).c_str());
    EXPECT_EQ(std::string(name), ("x" + longName).substr(0, 253));
    rankingCopyName(name, std::string(300, 'a').c_str());
    EXPECT_EQ(std::string(name), std::string(255, 'a'));
}

TEST(RankingLabelTest, LeaderTypesOutsideTheFourHaveNoLabel) {
    EXPECT_STREQ(rankingTypeLabel(0), "TYPE A");
    EXPECT_STREQ(rankingTypeLabel(3), "TYPE D");
    EXPECT_STREQ(rankingTypeLabel(4), "");
    EXPECT_STREQ(rankingTypeLabel(0xFFFFFFFFu), "");
}

TEST(RankingCategoryTest, ScoreAttackPlaysAndTheirReplaysUseTheirStage) {
    struct Case {
        int32_t kind, stage, replayedCategory, trainingStart, mode, expected;
    };
    const Case cases[] = {
        {2, 3, 0, 0, 1, 6},  // score attack
        {6, 5, 8, 0, 2, 8},  // a score-attack replay
        {6, 2, 4, 0, 0, 5},
        {6, 5, 3, 4, 2, 2},  // a story replay, whatever stage training last started on
        {0, 4, 9, 9, 3, 3},
        {8, 1, 5, 5, 1, 1},
    };
    for (const Case& c : cases) {
        menuResultCode = c.kind;
        stageNumber = c.stage;
        replayHeader.category = c.replayedCategory;
        trainingStartStage = c.trainingStart;
        setGameMode(c.mode);
        EXPECT_EQ(getRankingCategory(), c.expected) << c.kind << " " << c.stage << " " << c.replayedCategory;
    }
    menuResultCode = stageNumber = trainingStartStage = 0;
    replayHeader.category = 0;
    setGameMode(0);
}

}  // namespace
