#include "platform/audio/mixer/mixer_voice.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/audio/mixer/audio_mixer.h"

namespace platform {
namespace {

constexpr float kMinFrequencyRatio = 1.0f / 1024.0f;
constexpr double kFixedOne = 4294967296.0;

uint32_t wholeFrames(uint64_t position) { return uint32_t(position >> 32); }

}  // namespace

MixerVoice::MixerVoice(AudioMixer& mixer, const SampleSource& source, uint32_t sourceRate,
                       float maxFrequencyRatio, AudioVoiceCallback* callback)
    : mixer_(mixer),
      source_(source),
      sourceRate_(sourceRate),
      maxRatio_(std::max(maxFrequencyRatio, 1.0f)),
      callback_(callback),
      outputs_(mixer.outputChannels()),
      outputRate_(mixer.outputSampleRate()),
      matrix_(size_t(source.channels()) * outputs_, 0.0f) {
    // Until told otherwise, channel n goes to output n and a mono source to both sides.
    const uint32_t channels = source_.channels();
    for (uint32_t o = 0; o < outputs_; ++o) {
        const uint32_t c = channels == 1 && o < 2 ? 0 : o;
        if (c < channels) matrix_[size_t(channels) * o + c] = 1.0f;
    }
    target_ = matrix_;
}

void MixerVoice::submitBuffer(const AudioBuffer& buffer) {
    std::lock_guard lock(mixer_.mutex_);
    buffers_.push_back(playbackOf(buffer));
}

MixerVoice::Playback MixerVoice::playbackOf(const AudioBuffer& buffer) const {
    Playback p;
    p.buffer = buffer;
    p.frames = source_.frameCount(buffer);
    if (buffer.loopCount == 0 || buffer.loopBegin >= p.frames) return p;
    const uint32_t room = p.frames - buffer.loopBegin;
    p.loopBegin = buffer.loopBegin;
    p.loopLength = buffer.loopLength == 0 ? room : std::min(buffer.loopLength, room);
    p.loopsLeft = buffer.loopCount;
    return p;
}

void MixerVoice::start(uint32_t operationSet) {
    mixer_.change(this, operationSet, [this] { resume(); });
}

// A voice stopped while it sounded comes back from silence to its levels
// over the ramp; a voice not heard yet starts at them.
void MixerVoice::resume() {
    if (running_) return;
    if (resumable_) {
        std::fill(matrix_.begin(), matrix_.end(), 0.0f);
        rampLeft_ = mixer_.rampFrames();
    }
    resumable_ = false;
    running_ = true;
}

// Kept where its fade left it: a resume goes on from there. A level change
// while it is stopped is not heard until then.
void MixerVoice::stop(uint32_t operationSet) {
    mixer_.change(this, operationSet, [this] {
        if (!running_) return;
        fadeOut();
        resumable_ = !buffers_.empty();
        running_ = false;
        matrix_ = target_;
        rampLeft_ = 0;
    });
}

// A ratio that is not a number (a damaged pitch) can't be clamped: the
// voice keeps the ratio it has.
void MixerVoice::setFrequencyRatio(float ratio, uint32_t operationSet) {
    if (std::isnan(ratio)) return;
    const float clamped = std::clamp(ratio, kMinFrequencyRatio, maxRatio_);
    mixer_.change(this, operationSet, [this, clamped] { ratio_ = clamped; });
}

void MixerVoice::setOutputMatrix(uint32_t sourceChannels, uint32_t outputs, const float* levels,
                                 uint32_t operationSet) {
    const uint32_t channels = source_.channels();
    std::vector<float> matrix(matrix_.size(), 0.0f);
    for (uint32_t o = 0; o < std::min(outputs, outputs_); ++o)
        for (uint32_t c = 0; c < std::min(sourceChannels, channels); ++c)
            matrix[size_t(channels) * o + c] = levels[size_t(sourceChannels) * o + c];
    mixer_.change(this, operationSet, [this, matrix = std::move(matrix)] { setLevels(matrix); });
}

// Heard at once but ramped to, from wherever a ramp under way has got.
void MixerVoice::setLevels(const std::vector<float>& matrix) {
    target_ = matrix;
    if (running_) {
        rampLeft_ = mixer_.rampFrames();
    } else {
        matrix_ = matrix;
        rampLeft_ = 0;
    }
}

void MixerVoice::flushSourceBuffers() {
    std::lock_guard lock(mixer_.mutex_);
    fadeOut();
    dropBuffers();
    resumable_ = false;
}

// The frames are played now, ahead of the mix: the voice moves on through
// them and reports the ends of the buffers it finishes.
void MixerVoice::fadeOut() {
    if (!running_ || buffers_.empty()) return;
    const uint32_t frames = mixer_.rampFrames();
    std::vector<float> tail(size_t(frames) * outputs_, 0.0f);
    for (uint32_t i = 0; i < frames; ++i) {
        float* out = tail.data() + size_t(i) * outputs_;
        if (!playFrame(out)) break;
        const float level = float(frames - i) / float(frames + 1);
        for (uint32_t o = 0; o < outputs_; ++o) out[o] *= level;
    }
    dropEndedBuffers();
    mixer_.addTail(std::move(tail));
}

void MixerVoice::dropBuffers() {
    while (!buffers_.empty()) {
        buffers_.pop_front();
        callback_->onBufferEnd();
    }
}

void MixerVoice::render(float* out, size_t frames) {
    for (size_t i = 0; i < frames && running_; ++i) {
        if (!playFrame(out + i * outputs_)) return;
    }
    if (running_) dropEndedBuffers();
}

// Adds the voice's next frame into `out`; false when it has no buffer left.
bool MixerVoice::playFrame(float* out) {
    dropEndedBuffers();
    if (buffers_.empty()) return false;
    stepLevels();
    mixFrame(buffers_.front(), out);
    advance(buffers_.front());
    return true;
}

// One frame along the ramp: the levels cover what is left of the way in
// the frames left, and land on the target exactly.
void MixerVoice::stepLevels() {
    if (rampLeft_ == 0) return;
    for (size_t k = 0; k < matrix_.size(); ++k) matrix_[k] += (target_[k] - matrix_[k]) / float(rampLeft_);
    if (--rampLeft_ == 0) matrix_ = target_;
}

void MixerVoice::dropEndedBuffers() {
    while (!buffers_.empty() && wholeFrames(buffers_.front().position) >= buffers_.front().frames) {
        buffers_.pop_front();
        callback_->onBufferEnd();
    }
}

void MixerVoice::mixFrame(const Playback& p, float* out) const {
    const uint32_t frame = wholeFrames(p.position);
    const uint32_t next = nextFrame(p, frame);
    const float t = float(double(uint32_t(p.position)) / kFixedOne);
    const uint8_t* data = p.buffer.data.data();
    const uint32_t channels = source_.channels();
    for (uint32_t c = 0; c < channels; ++c) {
        const float a = source_.sample(data, frame, c);
        const float s = a + (source_.sample(data, next, c) - a) * t;
        for (uint32_t o = 0; o < outputs_; ++o) out[o] += matrix_[size_t(channels) * o + c] * s;
    }
}

// The frame interpolated towards: the loop's start at its end while it still
// repeats, the last frame itself at the end of the data.
uint32_t MixerVoice::nextFrame(const Playback& p, uint32_t frame) const {
    const uint32_t next = frame + 1;
    if (p.loopsLeft > 0 && next == p.loopBegin + p.loopLength) return p.loopBegin;
    return next < p.frames ? next : frame;
}

void MixerVoice::advance(Playback& p) const {
    p.position += step();
    const uint32_t loopEnd = p.loopBegin + p.loopLength;
    if (p.loopsLeft == 0 || wholeFrames(p.position) < loopEnd) return;
    const uint64_t length = uint64_t(p.loopLength) << 32;
    const uint64_t beyond = p.position - (uint64_t(loopEnd) << 32);
    if (p.loopsLeft == kAudioLoopInfinite) {
        p.position = (uint64_t(p.loopBegin) << 32) + beyond % length;
        return;
    }
    const uint64_t laps = std::min<uint64_t>(beyond / length + 1, p.loopsLeft);
    p.position -= laps * length;
    p.loopsLeft -= uint32_t(laps);
}

uint64_t MixerVoice::step() const {
    return uint64_t(double(ratio_) * sourceRate_ / outputRate_ * kFixedOne);
}

}  // namespace platform
