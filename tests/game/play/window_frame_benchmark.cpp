// Stage 5's densest second, and its boss at its fullest, drawn through the
// real renderer: the pilot's play to the seconds' first frames (those of the
// densest-frame benchmark) with the root task's draw-layer tree on the
// OpenGL device in a 1920 x 1080 offscreen window; each frame the update,
// the draw pass into the sprite layers, the tree drawn to the back buffer as
// the application driver draws it, and the present waited for. The sheets
// are the generated content's; the live tasks a frame are reported, to be
// compared with the headless benchmark's (the same play). The fonts are not loaded (their files come through the boot's
// background reads), so the frame has no text lines of theirs.
//
// The rasteriser gets the game's number of threads for the cores the
// process may use (one more than them), unless LP_NUM_THREADS says
// otherwise; on a shared machine a frame's wall time moves with the load,
// so the CPU of every thread is reported too. Run it on the window's two
// cores:
//
//   taskset -c 2,3 build/release/tests/game/play/game_play_window_frame_benchmark
//
// With HALVIR_WINDOW_FRAME_PICTURE set to a path prefix, what the window
// shows after the frame after each second is written as a PNG to the prefix
// with the case's name added ("-densest.png", "-boss.png"): two builds'
// pictures compared pixel by pixel show whether a renderer change moved one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/render/display.h"
#include "engine/render/win_d3d_win.h"
#include "game/flow/game_state_hash.h"
#include "game/pool/sprite_draw_task.h"
#include "platform/device/gl/gl_api.h"
#include "tests/engine/render/offscreen_gl_display.h"
#include "tests/game/play/pilot_run.h"
#include "tests/game/play/window_picture_file.h"

namespace {

constexpr int kWindowW = 1920, kWindowH = 1080;
constexpr uint32_t kBlack = 0xFF000000;
constexpr int kSecond = 60;
constexpr int32_t kScoreAttackStage = 5;
// The seconds' first play frames of stage 5 as a score-attack play
// (densest_frame_benchmark.cpp says how they were found).
constexpr int kDensestFirstPlayFrame = 9136;
constexpr int kBossFullestFirstPlayFrame = 30742;

MDisplay& display() {
    static MDisplay& made = []() -> MDisplay& {
        MDisplay& shown = offscreenGlDisplay(kWindowW, kWindowH);
        shown.setSafeScreenRatio(1.0f, 1.0f);
        return shown;
    }();
    return made;
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

bool playTo(PilotRun& run, int firstPlayFrame) {
    run.startScoreAttack(kScoreAttackStage);
    int playFrames = 0;
    for (int i = 0; i < firstPlayFrame * 2 + 1000 && playFrames < firstPlayFrame; ++i) {
        if (run.step(true)) ++playFrames;
    }
    return playFrames == firstPlayFrame;
}

// What the window shows written as a PNG: the presents' image, which a
// present fills only where the picture changed.
void writePicture(const char* path) {
    writeWindowPicture(path, offscreenWindowImage()->shown(), kWindowW, 0, 0, kWindowW, kWindowH);
}

// The root task's tree drawn to the back buffer and presented, as the
// application driver's frame does; waits until the window has it. With a
// path, what the window then shows is written there.
void drawWindowFrame(GameTask& task, const char* picturePath = nullptr) {
    MWinD3DWin& win = *display().d3dWin();
    display().onPreLoop();
    win.resetRenderStates();
    win.drawTaskToTarget(&task.getParallelSet(), nullptr, true, kBlack);
    win.resetRenderStates();
    win.present();
    glFinish();
    if (picturePath) writePicture(picturePath);
}

void measureSecond(benchmark::State& state, int firstPlayFrame, const char* name) {
    display();
    PilotRun run;
    run.open();
    GameTask& task = *GameTask::getInstance();
    // As the root task's first frame, once a process as in the game: the
    // draw-layer tree, the sprite target and the game's start-up sheets. Its
    // game initialisation leaves state the play reads (it parts from the
    // headless benchmark's play otherwise), so the fixture is set up again
    // after it.
    static const bool treeBuilt = (task.OBJgameInitDrawObj(), true);
    benchmark::DoNotOptimize(treeBuilt);
    run.close();
    run.open();
    const char* picturePrefix = std::getenv("HALVIR_WINDOW_FRAME_PICTURE");
    const std::string picturePath = picturePrefix ? std::string(picturePrefix) + "-" + name + ".png" : "";
    uint64_t firstHash = 0;
    long quads = 0, tasks = 0;
    double update = 0.0, gameDraw = 0.0, window = 0.0, cpu = 0.0;
    for (auto _ : state) {
        if (!playTo(run, firstPlayFrame)) {
            state.SkipWithError("the play ended before the second");
            break;
        }
        const uint64_t hash = gameStateHash();
        if (firstHash == 0) firstHash = hash;
        if (hash != firstHash) {
            state.SkipWithError("the second began in another state than the first iteration's");
            break;
        }
        // The playing frames' quads were dropped: the layers start empty.
        for (SpriteDrawTask* layer : task.spriteLayers) layer->clearCount();
        drawWindowFrame(task);
        double timed = 0.0;
        const double cpuBefore = processCpuMs();
        for (int frame = 0; frame < kSecond; ++frame) {
            tasks += PilotRun::liveTasks();
            Clock::time_point start = Clock::now();
            for (SpriteDrawTask* layer : task.spriteLayers) layer->clearCount();
            benchmark::DoNotOptimize(run.update(true));
            const double updateMs = msSince(start);
            start = Clock::now();
            PilotRun::drawPass();
            const double gameDrawMs = msSince(start);
            for (SpriteDrawTask* layer : task.spriteLayers) quads += layer->getCount();
            start = Clock::now();
            drawWindowFrame(task);
            const double windowMs = msSince(start);
            PilotRun::stepMotions();
            update += updateMs;
            gameDraw += gameDrawMs;
            window += windowMs;
            timed += updateMs + gameDrawMs + windowMs;
        }
        cpu += processCpuMs() - cpuBefore;
        // Untimed: the frame after the second, read back (a draw empties the
        // sprite layers, so the frame is played again first).
        if (picturePrefix) {
            run.update(true);
            PilotRun::drawPass();
            drawWindowFrame(task, picturePath.c_str());
            PilotRun::stepMotions();
        }
        state.SetIterationTime(timed / 1000.0 / kSecond);
    }
    const double frames = double(state.iterations()) * kSecond;
    state.counters["update_ms"] = update / frames;
    state.counters["game_draw_ms"] = gameDraw / frames;
    state.counters["window_ms"] = window / frames;
    state.counters["all_threads_cpu_ms"] = cpu / frames;
    state.counters["sprite_quads"] = double(quads) / frames;
    state.counters["tasks"] = double(tasks) / frames;
    run.close();
}

// The time reported is a frame's: the update, the draw pass and the window's
// frame, averaged over the second.
void BM_Stage5DensestSecondInWindow(benchmark::State& state) {
    measureSecond(state, kDensestFirstPlayFrame, "densest");
}
BENCHMARK(BM_Stage5DensestSecondInWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Stage5BossFullestInWindow(benchmark::State& state) {
    measureSecond(state, kBossFullestFirstPlayFrame, "boss");
}
BENCHMARK(BM_Stage5BossFullestInWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
