// The attract replays the build recorded (tools/attract), played as the game
// plays them: the title left idle starts the demo, which loads the next file,
// plays it back with nobody at the controls and, when its input runs out,
// goes on to the ranking. Every play frame's state hash must be the one the
// recorder saw, and the files come in the order 00 to 04, then 00 again.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/flow/game_sequence.h"
#include "game/flow/game_state_hash.h"
#include "game/session/play_selection.h"
#include "game/session/replay_files.h"
#include "game/records/paths.h"
#include "tests/game/play/play_fixture.h"

namespace {

constexpr int32_t kTitle = 200;
constexpr int32_t kAttractLoad = 350;
constexpr int32_t kAttractStart = 351;
constexpr int32_t kAttractEnd = 354;
constexpr int32_t kRanking = 550;
constexpr int kAttractFiles = 5;
// The title waits 1,560 frames before its demo.
constexpr int kTitleIdleLimit = 2000;
constexpr int kDemoFrameLimit = 8000;
constexpr size_t kStageFileBytes = 27640 + 4 * 270000;

std::string attractFileName(int index, const char* folder, const char* suffix) {
    char name[64];
    std::snprintf(name, sizeof name, "%sattract_%02d.%s", folder, index, suffix);
    return name;
}

std::vector<uint64_t> recordedHashes(int index) {
    std::vector<uint64_t> hashes;
    std::ifstream in(attractFileName(index, HALVIR_ATTRACT_HASHES, "hashes"));
    std::string line;
    while (std::getline(in, line)) hashes.push_back(std::stoull(line, nullptr, 16));
    return hashes;
}

class AttractDemoTest : public PlayFixture {
protected:
    void TearDown() override {
        setGameSystem(0);
        PlayFixture::TearDown();
    }
    void playDemo(int index) {
        const std::vector<uint64_t> want = recordedHashes(index);
        ASSERT_FALSE(want.empty());
        std::vector<uint64_t> got;
        for (int i = 0; i < kDemoFrameLimit && sequence->state != kAttractEnd; ++i) {
            playFrame(0);
            if (HasFatalFailure()) return;
            if (inPlay()) got.push_back(gameStateHash());
        }
        ASSERT_EQ(sequence->state, kAttractEnd) << "the demo never ended";
        EXPECT_EQ(gamePhase, 6) << "the demo did not end into the ranking";
        EXPECT_EQ(gameSystem, replayHeader.settings.GAME_SYSTEM) << "the demo played under another game system";
        // Its last frames read past the input: the recorded ones must match.
        ASSERT_GE(got.size(), want.size());
        for (size_t frame = 0; frame < want.size(); ++frame) {
            ASSERT_EQ(got[frame], want[frame]) << "file " << index << " parts from its recording at play frame " << frame;
        }
        std::printf("attract_%02d: %zu play frames as recorded, last hash %016" PRIx64 "\n", index, want.size(),
                    want.back());
    }
    // Frames with nobody at the controls until the sequence is in the state.
    bool idleTo(int32_t state, int limit) {
        for (int i = 0; i < limit && sequence->state != state; ++i) {
            playFrame(0);
            if (HasFatalFailure()) return false;
        }
        return sequence->state == state;
    }
};

// The files are the stage-file layout: stage N + 1 in file N, a story play's
// category, the whole capacity written, the input closed by the end marker
// after the recorded play frames.
TEST_F(AttractDemoTest, EachFileIsAStageReplayOfItsStage) {
    for (int index = 0; index < kAttractFiles; ++index) {
        SCOPED_TRACE(index);
        const std::string path = makeResourcePath(attractFileName(index, "resource/data/", "dat"));
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_EQ(bytes.size(), kStageFileBytes);
        ReplayHeader header;
        std::vector<uint32_t> words;
        const char* why = nullptr;
        ASSERT_TRUE(replayDecodeFile(bytes.data(), bytes.size(), header, words, &why)) << why;
        EXPECT_EQ(header.startStage, index + 1);
        EXPECT_LT(header.category, 4) << "a story play, not a score attack";
        EXPECT_EQ(header.settings.GAME_SYSTEM, 0) << "recorded under the default game system";
        size_t frames = 0;
        while (5 * frames < words.size() && words[5 * frames] != kReplayMarker) ++frames;
        ASSERT_LE(5 * frames + 4, words.size());
        for (size_t word = 0; word < 4; ++word) EXPECT_EQ(words[5 * frames + word], kReplayMarker);
        // The fighter records from its entry on, within the play's first second.
        const size_t playFrames = recordedHashes(index).size();
        EXPECT_LE(frames, playFrames);
        EXPECT_GT(frames + 60, playFrames);
    }
}

// From the title, left alone: six demos; each of the first five plays its
// file through to the ranking, frame by frame as recorded; the sixth is file
// 00 again. The files hold the game system they were recorded under (0);
// the player's own in "config.txt" changes before each demo, through every
// value, and changes nothing in the play, and is back when the demo ends.
TEST_F(AttractDemoTest, TheTitlePlaysTheFilesInTurnAsRecorded) {
    arcadeMode = true;
    seqAttractIndex = 0;
    sequence->state = kTitle;
    for (int demo = 0; demo <= kAttractFiles; ++demo) {
        const int32_t playerSystem = (demo + 1) % 4;
        SCOPED_TRACE(testing::Message() << "demo " << demo << " under the player's game system " << playerSystem);
        setGameSystem(playerSystem);
        const int index = demo % kAttractFiles;
        ASSERT_TRUE(idleTo(kAttractLoad, kTitleIdleLimit)) << "the title never started its demo";
        playFrame(0);
        ASSERT_EQ(sequence->state, kAttractStart);
        ASSERT_EQ(replayHeader.startStage, index + 1) << "not file " << index;
        if (demo == kAttractFiles) break;
        playDemo(index);
        if (HasFatalFailure()) return;
        playFrame(0);
        ASSERT_EQ(sequence->state, kRanking);
        EXPECT_EQ(gameSystem, playerSystem) << "the player's game system is not back";
        // The ranking, splash and opening are the scenes' own business: back
        // to the title.
        OBJtaskReleaseAll(sequence);
        sequence->state = kTitle;
    }
}

}  // namespace
