// Stage 5's densest second and its boss at its fullest, frame by frame on
// one core: the game main update plus the draw pass that builds and flushes
// its draw list (nothing reaches a GL context: no sheet or text hook is set).
// The pilot plays (tools/pilot), the fighter kept invulnerable, as the
// play-hash program's --densest scan played when it found the seconds below.
//
// Each iteration plays the stage again from a fresh sequence up to the
// second (not timed), then times its 60 frames one by one; the state hash
// at the second's first frame must be the first iteration's, so every
// iteration measures the same state. Run it on one core:
//
//   taskset -c 5 build/release/tests/game/play/game_play_densest_frame_benchmark
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "engine/render/quad_batch.h"
#include "engine/render/raw_tex.h"
#include "game/flow/game_state_hash.h"
#include "game/pool/sprite_sheet.h"
#include "tests/game/play/pilot_run.h"

namespace {

enum class WayIn { scoreAttack, trainingBoss };

struct DenseSecond {
    WayIn wayIn;
    int firstPlayFrame;  // the second's first play frame, counted from the way in
};

// Found by `game_play_hash --densest` (stage 5 as a score-attack play,
// invulnerable, 31,500 play frames to its clear; at most 1,567 live tasks and
// 738 enemy shots on a frame): the 60 play frames with the most live tasks
// summed, 1,342.9 a frame. The content's changes move them: scan again when
// the play changes.
constexpr DenseSecond kDensestSecond = {WayIn::scoreAttack, 9136};
// The same scan's densest 60 play frames while kind 104 is up (from play
// frame 22,054): 808.5 live tasks a frame.
constexpr DenseSecond kBossFullest = {WayIn::scoreAttack, 30742};

constexpr int kSecond = 60;

// The sprite quads the flush builds, counted and dropped where the root
// task's layers would take them for the GL submission.
long spriteQuads = 0;
const SpriteTarget kCountingTarget{
    [](int) -> M2DCameraLocator* { return nullptr; },
    []() -> MView* { return nullptr; },
    [](int) {},
    [](MRawTex*, MDrawMode, const MQuadBatch::Quad& quad) {
        benchmark::DoNotOptimize(quad);
        ++spriteQuads;
    },
    [](MRawTex*) {},
};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The sprite sheets the root task would load at boot: a small stand-in in
// every empty slot, so the flush builds a quad for every sprite it is given.
// The stage load leaves the stage's own images in place of them.
void fillEmptySheets() {
    for (int slot = 0; slot < kSpriteSheetSlots; ++slot) {
        if (SDL2_wheel_TextureGet(slot) == nullptr) SDL2_wheel_TextureSet(slot, new MRawTex(16, 16));
    }
}
void releaseSheets() {
    for (int slot = 0; slot < kSpriteSheetSlots; ++slot) SDL2_wheel_TextureRelease(slot);
}

// The play from its way in to the second's first frame; false when the
// play ended before it.
bool playTo(PilotRun& run, const DenseSecond& second) {
    if (second.wayIn == WayIn::scoreAttack) {
        run.startScoreAttack(5);
    } else {
        run.startTraining(5, PilotRun::kStartPointBoss);
    }
    int playFrames = 0;
    for (int i = 0; i < second.firstPlayFrame * 2 + 1000 && playFrames < second.firstPlayFrame; ++i) {
        if (run.step(true)) ++playFrames;
    }
    return playFrames == second.firstPlayFrame;
}

void measureSecond(benchmark::State& state, const DenseSecond& second) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    PilotRun run;
    run.open();
    spriteQuads = 0;
    long timedQuads = 0;
    uint64_t firstHash = 0;
    double update = 0.0, draw = 0.0, motions = 0.0;
    long tasks = 0;
    for (auto _ : state) {
        if (!playTo(run, second)) {
            state.SkipWithError("the play ended before the second");
            break;
        }
        fillEmptySheets();
        setSpriteTarget(&kCountingTarget);
        const uint64_t hash = gameStateHash();
        if (firstHash == 0) firstHash = hash;
        if (hash != firstHash) {
            state.SkipWithError("the second began in another state than the first iteration's");
            break;
        }
        double timed = 0.0;
        const long quadsBefore = spriteQuads;
        for (int frame = 0; frame < kSecond; ++frame) {
            tasks += PilotRun::liveTasks();
            Clock::time_point start = Clock::now();
            benchmark::DoNotOptimize(run.update(true));
            const double updateSeconds = secondsSince(start);
            start = Clock::now();
            PilotRun::drawPass();
            const double drawSeconds = secondsSince(start);
            start = Clock::now();
            PilotRun::stepMotions();
            const double motionSeconds = secondsSince(start);
            update += updateSeconds;
            draw += drawSeconds;
            motions += motionSeconds;
            timed += updateSeconds + drawSeconds;
        }
        timedQuads += spriteQuads - quadsBefore;
        state.SetIterationTime(timed / kSecond);
    }
    const double frames = double(state.iterations()) * kSecond;
    state.counters["update_ms"] = 1000.0 * update / frames;
    state.counters["draw_ms"] = 1000.0 * draw / frames;
    state.counters["motions_ms"] = 1000.0 * motions / frames;
    state.counters["tasks"] = double(tasks) / frames;
    state.counters["quads"] = double(timedQuads) / frames;
    setSpriteTarget(nullptr);
    releaseSheets();
    run.close();
}

// The time reported is a frame's: the update and the draw pass, averaged
// over the second. The motion slots' step (the engine's, not the game's)
// is counted apart.
void BM_Stage5DensestSecond(benchmark::State& state) { measureSecond(state, kDensestSecond); }
BENCHMARK(BM_Stage5DensestSecond)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Stage5BossFullest(benchmark::State& state) { measureSecond(state, kBossFullest); }
BENCHMARK(BM_Stage5BossFullest)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
