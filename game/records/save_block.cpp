// "save.dat", the play-time counter and the daily ranking's date.
#include "game/records/save_block.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/base/wheel_time.h"
#include "game/records/paths.h"
#include "game/records/player_files.h"
#include "game/records/ranking_file.h"
#include "game/records/record_checks.h"
#include "game/records/save_block_layout.h"

SaveBlock& saveBlock() {
    static SaveBlock block{};
    return block;
}

namespace {

// What the log line says was read of a damaged file.
std::string keptWords(size_t words, bool cut, const std::vector<std::string>& mended) {
    std::string kept = cut ? std::to_string(words) + " of its " + std::to_string(kSaveBlockWords) +
                                 " words read, the others as they were"
                           : std::string("its other words are read");
    if (!mended.empty()) kept += cut ? ", those no play writes at zero" : ", those start at zero";
    return kept;
}

}  // namespace

int saveDataRead(const std::string& path) {
    std::string bytes;
    if (readPlayerFile(path, bytes) != PlayerFileRead::Read) {
        saveBlock() = SaveBlock{};
        return -1;
    }
    // A file of another size fills the words it holds whole; the others keep
    // what they held.
    const size_t words = std::min(bytes.size() / 4, size_t(kSaveBlockWords));
    uint8_t block[kSaveBlockBytes];
    encodeRecord(&saveBlock(), kSaveBlockLayout, block);
    std::memcpy(block, bytes.data(), words * 4);
    decodeRecord(&saveBlock(), kSaveBlockLayout, block);
    const std::vector<std::string> mended = saveBlockMend(saveBlock());
    const bool cut = bytes.size() != kSaveBlockBytes;
    if (cut || !mended.empty()) {
        const std::string values = mended.empty() ? "" : "values no play writes in " + joinFaults(mended);
        keepPlayerFileAside(path, joinFaults({playerFileSizeFault(bytes.size(), kSaveBlockBytes), values}),
                            keptWords(words, cut, mended));
    }
    return int(words);
}

int saveDataWrite(const std::string& path) {
    uint8_t bytes[kSaveBlockBytes];
    encodeRecord(&saveBlock(), kSaveBlockLayout, bytes);
    return writePlayerFile(path, bytes, sizeof bytes) ? kSaveBlockWords : -1;
}

void saveDataAdvancePlayTime() {
    SaveBlock& block = saveBlock();
    if (block.playHours >= kPlayHoursMost && block.playMinutes == 59 && block.playSeconds == 59 &&
        block.playFrames == 59) {
        return;
    }
    if (++block.playFrames < 60) return;
    block.playFrames = 0;
    if (++block.playSeconds < 60) return;
    block.playSeconds = 0;
    if (++block.playMinutes < 60) return;
    block.playMinutes = 0;
    ++block.playHours;
}

void saveDataApplyRankingDate() {
    int year = 0, month = 0, day = 0;
    SDL2_wheel_GetLocalTime(&year, &month, &day, nullptr, nullptr, nullptr);
    SaveBlock& block = saveBlock();
    const bool sameDay = block.rankingYear == uint32_t(year) && block.rankingMonth == uint32_t(month) &&
                         block.rankingDay == uint32_t(day);
    RankingTable* today = rankingTables().today.get();
    // The block has a date only when "save.dat" held one: with no file, one
    // that can't be read or one cut before its date, the daily table's date
    // is unknown and the table stays as it is.
    const bool dateKnown = block.rankingYear != 0;
    if (dateKnown && !sameDay && today) {
        rankingInitDefaults(*today);
        rankingWrite(*today, makeAppRootPath(kRankingTodayFile));
    }
    block.rankingYear = uint32_t(year);
    block.rankingMonth = uint32_t(month);
    block.rankingDay = uint32_t(day);
    saveDataWrite(makeAppRootPath(kSaveDataFile));
}
