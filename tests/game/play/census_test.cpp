// The play census against what the game is meant to do: the whole story
// games on both routes (whole_game_fixture.h) and short training plays from
// every mid-boss's and boss's start point at each game mode (one of them
// also started powered up) and a score-attack play of stage 3, the pilot at
// the controls and the fighter kept invulnerable. Every entry of the
// expectations list (census_expectations.txt, README.md) must be counted
// by one of these plays; an entry marked as a fault of today's game must
// not be, so the mark goes when the fault is mended. The frame invariants are
// checked on every frame of the same plays: a breach fails unless the list
// names it, and a named breach that no longer happens fails too.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <sstream>

#include "tests/game/play/whole_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int32_t kCensusStageClear = 400;
constexpr int32_t kCensusTraining = 8;
constexpr int32_t kCensusGameModes = 4;
constexpr int32_t kCensusAny = INT32_MIN;

struct TrainingStart {
    int32_t stage;
    int32_t point;
    int frameLimit;          // play frames; a boss's point plays to its stage's clear
    bool poweredUp = false;  // started powered up on a full energy gauge
};

// The mid-boss points play long enough for the mid-boss to come and go,
// the boss points to the boss's death.
constexpr TrainingStart kTrainingStarts[] = {
    {1, 1, 2500}, {1, 3, 9000}, {2, 1, 2500}, {2, 3, 9000}, {3, 1, 3000}, {3, 3, 9000},
    {4, 1, 3000}, {4, 3, 9000}, {5, 1, 3000}, {5, 2, 3000}, {5, 3, 14000},
};

// What only a powered-up fighter meets: the revenge medals of kills at close
// range, the fortress ship's (kind 50, stage 5) side fans. It plays before
// the whole games, as the score-attack play does: a story game recorded and
// watched after another kind of play must play alike (README.md).
constexpr TrainingStart kPoweredUpStarts[] = {{5, 1, 5200, true}};

// What only score attack brings: stage 3's carrier 57 with its item 12 and
// the hidden ground target's item 13. The pilot hunts the hidden targets:
// without, the carrier never came; with, it comes at about play frame 2,900.
constexpr int32_t kScoreAttackStage = 3;
constexpr int kScoreAttackFrames = 6000;
constexpr int32_t kCensusScoreAttack = 2;

// A NOVICE story game to stage 1's result: NOVICE has no rank, and the
// first stage's medals and power tips are enough to show one earned.
constexpr int32_t kCensusNovice = 0;
constexpr int32_t kNoviceLastStage = 1;
constexpr int kNoviceFrameLimit = 40000;

const std::map<std::string, CensusTopic> kCensusTopics = {
    {"pattern", CensusTopic::pattern}, {"shot", CensusTopic::shot},       {"effect", CensusTopic::effect},
    {"item", CensusTopic::item},       {"carrier", CensusTopic::carrier}, {"boss", CensusTopic::bossStep},
    {"voice", CensusTopic::voice},     {"scene", CensusTopic::scene},     {"rank", CensusTopic::rank},
    {"arrival", CensusTopic::arrival},
};

enum class Mark { expected, never, fault, allowed };

struct Expectation {
    int line;
    std::string text;  // the entry as written, without its mark
    Mark mark;
    CensusKey key{};
    bool orMore = false;  // the last number written "N+": N or more there
    bool ranged = false;  // the last number written "N..M": every count there lies in N..M
    int32_t most = 0;     // M of "N..M"
    InvariantKey breach;
    bool isBreach = false;
};

// One line: "topic a [b [c]]" (c may be "N+" or "N..M") or "breach invariant group kind", then "| never: why" or "| fault: why";
// a breach may be "| allowed: why" instead.
bool parseExpectation(const std::string& raw, int line, Expectation& out, std::string& error) {
    std::string entry = raw.substr(0, raw.find('#'));
    out = Expectation{};
    out.line = line;
    out.mark = Mark::expected;
    if (const size_t bar = entry.find('|'); bar != std::string::npos) {
        const std::string mark = entry.substr(bar + 1);
        entry = entry.substr(0, bar);
        if (mark.find("never:") != std::string::npos) {
            out.mark = Mark::never;
        } else if (mark.find("fault:") != std::string::npos) {
            out.mark = Mark::fault;
        } else if (mark.find("allowed:") != std::string::npos) {
            out.mark = Mark::allowed;
        } else {
            error = "a mark is \"never:\", \"fault:\" or, on a breach, \"allowed:\"";
            return false;
        }
    }
    std::istringstream words(entry);
    std::string topic;
    if (!(words >> topic)) return false;
    out.text = entry.substr(0, entry.find_last_not_of(' ') + 1);
    if (topic == "breach") {
        out.isBreach = true;
        if (!(words >> out.breach.invariant >> out.breach.group >> out.breach.kind)) error = "breach invariant group kind";
        if (out.mark != Mark::fault && out.mark != Mark::allowed) error = "a breach is a \"fault:\" or \"allowed:\"";
        return error.empty();
    }
    if (out.mark == Mark::allowed) {
        error = "only a breach is \"allowed:\"";
        return false;
    }
    const auto found = kCensusTopics.find(topic);
    if (found == kCensusTopics.end()) {
        error = "no topic " + topic;
        return false;
    }
    out.key.topic = found->second;
    if (!(words >> out.key.a)) error = "a topic needs its first number";
    std::string word;
    if (words >> word) out.key.b = word == "*" ? kCensusAny : std::stoi(word);
    if (words >> word) {
        out.key.c = std::stoi(word);
        out.orMore = word.back() == '+';
        if (const size_t dots = word.find(".."); dots != std::string::npos) {
            out.ranged = true;
            out.most = std::stoi(word.substr(dots + 2));
            if (out.most < out.key.c) error = "a range N..M needs N <= M";
        }
    }
    return error.empty();
}

bool thirdMatches(const Expectation& entry, int32_t c) {
    if (entry.ranged) return c >= entry.key.c && c <= entry.most;
    return entry.orMore ? c >= entry.key.c : c == entry.key.c;
}

// The entry's count; "*" in the second place counts every value there, "N+"
// in the third N and every value above it, "N..M" every value from N to M.
// With "N..M" the count of the values outside it goes to stray.
uint64_t countOf(const PlayCensus& census, const Expectation& entry, uint64_t& stray) {
    const CensusKey& key = entry.key;
    uint64_t count = 0;
    stray = 0;
    for (const auto& [seen, n] : census.counts) {
        if (seen.topic != key.topic || seen.a != key.a || (key.b != kCensusAny && seen.b != key.b)) continue;
        if (thirdMatches(entry, seen.c)) {
            count += n;
        } else if (entry.ranged) {
            stray += n;
        }
    }
    return count;
}

std::vector<Expectation> readExpectations() {
    std::ifstream file(HALVIR_PLAY_TEST_DIR "/census_expectations.txt");
    EXPECT_TRUE(file.good()) << "no expectations list";
    std::vector<Expectation> list;
    std::string raw;
    for (int line = 1; std::getline(file, raw); ++line) {
        Expectation entry;
        std::string error;
        if (parseExpectation(raw, line, entry, error)) list.push_back(entry);
        EXPECT_TRUE(error.empty()) << "census_expectations.txt:" << line << ": " << error;
    }
    return list;
}

std::string lines(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& line : list) text += "\n  " + line;
    return text;
}

class CensusTest : public WholeGameTest {
protected:
    // A training play from the start point at the game mode, the pilot at
    // the controls, until the stage clears or the frames run out.
    void trainingPlay(const TrainingStart& start, int32_t mode, FrameInvariants& frames) {
        FlowRun run;
        run.hashed = false;
        freshStart(run);
        gameSettings.TRAINING_STAGE = start.stage;
        gameSettings.TRAINING_STARTPOINT = start.point;
        gameSettings.TRAINING_GAMEMODE = mode;
        if (start.poweredUp) {
            gameSettings.TRAINING_POWERUP = 1;
            gameSettings.TRAINING_ENERGY = 100;
        }
        gameSettings.SAVE_REPLAY = 0;
        menuResultCode = kCensusTraining;
        seqGoToSelected();
        pilotPlay(Pilot{}, start.frameLimit, frames);
    }
    // Stage 3 of score attack as its menu starts it (the play recorded), the
    // pilot hunting the hidden targets.
    void scoreAttackPlay(FrameInvariants& frames, PlayCensus& census,
                         std::map<InvariantKey, InvariantTally>& breaches) {
        censusClear();
        FlowRun run;
        run.hashed = false;
        freshStart(run);
        gameSettings.SCOREATTACK_STAGE = kScoreAttackStage;
        gameSettings.SAVE_REPLAY = 0;
        playIsRecorded = 1;
        menuResultCode = kCensusScoreAttack;
        seqGoToSelected();
        Pilot pilot;
        pilot.huntSecrets = true;
        pilotPlay(pilot, kScoreAttackFrames, frames);
        add(census, playCensus());
        add(breaches, frames.tallies);
    }
    // A NOVICE story game from GAME START through stage 1's result, the
    // pilot at the controls as in the whole games.
    void noviceOpening(PlayCensus& census, std::map<InvariantKey, InvariantTally>& breaches) {
        censusClear();
        FlowRun run;
        run.hashed = false;
        FrameInvariants frames;
        invariants = &frames;
        startStory(run, kCensusNovice);
        if (!HasFatalFailure()) {
            Pilot pilot;
            GameLog log;
            hurry = 0;
            EXPECT_TRUE(runWhile([this] { return stageNumber <= kNoviceLastStage && sequence->state != kGameOverState; },
                                 [&] { return hands(pilot, log); }, kNoviceFrameLimit))
                << "stage 1 never ended";
        }
        invariants = nullptr;
        add(census, playCensus());
        add(breaches, frames.tallies);
    }
    // The pilot at the controls, the fighter invulnerable, until the stage
    // clears or the play frames run out.
    void pilotPlay(Pilot pilot, int frameLimit, FrameInvariants& frames) {
        frames.newPlay();
        invariants = &frames;
        int played = 0;
        runWhile([&] { return sequence->state != kCensusStageClear && played < frameLimit; },
                 [&]() -> uint16_t {
                     if (!inPlay()) return 0;
                     ++played;
                     fighterSetInvincible(60);
                     return switchesOfWord(pilotInputWord(pilot));
                 },
                 frameLimit + 2000);
        invariants = nullptr;
    }

    // Each start at each game mode, until a play fails; their census and
    // breaches added to the ones given.
    void trainingPlays(std::span<const TrainingStart> starts, FrameInvariants& frames, PlayCensus& census,
                       std::map<InvariantKey, InvariantTally>& breaches) {
        censusClear();
        for (const TrainingStart& training : starts) {
            for (int32_t mode = 0; mode < kCensusGameModes; ++mode) {
                trainingPlay(training, mode, frames);
                if (HasFatalFailure()) return;
            }
        }
        add(census, playCensus());
        add(breaches, frames.tallies);
    }

    static void add(PlayCensus& into, const PlayCensus& from) {
        for (const auto& [key, count] : from.counts) into.counts[key] += count;
    }
    static void add(std::map<InvariantKey, InvariantTally>& into, const std::map<InvariantKey, InvariantTally>& from) {
        for (const auto& [key, tally] : from) {
            InvariantTally& sum = into[key];
            if (sum.count == 0) sum.first = tally.first;
            sum.count += tally.count;
        }
    }
};

// A game's census file read back gives what was written, a breach's
// position to the bit; a line of neither kind makes it unreadable.
TEST(CensusFile, ReadsBackWhatWasWrittenAndRefusesAStrangeLine) {
    TempDir folder;
    PlayedGameRecord written;
    written.census.counts[{CensusTopic::pattern, 104, 3, -2}] = 12;
    written.census.counts[{CensusTopic::voice, 0, 4, 2}] = 1;
    InvariantTally& tally = written.breaches[{"outside", 4, 57}];
    tally.count = 3;
    tally.first = {1234, 4, 57, 0.1f, -287.25f, 9};
    written.breaches[{"cover", -1, 5}].count = 1;
    const std::string path = folder / "game.census";
    ASSERT_TRUE(writePlayedGame(path, written));

    PlayedGameRecord read;
    ASSERT_TRUE(readPlayedGame(path, read));
    ASSERT_EQ(read.census.counts.size(), 2u);
    for (const auto& [key, count] : written.census.counts) {
        const auto found = read.census.counts.find(key);
        ASSERT_TRUE(found != read.census.counts.end()) << int(key.topic) << ' ' << key.a;
        EXPECT_EQ(found->second, count);
    }
    ASSERT_EQ(read.breaches.size(), 2u);
    const InvariantTally& back = read.breaches.at({"outside", 4, 57});
    EXPECT_EQ(back.count, 3u);
    EXPECT_EQ(back.first.frame, 1234);
    EXPECT_EQ(back.first.group, 4);
    EXPECT_EQ(back.first.kind, 57);
    EXPECT_EQ(back.first.x, 0.1f);
    EXPECT_EQ(back.first.y, -287.25f);
    EXPECT_EQ(back.first.spriteFrame, 9);

    std::ofstream(path, std::ios::app) << "counted 1 2 3\n";
    EXPECT_FALSE(readPlayedGame(path, read));
    EXPECT_FALSE(readPlayedGame(folder / "none.census", read));
}

TEST_F(CensusTest, ThePlaysReachEveryExpectedBehaviourAndKeepEveryFrameSound) {
    PlayCensus census;
    std::map<InvariantKey, InvariantTally> breaches;
    FrameInvariants poweredUp;
    trainingPlays(kPoweredUpStarts, poweredUp, census, breaches);
    if (HasFatalFailure()) return;
    const auto scoreAttackStart = std::chrono::steady_clock::now();
    FrameInvariants scoreAttack;
    scoreAttackPlay(scoreAttack, census, breaches);
    if (HasFatalFailure()) return;
    std::printf("score-attack play: %d frames in %.1f s\n", scoreAttack.frame,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - scoreAttackStart).count());
    const auto noviceStart = std::chrono::steady_clock::now();
    noviceOpening(census, breaches);
    if (HasFatalFailure()) return;
    std::printf("NOVICE story game to stage 1's result: %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - noviceStart).count());
    for (const WholeGame& game : kWholeGames) {
        PlayedGameRecord played;
        ASSERT_TRUE(gameRecord(game, played)) << game.name;
        add(census, played.census);
        add(breaches, played.breaches);
    }
    const auto start = std::chrono::steady_clock::now();
    FrameInvariants frames;
    trainingPlays(kTrainingStarts, frames, census, breaches);
    if (HasFatalFailure()) return;
    std::printf("training plays: %d frames in %.1f s\n", frames.frame,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

    // HALVIR_CENSUS_DUMP names a file for the whole census and the breaches, one a line, to read by hand.
    if (const char* dump = std::getenv("HALVIR_CENSUS_DUMP")) {
        std::ofstream out(dump);
        for (const auto& [key, count] : census.counts) {
            out << int(key.topic) << ' ' << key.a << ' ' << key.b << ' ' << key.c << ' ' << count << '\n';
        }
        for (const auto& [key, tally] : breaches) {
            out << "breach " << key.invariant << ' ' << key.group << ' ' << key.kind << ' ' << tally.count << " frame "
                << tally.first.frame << " at " << tally.first.x << ' ' << tally.first.y;
            if (tally.first.spriteFrame >= 0) out << " sprite frame " << tally.first.spriteFrame;
            out << '\n';
        }
    }
    std::vector<std::string> missing, outside, mended, unknown;
    std::set<InvariantKey> named;
    for (const Expectation& entry : readExpectations()) {
        const std::string where = "line " + std::to_string(entry.line) + ": " + entry.text;
        if (entry.isBreach) {
            named.insert(entry.breach);
            if (entry.mark == Mark::fault && breaches.count(entry.breach) == 0) mended.push_back(where);
            continue;
        }
        uint64_t stray = 0;
        const uint64_t count = countOf(census, entry, stray);
        if (entry.mark == Mark::expected && count == 0) missing.push_back(where);
        if (entry.mark == Mark::expected && stray > 0) outside.push_back(where + " (" + std::to_string(stray) + " outside)");
        if (entry.mark == Mark::fault && count > 0) mended.push_back(where + " (counted " + std::to_string(count) + ")");
    }
    for (const auto& [key, tally] : breaches) {
        if (named.count(key) != 0) continue;
        const InvariantBreach& b = tally.first;
        unknown.push_back(key.invariant + " group " + std::to_string(key.group) + " kind " + std::to_string(key.kind) +
                          ": " + std::to_string(tally.count) + " frames, first at frame " + std::to_string(b.frame) +
                          " at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ")");
    }
    EXPECT_TRUE(missing.empty()) << "expected, never counted:" << lines(missing);
    EXPECT_TRUE(outside.empty()) << "counted outside the range expected:" << lines(outside);
    EXPECT_TRUE(mended.empty()) << "marked as a fault of today's game, reached now (remove the mark):" << lines(mended);
    EXPECT_TRUE(unknown.empty()) << "frame invariants broken:" << lines(unknown);
}

}  // namespace
