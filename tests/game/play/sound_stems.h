#pragma once
// The game's sound rendered as a player's device gets it, and taken apart
// for listening with numbers: an AudioEngine whose every voice plays at once
// on the real output mixer (mix(): the sum through the limiter), on a stem
// mixer of its kind (music, at the tunes' 32,000 Hz, or everything else:
// effects and speech), and alone on two mixers of its own: one follows every
// call, the other, its shadow, every call but its first stop, flush or
// destroy, so the two part at that moment by exactly the step the stop
// adds (it may read a buffer past its reported end: the bank stays loaded
// for the whole test). Only the output mixer's voices report their buffers'
// ends to the engine; the others follow the same calls in step.
//
// Threads: one thread calls everything, the engine's calls and pull() in
// turn (no device).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/mixer/audio_mixer.h"

struct StemFrames {
    std::vector<float> output;  // the device's frames: the limited sum
    std::vector<float> music;   // the sums of the stems, neither limited nor delayed
    std::vector<float> effects;
};

// What the stops and cuts of voices did, each measured on the voice alone
// at its first frame after the stop: how far it stepped from what it would
// have played had it gone on.
struct StopSteps {
    int count = 0;
    float worstStep = 0.0f;
    float loudestCut = 0.0f;  // the largest level a stop met: the step a cut without a fade makes
};

class StemEngine final : public platform::AudioEngine {
public:
    static constexpr uint32_t kRate = 48000;
    static constexpr uint32_t kChannels = 2;
    static constexpr uint32_t kMusicRate = 32000;

    StemEngine();
    ~StemEngine() override;

    platform::AudioVoice* createSourceVoice(const platform::AudioFormat& format, float maxFrequencyRatio,
                                            platform::AudioVoiceCallback* callback) override;
    void destroyVoice(platform::AudioVoice* voice) override;
    void commitChanges(uint32_t operationSet) override;
    uint32_t outputChannels() const override { return kChannels; }
    uint32_t outputSampleRate() const override { return kRate; }

    // The next `frames` frames of every mixer, appended.
    void pull(size_t frames, StemFrames& into);
    const StopSteps& stopSteps() const { return stops_; }
    void resetStopSteps() { stops_ = {}; }

private:
    class StemVoice;
    struct Silent final : platform::AudioVoiceCallback {
        void onBufferEnd() override {}
    };


    platform::AudioMixer output_{kRate, kChannels};
    platform::AudioMixer music_{kRate, kChannels};
    platform::AudioMixer effects_{kRate, kChannels};
    Silent silent_;
    std::vector<std::unique_ptr<StemVoice>> voices_;
    std::vector<std::unique_ptr<StemVoice>> destroyed_;  // pulled once more: their fades
    std::vector<float> scratch_;
    StopSteps stops_;
};
