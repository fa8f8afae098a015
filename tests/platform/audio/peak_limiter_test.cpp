// The limiter on the mix: quiet input passes exactly, one look-ahead late;
// however hot the input, no output sample passes the ceiling; the gain falls
// in a ramp that is done before the peak comes out and recovers afterwards;
// the mixer's output of stacked voices stays under the ceiling.
#include "platform/audio/mixer/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/mixer/audio_mixer.h"

namespace platform {
namespace {

constexpr uint32_t kLimiterRate = 48000;

// A stereo sine of the given peak, the right side at half level.
std::vector<float> sine(size_t frames, float peak, double hertz = 440.0) {
    std::vector<float> out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const float s = peak * float(std::sin(2 * std::numbers::pi * hertz * double(i) / kLimiterRate));
        out[2 * i] = s;
        out[2 * i + 1] = s / 2;
    }
    return out;
}

float peakOf(const std::vector<float>& samples, size_t from = 0) {
    float peak = 0;
    for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(PeakLimiter, PassesQuietInputExactlyOneLookAheadLate) {
    PeakLimiter limiter(kLimiterRate, 2);
    const uint32_t delay = limiter.latencyFrames();
    EXPECT_EQ(delay, 96u);  // 2 ms
    const std::vector<float> in = sine(4800, PeakLimiter::kCeiling);
    std::vector<float> out = in;
    limiter.process(out.data(), 4800);
    for (size_t i = 0; i < 2 * delay; ++i) EXPECT_EQ(out[i], 0.0f);
    for (size_t i = 2 * delay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - 2 * delay]) << i;
    EXPECT_EQ(limiter.gain(), 1.0f);
}

// Sines up to 12 dB over full scale, a lone full-scale-times-eight spike, and
// stacks of in-phase bursts: every output sample stays within the ceiling.
TEST(PeakLimiter, NoSamplePassesTheCeiling) {
    struct Case {
        const char* name;
        std::vector<float> in;
    };
    std::vector<float> spike(9600, 0.1f);
    spike[5001] = 8.0f;
    std::vector<float> bursts = sine(48000, 0.5f, 97.0);
    for (size_t i = 0; i < bursts.size(); ++i) bursts[i] *= 1.0f + 6.0f * float((i / 2 / 2400) % 2);
    const Case cases[] = {{"+3 dB", sine(9600, 1.41f)}, {"+12 dB", sine(9600, 4.0f, 1000.0)},
                          {"spike", spike}, {"bursts", bursts}};
    for (const Case& c : cases) {
        PeakLimiter limiter(kLimiterRate, 2);
        std::vector<float> out = c.in;
        limiter.process(out.data(), out.size() / 2);
        EXPECT_LE(peakOf(out), PeakLimiter::kCeiling) << c.name;
        EXPECT_GT(peakOf(out), PeakLimiter::kCeiling * 0.9f) << c.name;  // limited, not muted
    }
}

// A step from quiet to hot: the gain is already down when the step comes out
// of the delay line, falls in small steps over the look-ahead (no click),
// and climbs back to exactly 1 within two seconds of the input going quiet.
TEST(PeakLimiter, RampsDownAheadOfAPeakAndRecovers) {
    PeakLimiter limiter(kLimiterRate, 1);
    const uint32_t delay = limiter.latencyFrames();
    std::vector<float> in(kLimiterRate * 3, 0.25f);
    std::fill(in.begin() + 4800, in.begin() + 9600, 1.78f);  // +5 dB
    std::vector<float> out = in;
    std::vector<float> gains;
    for (size_t i = 0; i < out.size(); ++i) {
        limiter.process(&out[i], 1);
        gains.push_back(limiter.gain());
    }
    EXPECT_LE(peakOf(out), PeakLimiter::kCeiling);
    EXPECT_NEAR(out[4800 + delay], PeakLimiter::kCeiling, 1e-4f);
    float largestFall = 0;
    for (size_t i = 1; i < gains.size(); ++i) largestFall = std::max(largestFall, gains[i - 1] - gains[i]);
    EXPECT_LT(largestFall, 0.6f / float(delay));  // the 0.5 drop spread over the look-ahead
    EXPECT_LT(gains[9600 + delay + kLimiterRate / 10], 0.95f);  // released slowly: no pumping
    EXPECT_EQ(gains.back(), 1.0f);
    EXPECT_EQ(out.back(), 0.25f);
}

struct Ends final : AudioVoiceCallback {
    void onBufferEnd() override {}
};

// Twelve loud voices at once, as stacked explosions: the device gets a
// signal at the ceiling, never over it.
TEST(PeakLimiter, TheMixersOutputOfStackedVoicesStaysUnderTheCeiling) {
    // Made first: the mixer reports the buffers it still holds when it goes.
    Ends ends;
    AudioMixer mixer(kLimiterRate, 2);
    std::vector<int16_t> noise(22050);
    uint32_t state = 1;
    for (int16_t& s : noise) {
        state = state * 1664525u + 1013904223u;
        s = int16_t(int32_t(state >> 16) - 32768);
    }
    const std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(noise.data()),
                                     reinterpret_cast<const uint8_t*>(noise.data() + noise.size()));
    AudioFormat format{kAudioFormatPcm, 1, 22050, 44100, 2, 16, 0};
    for (int v = 0; v < 12; ++v) {
        AudioVoice* voice = mixer.createSourceVoice(format, 2.0f, &ends);
        voice->submitBuffer({.data = bytes});
        voice->start(kAudioCommitNow);
    }
    std::vector<float> out(kLimiterRate / 2 * 2);
    mixer.mix(out.data(), kLimiterRate / 2);
    EXPECT_LE(peakOf(out), PeakLimiter::kCeiling);
    EXPECT_GT(peakOf(out), 0.5f);
}

}  // namespace
}  // namespace platform
