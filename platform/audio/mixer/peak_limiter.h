#pragma once
// The mixer's last stage: a look-ahead peak limiter (brick-wall), so that
// however many voices stack up, no output sample passes the ceiling and a
// device never hard-clips. The classic design: each frame's gain is what
// keeps its peak at the ceiling; a minimum over the look-ahead window holds
// that gain from the moment the peak enters the delay line; the gain
// recovers towards 1 with an exponential release; a moving average over the
// look-ahead window turns each drop into a ramp that is finished when the
// peak leaves the delay line. Below the ceiling the gain is exactly 1 and
// the output is the input, one look-ahead later.
//
// Threads: one caller at a time (the mixer's output thread).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class PeakLimiter {
public:
    // Linear ceiling (-1 dBFS): room for the device's own conversion.
    static constexpr float kCeiling = 0.8912509f;
    static constexpr double kLookAheadSeconds = 0.002;
    static constexpr double kReleaseSeconds = 0.15;

    PeakLimiter(uint32_t sampleRate, uint32_t channels);

    // Limits `frames` interleaved frames in place.
    void process(float* samples, size_t frames);

    // The delay the look-ahead adds, in frames.
    uint32_t latencyFrames() const { return lookAhead_; }
    // The gain applied to the latest frame (1 while nothing is limited).
    float gain() const { return gain_; }

private:
    float limitFrame(float* frame);
    float holdMinimum(float wanted);
    double release(float held) const;
    float average(float released);

    static constexpr double kSnap = 1e-5;

    struct Held {
        uint64_t frame;
        float gain;
    };

    const uint32_t channels_;
    const uint32_t lookAhead_;
    const double release_;
    std::vector<float> delay_;  // lookAhead_ frames of channels_ samples
    std::vector<Held> minimum_;  // ring: gains ascending from the oldest, a monotonic queue
    size_t minimumFirst_ = 0, minimumCount_ = 0;
    std::vector<float> window_;  // the last lookAhead_ released gains
    double windowSum_;
    size_t lowered_ = 0;  // gains in window_ below 1
    size_t position_ = 0;  // in delay_ and window_
    uint64_t frame_ = 0;
    double released_ = 1.0;  // double: a float's steps near 1 are coarser than the release's
    float gain_ = 1.0f;
};

}  // namespace platform
