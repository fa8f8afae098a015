// The mixer's cost for one device block (1024 frames at 48 kHz stereo, about
// 21 ms of sound): a stage's usual load of voices, 22,050 Hz effects and a
// 32,000 Hz tune resampled, summed alone and through the limiter; and the
// limiter alone. Run by hand: speed is measured, never asserted.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/audio/mixer/audio_mixer.h"

namespace {

constexpr uint32_t kRate = 48000;
constexpr size_t kBlock = 1024;

struct Ends final : platform::AudioVoiceCallback {
    void onBufferEnd() override {}
};

std::vector<uint8_t> noiseBytes(size_t frames) {
    std::vector<uint8_t> bytes;
    uint32_t state = 7;
    for (size_t i = 0; i < frames; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes.push_back(uint8_t(state >> 16));
        bytes.push_back(uint8_t(state >> 26));  // a quarter of full scale at most
    }
    return bytes;
}

platform::AudioFormat mono16(uint32_t rate) {
    return {platform::kAudioFormatPcm, 1, rate, rate * 2, 2, 16, 0};
}

// state.range(0) voices looping (one the tune), mixed through the limiter or not.
template <bool kLimited>
void mixBlock(benchmark::State& state) {
    platform::AudioMixer mixer(kRate, 2);
    const std::vector<uint8_t> effect = noiseBytes(22050), tune = noiseBytes(32000);
    Ends ends;
    for (int64_t v = 0; v < state.range(0); ++v) {
        const bool music = v == 0;
        platform::AudioVoice* voice = mixer.createSourceVoice(mono16(music ? 32000 : 22050), 2.0f, &ends);
        voice->submitBuffer({.data = music ? tune : effect, .loopCount = platform::kAudioLoopInfinite});
        voice->start(platform::kAudioCommitNow);
    }
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        if (kLimited)
            mixer.mix(out.data(), kBlock);
        else
            mixer.mixSum(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kBlock));
}
BENCHMARK(mixBlock<false>)->Name("MixSum")->Arg(1)->Arg(8)->Arg(24);
BENCHMARK(mixBlock<true>)->Name("MixLimited")->Arg(1)->Arg(8)->Arg(24);

// The limiter on its own, state.range(0) = 0 quiet input, 1 input limited throughout.
void limitBlock(benchmark::State& state) {
    platform::PeakLimiter limiter(kRate, 2);
    const float level = state.range(0) == 0 ? 0.25f : 2.0f;
    std::vector<float> block(kBlock * 2);
    for (size_t i = 0; i < block.size(); ++i) block[i] = (i / 2) % 50 < 25 ? level : -level;
    std::vector<float> out(block.size());
    for (auto _ : state) {
        out = block;
        limiter.process(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kBlock));
}
BENCHMARK(limitBlock)->Name("Limiter")->Arg(0)->Arg(1);

}  // namespace
