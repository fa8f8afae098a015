// The game's sound as a player's device gets it, rendered headless: fixed
// stretches of play on the generated content, the pilot at the controls and
// firing all the time, every sound request of the game on MSound over our
// mixer, 800 frames of 48 kHz stereo pulled each game frame (the stem
// engine of sound_stems.h). Each play must keep every output sample
// within full scale, make no step in any voice (every start and resume
// comes in from silence, every level change and every first stop or cut
// of a voice moves it less than 0.01 from its course at that frame), and
// keep the music audible under fire: in the second with the most effects
// while music plays, the effects at most 3 dB above the music (RMS).
//
// A play prints its figures. HALVIR_SOUND_MIX_DUMP=folder writes each
// play's output and stems there as raw 32-bit float stereo at 48 kHz
// (<play>_output.f32, _music.f32, _effects.f32) to listen to or measure.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "engine/app/disk_application_driver.h"
#include "engine/data/search_directories.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_load_task.h"
#include "engine/task/looper.h"
#include "game/base/sound_device.h"
#include "game/system/game_main_resources.h"
#include "game/system/sound_requests.h"
#include "tests/game/play/flow_fixture.h"
#include "tests/game/play/sound_stems.h"

namespace {

struct SoundPlay {
    const char* name;
    // The selection the sequence goes to; kStory: GAME START on the main
    // menu, kScoreAttackMenu: START on the score attack menu, as a player.
    int32_t menu;
    int32_t stage;
    int32_t point;  // training only: the start point
    int playFrames;
    bool invulnerable;
    int pauseAt;  // the play frame START opens the pause menu on (RESUME after a second); 0: none
    bool levelsChange;  // a playing sound's level changes: a fade, the boss tune's layers
};

void PrintTo(const SoundPlay& play, std::ostream* out) { *out << play.name; }

constexpr int32_t kStory = -1;
constexpr int32_t kScoreAttackMenu = 1;
constexpr int32_t kTraining = 8;
constexpr int32_t kBossPoint = 3;

// GAME START through the menus, the prologue and the leader's choice into
// stage 1 (the menus' voices, the tunes started and cut between them; stage
// 1's tune starts silent under the leader screen's finished fade and comes
// up at the sound system's next step); the score attack menu's START into a
// minute of stage 1 under fire (the menu's tune, then the stage's), paused
// and resumed from the pause menu on the way (the music paused, the
// countdown's beeps, the music resumed); a minute of its boss fight (the
// WARNING, the boss's tune and its layers' mix).
constexpr SoundPlay kSoundPlays[] = {
    {"story_start", kStory, 1, 0, 1200, false, 0, true},
    {"stage1", kScoreAttackMenu, 1, 0, 3600, false, 1500, false},
    {"stage1_boss", kTraining, 1, kBossPoint, 3600, true, 0, true},
};

constexpr const char* kSoundDocument = "soundfile_duz3/sound.psb";
constexpr const char* kSoundArchives[] = {"bgm1", "bgm2", "bgm3", "se", "voice"};
constexpr size_t kFramesPerGameFrame = StemEngine::kRate / 60;
constexpr int kSceneFrameLimit = 2000;
constexpr double kMostEffectsOverMusicDb = 3.0;
constexpr double kMusicHeardDb = -45.0;  // a second with music quieter than this has none
constexpr float kStepSlack = 0.01f;
constexpr int kPausedFrames = 60;  // the menu shown before RESUME

double decibels(double level) { return 20.0 * std::log10(std::max(level, 1e-10)); }

// RMS of each whole second of interleaved stereo frames.
std::vector<double> secondRms(const std::vector<float>& samples) {
    std::vector<double> rms;
    const size_t second = size_t(StemEngine::kRate) * StemEngine::kChannels;
    for (size_t at = 0; at + second <= samples.size(); at += second) {
        double sum = 0;
        for (size_t i = at; i < at + second; ++i) sum += double(samples[i]) * samples[i];
        rms.push_back(std::sqrt(sum / double(second)));
    }
    return rms;
}

struct MixFigures {
    float peak = 0;              // of the output
    int rawOverFullScale = 0;    // frames of the unlimited sum a device would clip
    double rawPeakDb = -200;
    int densestSecond = -1;      // the second with the most effects while music plays
    double effectsDb = -200, musicDb = -200;
};

MixFigures measure(const StemFrames& frames) {
    MixFigures f;
    for (const float s : frames.output) f.peak = std::max(f.peak, std::fabs(s));
    float rawPeak = 0;
    for (size_t i = 0; i < frames.music.size(); i += StemEngine::kChannels) {
        bool over = false;
        for (size_t c = 0; c < StemEngine::kChannels; ++c) {
            const float raw = std::fabs(frames.music[i + c] + frames.effects[i + c]);
            rawPeak = std::max(rawPeak, raw);
            over = over || raw > 1.0f;
        }
        f.rawOverFullScale += over;
    }
    f.rawPeakDb = decibels(rawPeak);
    const std::vector<double> music = secondRms(frames.music), effects = secondRms(frames.effects);
    for (size_t s = 0; s < effects.size(); ++s) {
        if (decibels(music[s]) < kMusicHeardDb) continue;
        if (f.densestSecond < 0 || effects[s] > effects[size_t(f.densestSecond)]) f.densestSecond = int(s);
    }
    if (f.densestSecond >= 0) {
        f.effectsDb = decibels(effects[size_t(f.densestSecond)]);
        f.musicDb = decibels(music[size_t(f.densestSecond)]);
    }
    return f;
}

void dump(const std::string& name, const StemFrames& frames) {
    const char* folder = std::getenv("HALVIR_SOUND_MIX_DUMP");
    if (folder == nullptr) return;
    const std::pair<const char*, const std::vector<float>*> parts[] = {
        {"output", &frames.output}, {"music", &frames.music}, {"effects", &frames.effects}};
    for (const auto& [part, samples] : parts) {
        std::ofstream out(std::string(folder) + "/" + name + "_" + part + ".f32", std::ios::binary);
        out.write(reinterpret_cast<const char*>(samples->data()), std::streamsize(samples->size() * sizeof(float)));
    }
}

// The sound bank loaded once for the plays: MSound over the stem engine,
// as the game's sound device.
struct SoundRig {
    SoundRig() {
        clearSearchDirectories();
        setPrimarySearchDirectory(std::string(HALVIR_GAME_FOLDER) + "resource");
    }
    ~SoundRig() { clearSearchDirectories(); }

    // Runs a load task with the post-loop phase (the background reads) until it is done.
    bool load(MTask* task) {
        loads.add(task);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!loads.isEmpty()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            runTask(&loads);
            runTask(&looper.getPostLoopPhase());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool loadBank() {
        if (!load(new MSoundLoadTask(kSoundDocument))) return false;
        for (const char* label : kSoundArchives) {
            if (!load(new MSoundLoadArchiveTask(label))) return false;
        }
        return true;
    }

    MLooper looper;
    std::unique_ptr<MDiskApplicationDriver> driver{
        new MDiskApplicationDriver("sound mix test", nullptr, new MParallelTaskSet)};
    StemEngine* engine = new StemEngine;
    MSound sound{std::unique_ptr<platform::AudioEngine>(engine)};
    MSoundDevice device{sound};
    MParallelTaskSet loads;
};

class SoundMixTest : public FlowPlayTest, public testing::WithParamInterface<SoundPlay> {
protected:
    static void SetUpTestSuite() {
        rig = std::make_unique<SoundRig>();
        loaded = rig->loadBank();
    }
    static void TearDownTestSuite() { rig.reset(); }

    void SetUp() override {
        ASSERT_TRUE(loaded) << "the sound bank did not load";
        FlowPlayTest::SetUp();
        SDL2_wheel_SoundInit();
        loadStartupSounds();
        GameTask* task = GameTask::getInstance();
        task->soundDevice = &rig->device;
        task->soundReady = true;
    }
    // Every sound stopped and faded out before the next play.
    void TearDown() override {
        GameTask* task = GameTask::getInstance();
        task->stopAllSounds();
        rig->sound.stopGroup("BGM");
        StemFrames drained;
        rig->engine->pull(kFramesPerGameFrame, drained);
        task->soundDevice = nullptr;
        task->soundReady = false;
        FlowPlayTest::TearDown();
    }

    // The play from its selection, the pilot firing, its sound pulled frame by frame.
    void play(const SoundPlay& p, StemFrames& frames) {
        FlowRun run;
        run.hashed = false;
        // The device pulls whenever it needs to: half the frame's sound comes
        // between the game's update and the sound system's post-loop step
        // (its fades), half after.
        beforeFlush = [&frames] {
            rig->engine->pull(kFramesPerGameFrame / 2, frames);
            runTask(&rig->looper.getPostLoopPhase());
            rig->engine->pull(kFramesPerGameFrame - kFramesPerGameFrame / 2, frames);
        };
        rig->engine->resetSteps();
        if (p.menu == kStory) {
            storyToStage1(run);
        } else if (p.menu == kScoreAttackMenu) {
            scoreAttackFromItsMenu(run, p.stage);
        } else {
            freshStart(run);
            gameSettings.SAVE_REPLAY = 0;
            gameSettings.SCOREATTACK_STAGE = p.stage;
            gameSettings.TRAINING_STAGE = p.stage;
            gameSettings.TRAINING_STARTPOINT = p.point;
            menuResultCode = p.menu;
            seqGoToSelected();
        }
        Pilot pilot;
        int played = 0, paused = 0;
        runWhile([&] { return played < p.playFrames && sequence->state != kGameOverState; },
                 [&]() -> uint16_t {
                     // Paused: the menu, RESUME, and its countdown.
                     if (gamePaused != 0) return ++paused == kPausedFrames ? kButton1Switch : uint16_t(0);
                     if (!inPlay()) return 0;
                     if (++played == p.pauseAt) return kStartSwitch;
                     if (p.invulnerable) fighterSetInvincible(60);
                     return switchesOfWord(pilotInputWord(pilot));
                 },
                 p.playFrames + kSceneFrameLimit);
        beforeFlush = nullptr;
        EXPECT_EQ(played, p.playFrames) << "the play ended early";
        if (p.pauseAt != 0) {
            EXPECT_GE(paused, kPausedFrames) << "the pause menu never opened";
        }
        EXPECT_EQ(int(gamePaused), 0) << "the play stayed paused";
    }

    // The score attack menu as the main menu opens it, the stage set, its
    // START taken.
    void scoreAttackFromItsMenu(FlowRun& run, int32_t stage) {
        freshStart(run);
        gameSettings.SAVE_REPLAY = 0;
        gameSettings.SCOREATTACK_STAGE = stage;
        menuResultCode = kScoreAttackMenu;
        seqGoToSelected();
        ASSERT_TRUE(runTo(kScoreAttackMenuWait, 120)) << "no score attack menu";
        idle(12);
        tap(kButton1Switch);
        ASSERT_TRUE(runTo(kPlaying, 300));
        ASSERT_EQ(stageNumber, stage);
    }

    static inline std::unique_ptr<SoundRig> rig;
    static inline bool loaded = false;
};

double secondsAt(int64_t frame) { return double(frame) / StemEngine::kRate; }

void printSteps(const char* kind, const StepFigures& steps) {
    std::printf("  %d %s", steps.count, kind);
    if (steps.count == 0) {
        std::printf("\n");
        return;
    }
    std::printf(", worst step %.4f (at %.3f s, %s)\n", double(steps.worst), secondsAt(steps.worstAt),
                steps.worstMusic ? "music" : "effect or speech");
}

void expectNoStep(const char* kind, const StepFigures& steps) {
    EXPECT_LE(steps.worst, kStepSlack) << "a step at one of the " << kind << ", at " << secondsAt(steps.worstAt)
                                       << " s";
}

TEST_P(SoundMixTest, TheMixStaysInFullScaleMakesNoStepAndKeepsTheMusicHeard) {
    const SoundPlay& p = GetParam();
    StemFrames frames;
    play(p, frames);
    if (HasFatalFailure()) return;
    dump(p.name, frames);
    const MixFigures f = measure(frames);
    const VoiceSteps& steps = rig->engine->steps();
    std::printf("%s: %.1f s; output peak %.2f dBFS; unlimited sum peak %.2f dBFS, %d frames over full scale; "
                "densest second %d: effects %.1f dBFS, music %.1f dBFS RMS; loudest cut %.3f\n",
                p.name, double(frames.output.size()) / StemEngine::kChannels / StemEngine::kRate,
                decibels(f.peak), f.rawPeakDb, f.rawOverFullScale, f.densestSecond, f.effectsDb, f.musicDb,
                double(steps.loudestCut));
    printSteps("starts", steps.starts);
    printSteps("resumes", steps.resumes);
    printSteps("level changes", steps.levels);
    printSteps("stops", steps.stops);
    EXPECT_LE(f.peak, 1.0f);
    EXPECT_GT(steps.starts.count, 0);
    if (p.levelsChange) {
        EXPECT_GT(steps.levels.count, 0);
    }
    EXPECT_GT(steps.stops.count, 0);
    if (p.pauseAt != 0) {
        EXPECT_GT(steps.resumes.count, 0);
    }
    expectNoStep("starts", steps.starts);
    expectNoStep("resumes", steps.resumes);
    expectNoStep("level changes", steps.levels);
    expectNoStep("stops", steps.stops);
    ASSERT_GE(f.densestSecond, 0) << "no second with music";
    EXPECT_LE(f.effectsDb - f.musicDb, kMostEffectsOverMusicDb) << "second " << f.densestSecond;
}

INSTANTIATE_TEST_SUITE_P(Plays, SoundMixTest, testing::ValuesIn(kSoundPlays),
                         [](const testing::TestParamInfo<SoundPlay>& info) { return std::string(info.param.name); });

}  // namespace
