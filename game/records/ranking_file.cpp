// The ranking files.
#include "game/records/ranking_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

#include "game/base/play_state.h"
#include "game/records/paths.h"
#include "game/records/player_files.h"
#include "game/records/record_checks.h"
#include "game/records/ranking_record_layout.h"

namespace {

void defaultRecord(RankingRecord& record, int table, int category, int place) {
    record = RankingRecord{};
    record.score = uint64_t(10 - place) * 1000;
    for (int i = 0; i < 9; ++i) record.subScores[i] = record.score + uint64_t(i) + 1;
    record.stage = uint32_t(category >= 4 ? category - 3 : place % 5 + 1);
    record.stageProgress = uint32_t(place % 3);
    record.leaderType = uint32_t(table >= 1 ? table - 1 : place % 4);
    record.fighterWord = uint32_t(place % 10 + 1);
    rankingCopyName(record.name, "NO NAME");
    record.assist = uint32_t(place % 2);
}

}  // namespace

RankingTables& rankingTables() {
    static RankingTables tables;
    return tables;
}

void rankingInitDefaults(RankingTable& table) {
    for (int t = 0; t < kRankingTables; ++t) {
        for (int c = 0; c < kRankingCategories; ++c) {
            for (int p = 0; p < kRankingPlaces; ++p) defaultRecord(table.at(t, c, p), t, c, p);
        }
    }
}

std::string rankingEncode(const RankingTable& table) {
    std::string bytes;
    rankingEncode(table, bytes);
    return bytes;
}

void rankingEncode(const RankingTable& table, std::string& bytes) {
    bytes.assign(kRankingFileBytes, '\0');
    auto* out = reinterpret_cast<uint8_t*>(bytes.data());
    for (int i = 0; i < kRankingRecords; ++i) {
        encodeRecord(&table.records[i], kRankingRecordLayout, out + size_t(i) * kRankingRecordBytes);
    }
}

void rankingDecode(RankingTable& table, const uint8_t* bytes, size_t size) {
    for (int i = 0; i < kRankingRecords; ++i) {
        const size_t offset = size_t(i) * kRankingRecordBytes;
        // What the file lacks stays zero rather than whatever the memory held.
        uint8_t cut[kRankingRecordBytes] = {};
        const bool whole = size >= offset + kRankingRecordBytes;
        if (!whole && size > offset) std::memcpy(cut, bytes + offset, size - offset);
        const uint8_t* from = whole ? bytes + offset : cut;
        RankingRecord& record = table.records[i];
        decodeRecord(&record, kRankingRecordLayout, from);
        record.name[sizeof record.name - 1] = '\0';
    }
}

bool rankingWrite(const RankingTable& table, const std::string& path) {
    const std::string bytes = rankingEncode(table);
    return writePlayerFile(path, bytes.data(), bytes.size());
}

namespace {

struct RankingMend {
    int unsound = 0;     // records holding values no play writes
    int outOfOrder = 0;  // rankings (tens) whose sound records are out of score order
};

// Each ten keeps its sound records; a record the file lacks or one no play
// wrote takes the default of its place, and the ten is put in score order
// again (stable: records of one score keep their order), as insertion
// relies on it.
RankingMend mendTable(RankingTable& table, int recordsRead) {
    RankingMend mend;
    for (int t = 0; t < kRankingTables; ++t) {
        for (int c = 0; c < kRankingCategories; ++c) {
            RankingRecord* ten = &table.at(t, c, 0);
            uint64_t above = UINT64_MAX;
            bool ordered = true;
            for (int p = 0; p < kRankingPlaces; ++p) {
                const bool read = (t * kRankingCategories + c) * kRankingPlaces + p < recordsRead;
                if (read && rankingRecordSound(ten[p])) {
                    ordered = ordered && ten[p].score <= above;
                    above = ten[p].score;
                    continue;
                }
                mend.unsound += read ? 1 : 0;
                defaultRecord(ten[p], t, c, p);
            }
            mend.outOfOrder += ordered ? 0 : 1;
            std::stable_sort(ten, ten + kRankingPlaces,
                             [](const RankingRecord& a, const RankingRecord& b) { return a.score > b.score; });
        }
    }
    return mend;
}

// What is wrong with a file that isn't sound, and what was kept of it.
void keepDamagedRanking(const std::string& path, const RankingTable& table, size_t size, int recordsRead,
                        const RankingMend& mend) {
    const std::string records = std::to_string(kRankingRecords);
    const std::string fault = joinFaults({
        playerFileSizeFault(size, kRankingFileBytes),
        mend.unsound ? std::to_string(mend.unsound) + " of its " + records + " records holding values no play writes"
                     : "",
        mend.outOfOrder ? std::to_string(mend.outOfOrder) + " of its " +
                              std::to_string(kRankingTables * kRankingCategories) + " rankings out of score order"
                        : "",
    });
    std::string kept = std::to_string(recordsRead - mend.unsound) + " of its " + records +
                       " records read, the others are the defaults";
    if (mend.outOfOrder) kept += ", each ranking in score order";
    if (keepPlayerFileAside(path, fault, kept)) rankingWrite(table, path);
}

}  // namespace

std::unique_ptr<RankingTable> rankingLoadOrInit(const std::string& path) {
    auto table = std::make_unique<RankingTable>();
    std::string bytes;
    const PlayerFileRead read = readPlayerFile(path, bytes);
    if (read != PlayerFileRead::Read) {
        rankingInitDefaults(*table);
        if (read == PlayerFileRead::Missing) {
            std::printf("ranking data init.\n");
            rankingWrite(*table, path);
        }
        return table;
    }
    std::printf("ranking data load.\n");
    rankingDecode(*table, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // A record cut in the middle is not read.
    const int recordsRead = int(std::min(bytes.size() / kRankingRecordBytes, size_t(kRankingRecords)));
    const RankingMend mend = mendTable(*table, recordsRead);
    if (bytes.size() != kRankingFileBytes || mend.unsound || mend.outOfOrder) {
        keepDamagedRanking(path, *table, bytes.size(), recordsRead, mend);
    }
    return table;
}

const char* rankingTypeLabel(uint32_t leaderType) { return leaderType < 4 ? kRankingTypeLabels[leaderType] : ""; }

void rankingCopyName(char (&to)[256], const char* name) {
    size_t length = std::strlen(name);
    if (length > sizeof to - 1) {
        length = sizeof to - 1;
        // Back off over continuation bytes to the start of the cut character.
        while (length > 0 && (uint8_t(name[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(to, name, length);
    std::memset(to + length, 0, sizeof to - length);
}
