#include "platform/audio/mixer/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

PeakLimiter::PeakLimiter(uint32_t sampleRate, uint32_t channels)
    : channels_(channels),
      lookAhead_(std::max<uint32_t>(1, uint32_t(std::lround(sampleRate * kLookAheadSeconds)))),
      release_(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate))),
      delay_(size_t(lookAhead_) * channels, 0.0f),
      minimum_(lookAhead_ + 1),
      window_(lookAhead_, 1.0f),
      windowSum_(lookAhead_) {}

void PeakLimiter::process(float* samples, size_t frames) {
    for (size_t i = 0; i < frames; ++i) gain_ = limitFrame(samples + i * channels_);
}

// The frame goes into the delay line and the one a look-ahead older comes
// out, scaled by a gain the window average has already brought down to what
// that older frame needs. The clamp only catches rounding.
float PeakLimiter::limitFrame(float* frame) {
    float peak = 0.0f;
    for (uint32_t c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
    const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
    const float held = holdMinimum(wanted);
    released_ = release(held);
    const float gain = average(float(released_));
    float* delayed = delay_.data() + position_ * channels_;
    for (uint32_t c = 0; c < channels_; ++c) {
        const float out = std::clamp(delayed[c] * gain, -kCeiling, kCeiling);
        delayed[c] = frame[c];
        frame[c] = out;
    }
    position_ = position_ + 1 == lookAhead_ ? 0 : position_ + 1;
    ++frame_;
    return gain;
}

// The smallest wanted gain of the last lookAhead_ + 1 frames, from a queue
// that keeps only gains no later frame undercuts.
float PeakLimiter::holdMinimum(float wanted) {
    const size_t size = minimum_.size();
    if (minimumCount_ > 0 && minimum_[minimumFirst_].frame + size <= frame_) {
        minimumFirst_ = (minimumFirst_ + 1) % size;
        --minimumCount_;
    }
    while (minimumCount_ > 0 && minimum_[(minimumFirst_ + minimumCount_ - 1) % size].gain >= wanted) {
        --minimumCount_;
    }
    minimum_[(minimumFirst_ + minimumCount_) % size] = {frame_, wanted};
    ++minimumCount_;
    return minimum_[minimumFirst_].gain;
}

// Drops at once, recovers exponentially; the last ten-thousandth of a
// decibel is skipped, as floats would crawl towards it for ever.
double PeakLimiter::release(float held) const {
    if (held <= released_) return held;
    const double next = released_ + (held - released_) * release_;
    return held - next < kSnap ? held : next;
}

// Counting the window's gains below 1 keeps the unlimited stretches exact:
// no rounding of the running sum reaches them.
float PeakLimiter::average(float released) {
    const float leaving = window_[position_];
    if (released < 1.0f) ++lowered_;
    if (leaving < 1.0f) --lowered_;
    window_[position_] = released;
    if (lowered_ == 0) {
        windowSum_ = lookAhead_;
        return 1.0f;
    }
    windowSum_ += double(released) - double(leaving);
    return float(std::min(1.0, windowSum_ / lookAhead_));
}

}  // namespace platform
