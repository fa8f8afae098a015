#pragma once
// The AudioEngine of our own: source voices mixed in 32-bit float at the
// output's rate and channel count. Nothing here talks to a device: whoever
// owns the output pulls frames with mix() (the SDL device's callback, or a
// test directly). Nothing a voice is told makes a step in its sound: a
// voice that stops or is cut while it sounds leaves a short faded tail
// behind, one resumed fades in from where it stopped, and a new level is
// reached by a short ramp. The sum goes through a look-ahead peak limiter,
// so the output never passes its ceiling.
//
// Threads: the AudioEngine and AudioVoice calls come from one thread (the
// engine's), mix() from the output's thread; mutex_ guards every voice, its
// buffers and settings, and the pending changes. End-of-buffer callbacks run
// with mutex_ held.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/mixer/peak_limiter.h"

namespace platform {

class MixerVoice;

class AudioMixer : public AudioEngine {
public:
    AudioMixer(uint32_t sampleRate, uint32_t channels);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioVoice* createSourceVoice(const AudioFormat& format, float maxFrequencyRatio,
                                  AudioVoiceCallback* callback) override;
    void destroyVoice(AudioVoice* voice) override;
    void commitChanges(uint32_t operationSet) override;
    uint32_t outputChannels() const override { return channels_; }
    uint32_t outputSampleRate() const override { return sampleRate_; }

    // Writes `frames` interleaved frames of outputChannels() samples: the sum
    // of every running voice and fading tail through the limiter, delayed by
    // its look-ahead.
    void mix(float* out, size_t frames);
    // The same sum, neither limited nor delayed: a voice's exact samples.
    void mixSum(float* out, size_t frames);

    // How long the fade of a stopped, cut or resumed voice lasts, and the
    // ramp to a new level: well within a frame of the game.
    static constexpr double kRampSeconds = 0.005;

private:
    friend class MixerVoice;
    void sumVoices(float* out, size_t frames);
    // With the lock held: frames a stopped voice still plays, fading out.
    void addTail(std::vector<float> tail);
    uint32_t rampFrames() const { return rampFrames_; }
    // Runs `apply` under the lock now, or at the commit of its operation set.
    void change(MixerVoice* voice, uint32_t operationSet, std::function<void()> apply);

    struct PendingChange {
        MixerVoice* voice;
        uint32_t operationSet;
        std::function<void()> apply;
    };

    struct Tail {
        std::vector<float> samples;
        size_t played = 0;  // in samples
    };

    const uint32_t sampleRate_;
    const uint32_t channels_;
    const uint32_t rampFrames_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<MixerVoice>> voices_;
    std::vector<PendingChange> pending_;
    std::vector<Tail> tails_;
    PeakLimiter limiter_;  // used by mix() alone, on the output's thread
};

}  // namespace platform
