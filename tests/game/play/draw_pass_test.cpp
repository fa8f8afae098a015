// The draw pass changes nothing the play reads. The tasks' draw callbacks
// run inside the update; after it the root task's draw adds the game main's
// own overlays (wallpaper, prompts, pause menu, menu-frame glow), sorts the
// layers and flushes them, which the whole-play tests and the attract
// recorder leave out. So the same pilot's play, once with that draw after
// every update (nothing reaches a display) and once without, must give the
// same state hash on every play frame: otherwise a replay recorded headless
// would part from its playback in a window.
#include <cstdio>
#include <vector>

#include "game/flow/game_main.h"
#include "game/base/game_random.h"
#include "tests/game/play/play_fixture.h"

namespace {

struct DrawPassPlay {
    const char* name;
    int32_t stage;
    bool fromTheBoss;  // training from the boss's start point, else score attack from the start
    int playFrames;
};

constexpr DrawPassPlay kDrawPassPlays[] = {
    {"Stage1", 1, false, 4000},
    {"Stage5Boss", 5, true, 3000},
};

constexpr int32_t kDrawPassScoreAttack = 2;
constexpr int32_t kDrawPassTraining = 8;
constexpr int32_t kDrawPassStartPointBoss = 3;

class DrawPassTest : public PlayFixture, public testing::WithParamInterface<DrawPassPlay> {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // As the game's initialisation leaves it: the game main draw's owner made.
        if (gameMainOwner == nullptr) gameMainOwner = OBJworkNew();
    }
    void TearDown() override {
        OBJtaskReleaseAll(nullptr);
        GameTask::getInstance()->releaseLeftoverMotionSlots();
        OBJworkFree(gameMainOwner);
        gameMainOwner = nullptr;
        PlayFixture::TearDown();
    }

    void start(const DrawPassPlay& play) {
        OBJtaskReleaseAll(nullptr);
        GameTask::getInstance()->releaseLeftoverMotionSlots();
        createSequence();
        frame();
        // A training play records nothing, so nothing seeds the generator at
        // its stage start: both runs start from the game start's seed.
        gameRandSeed(kPlayClockMilliseconds);
        gameSettings.SAVE_REPLAY = 0;
        if (play.fromTheBoss) {
            gameSettings.TRAINING_STAGE = play.stage;
            gameSettings.TRAINING_STARTPOINT = kDrawPassStartPointBoss;
            menuResultCode = kDrawPassTraining;
        } else {
            gameSettings.SCOREATTACK_STAGE = play.stage;
            playIsRecorded = 1;
            menuResultCode = kDrawPassScoreAttack;
        }
        seqGoToSelected();
    }

    // The pilot's play, the fighter kept invulnerable, its play frames' hashes.
    std::vector<uint64_t> play(const DrawPassPlay& play, bool draw) {
        start(play);
        Pilot pilot;
        std::vector<uint64_t> hashes;
        for (int i = 0; i < 2 * play.playFrames && int(hashes.size()) < play.playFrames; ++i) {
            const bool playing = inPlay();
            if (playing) fighterSetInvincible(60);
            playFrame(playing ? pilotInputWord(pilot) : 0, draw);
            if (HasFatalFailure()) return hashes;
            if (inPlay()) hashes.push_back(gameStateHash());
        }
        return hashes;
    }
};

TEST_P(DrawPassTest, ThePlayIsTheSameWithTheDrawPassAsWithout) {
    const DrawPassPlay& run = GetParam();
    const std::vector<uint64_t> without = play(run, false);
    if (HasFatalFailure()) return;
    const std::vector<uint64_t> with = play(run, true);
    if (HasFatalFailure()) return;
    ASSERT_EQ(without.size(), size_t(run.playFrames));
    ASSERT_EQ(with.size(), without.size());
    for (size_t i = 0; i < without.size(); ++i) {
        ASSERT_EQ(with[i], without[i]) << "first difference at play frame " << i;
    }
    std::printf("%s: %zu play frames alike with and without the draw pass, last hash %016llx\n", run.name,
                without.size(), static_cast<unsigned long long>(without.back()));
}

INSTANTIATE_TEST_SUITE_P(Plays, DrawPassTest, testing::ValuesIn(kDrawPassPlays),
                         [](const testing::TestParamInfo<DrawPassPlay>& info) { return info.param.name; });

}  // namespace
