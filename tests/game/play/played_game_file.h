#pragma once
// What the census reads of a whole game, its census counts and the breaches
// of the frame invariants, as a text file: CTest runs each whole game in a
// process of its own, and the census in another, which reads the games from
// these files (HALVIR_WHOLE_GAMES_DIR, tests/game/play/CMakeLists.txt).
// One line an entry: "count topic a b c n", or "breach group kind n frame
// group kind x y spriteFrame invariant" (the invariant's name last).
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/base/play_census.h"
#include "tests/game/play/frame_invariants.h"

struct PlayedGameRecord {
    PlayCensus census;
    std::map<InvariantKey, InvariantTally> breaches;
};

inline bool writePlayedGame(const std::string& path, const PlayedGameRecord& record) {
    std::ofstream out(path);
    out.precision(9);
    for (const auto& [key, count] : record.census.counts) {
        out << "count " << int32_t(key.topic) << ' ' << key.a << ' ' << key.b << ' ' << key.c << ' ' << count << '\n';
    }
    for (const auto& [key, tally] : record.breaches) {
        const InvariantBreach& first = tally.first;
        out << "breach " << key.group << ' ' << key.kind << ' ' << tally.count << ' ' << first.frame << ' '
            << first.group << ' ' << first.kind << ' ' << first.x << ' ' << first.y << ' ' << first.spriteFrame << ' '
            << key.invariant << '\n';
    }
    out.close();
    return bool(out);
}

// False when the file is missing or a line is not one of the two kinds.
inline bool readPlayedGame(const std::string& path, PlayedGameRecord& record) {
    std::ifstream in(path);
    if (!in) return false;
    record = PlayedGameRecord{};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string what;
        words >> what;
        if (what == "count") {
            int32_t topic = 0;
            CensusKey key{};
            uint64_t count = 0;
            if (!(words >> topic >> key.a >> key.b >> key.c >> count)) return false;
            key.topic = CensusTopic(topic);
            record.census.counts[key] = count;
        } else if (what == "breach") {
            InvariantKey key;
            InvariantTally tally;
            InvariantBreach& first = tally.first;
            if (!(words >> key.group >> key.kind >> tally.count >> first.frame >> first.group >> first.kind >> first.x >>
                  first.y >> first.spriteFrame >> key.invariant)) {
                return false;
            }
            record.breaches[key] = tally;
        } else {
            return false;
        }
    }
    return true;
}
