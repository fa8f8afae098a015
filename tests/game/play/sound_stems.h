#pragma once
// The game's sound rendered as a player's device gets it, and taken apart
// for listening with numbers: an AudioEngine whose every voice plays at once
// on the real output mixer (mix(): the sum through the limiter), on a stem
// mixer of its kind (music, at the tunes' 32,000 Hz, or everything else:
// effects and speech), and alone on mixers of its own, to tell the steps
// the voice's starts, resumes, level changes and stops make, each measured
// at the voice's first frame after it:
// - the solo copy follows every call: what the voice plays;
// - the unit copy follows every call but the level changes: the voice's own
//   signal at full level, with its starts, stops and fades, so the solo
//   copy after a level change is compared with that signal at the levels it
//   had before (the voice's level matrix is followed call by call, as the
//   operation sets commit it);
// - a start or resume comes from silence: its first frame is its step;
// - the shadow follows every call but the first stop, flush or destroy, so
//   the solo copy and the shadow part at that moment by exactly the step the
//   stop adds (it may read a buffer past its reported end: the bank stays
//   loaded for the whole test).
// Only the output mixer's voices report their buffers' ends to the engine;
// the others follow the same calls in step.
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

// The steps of one kind a stretch's voices made: how many, the largest, the
// frame of output it came at (since the steps were reset) and its voice's
// kind.
struct StepFigures {
    int count = 0;
    float worst = 0.0f;
    int64_t worstAt = -1;
    bool worstMusic = false;  // else an effect or a spoken line
    void add(float step, int64_t at, bool music) {
        ++count;
        if (worstAt >= 0 && step <= worst) return;
        worst = step;
        worstAt = at;
        worstMusic = music;
    }
};

struct VoiceSteps {
    StepFigures starts;   // from silence, a voice never heard before
    StepFigures resumes;  // from silence, a voice started before (a pause's end)
    StepFigures levels;   // a sounding voice's level matrix changed
    StepFigures stops;    // its first stop, flush or destroy, against its own continuation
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
    const VoiceSteps& steps() const { return steps_; }
    // Steps counted afresh, frames from 0.
    void resetSteps() {
        steps_ = {};
        pulled_ = 0;
    }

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
    VoiceSteps steps_;
    int64_t pulled_ = 0;  // frames since the steps were reset
};
