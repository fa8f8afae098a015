// The values the game's own writes keep to.
#include "game/records/record_checks.h"

#include <algorithm>
#include <cstring>

#include "game/records/ranking_file.h"
#include "game/records/save_block.h"
#include "game/records/save_block_layout.h"

namespace {

bool leapYear(uint32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool dateExists(uint32_t year, uint32_t month, uint32_t day) {
    constexpr uint32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1000 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    return day <= kDays[month - 1] + (month == 2 && leapYear(year) ? 1 : 0);
}

template <typename Word, size_t N>
bool allZero(const Word (&words)[N]) {
    return std::all_of(words, words + N, [](Word word) { return word == 0; });
}

// The name as the game copies it: a zero ends it and fills the rest.
bool nameSound(const char (&name)[256]) {
    const char* end = static_cast<const char*>(std::memchr(name, 0, sizeof name));
    return end && std::all_of(end, name + sizeof name, [](char byte) { return byte == 0; });
}

}  // namespace

std::vector<std::string> saveBlockMend(SaveBlock& block) {
    std::vector<std::string> mended;
    for (const SaveWordRange& range : kSaveWordRanges) {
        if (block.*range.word <= range.most) continue;
        block.*range.word = 0;
        mended.emplace_back(range.name);
    }
    const bool noDate = block.rankingYear == 0 && block.rankingMonth == 0 && block.rankingDay == 0;
    if (!noDate && !dateExists(block.rankingYear, block.rankingMonth, block.rankingDay)) {
        block.rankingYear = block.rankingMonth = block.rankingDay = 0;
        mended.emplace_back("the daily ranking's date");
    }
    if (!allZero(block.reserved)) {
        std::fill(std::begin(block.reserved), std::end(block.reserved), 0u);
        mended.emplace_back("the reserved words");
    }
    return mended;
}

bool rankingRecordSound(const RankingRecord& r) {
    const bool scores = r.score <= kRankingScoreMost &&
                        std::all_of(std::begin(r.subScores), std::end(r.subScores),
                                    [](uint64_t score) { return score <= kRankingScoreMost; });
    const bool play = r.stage <= kRankingStageMost && r.stageProgress <= 2 && r.finished <= 1 &&
                      r.category < uint32_t(kRankingCategories) && r.leaderType <= 3 && r.fighterWord >= 1 &&
                      r.fighterWord <= kRankingCreditsMost && r.trueRoute <= 1 && r.assist <= 1;
    const bool unused = r.extraWord == 0 && r.maxRank == 0 && allZero(r.reserved);
    return scores && play && unused && nameSound(r.name);
}
