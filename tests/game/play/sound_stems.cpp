#include "tests/game/play/sound_stems.h"

#include <algorithm>
#include <cmath>
#include <functional>

class StemEngine::StemVoice final : public platform::AudioVoice {
public:
    StemVoice(platform::AudioVoice* output, platform::AudioMixer& stem, platform::AudioVoice* stemVoice,
              const platform::AudioFormat& format, float maxFrequencyRatio, platform::AudioVoiceCallback* silent)
        : output_(output),
          stem_(stem),
          stemVoice_(stemVoice),
          channels_(format.channels),
          music_(format.samplesPerSecond == kMusicRate) {
        soloVoice_ = solo_.createSourceVoice(format, maxFrequencyRatio, silent);
        unitVoice_ = unit_.createSourceVoice(format, maxFrequencyRatio, silent);
        shadowVoice_ = shadow_->createSourceVoice(format, maxFrequencyRatio, silent);
        // A new voice's levels: channel n to output n, a mono source to both sides.
        levels_.assign(size_t(channels_) * kChannels, 0.0f);
        for (uint32_t o = 0; o < kChannels; ++o) {
            const uint32_t c = channels_ == 1 ? 0 : o;
            if (c < channels_) levels_[size_t(channels_) * o + c] = 1.0f;
        }
        heard_ = levels_;
    }

    void submitBuffer(const platform::AudioBuffer& buffer) override {
        forEach([&](platform::AudioVoice* v) { v->submitBuffer(buffer); }, kEvery);
    }
    void start(uint32_t operationSet) override {
        forEach([&](platform::AudioVoice* v) { v->start(operationSet); }, kEvery);
        follow(operationSet, [this] {
            started_ = started_ || !running_;
            running_ = true;
        });
    }
    void stop(uint32_t operationSet) override {
        cut_ = true;
        forEach([&](platform::AudioVoice* v) { v->stop(operationSet); }, kButShadow);
        follow(operationSet, [this] { running_ = false; });
    }
    void setFrequencyRatio(float ratio, uint32_t operationSet) override {
        forEach([&](platform::AudioVoice* v) { v->setFrequencyRatio(ratio, operationSet); }, kEvery);
    }
    void setOutputMatrix(uint32_t sourceChannels, uint32_t outputs, const float* levels,
                         uint32_t operationSet) override {
        forEach([&](platform::AudioVoice* v) { v->setOutputMatrix(sourceChannels, outputs, levels, operationSet); },
                kButUnit);
        std::vector<float> matrix(levels_.size(), 0.0f);
        for (uint32_t o = 0; o < std::min(outputs, kChannels); ++o)
            for (uint32_t c = 0; c < std::min(sourceChannels, channels_); ++c)
                matrix[size_t(channels_) * o + c] = levels[size_t(sourceChannels) * o + c];
        follow(operationSet, [this, matrix] { levels_ = matrix; });
    }
    void flushSourceBuffers() override {
        cut_ = true;
        forEach([](platform::AudioVoice* v) { v->flushSourceBuffers(); }, kButShadow);
    }

    void destroyIn(platform::AudioMixer& output) {
        cut_ = true;
        running_ = false;
        output.destroyVoice(output_);
        stem_.destroyVoice(stemVoice_);
        solo_.destroyVoice(soloVoice_);
        unit_.destroyVoice(unitVoice_);
    }
    void commit(uint32_t operationSet) {
        solo_.commitChanges(operationSet);
        unit_.commitChanges(operationSet);
        if (shadow_) shadow_->commitChanges(operationSet);
        const auto commits = [operationSet](const Pending& c) {
            return operationSet == platform::kAudioCommitAll || c.operationSet == operationSet;
        };
        for (Pending& c : pending_)
            if (commits(c)) c.apply();
        std::erase_if(pending_, commits);
    }

    // The voice alone for `frames` frames (from output frame `at`), and the
    // step at its first frame of what was done to it since the last pull.
    void pull(size_t frames, int64_t at, std::vector<float>& scratch, VoiceSteps& steps) {
        scratch.resize(frames * kChannels);
        solo_.mixSum(scratch.data(), frames);
        unitFrames_.resize(frames * kChannels);
        unit_.mixSum(unitFrames_.data(), frames);
        measureStart(scratch.data(), at, steps);
        measureStop(frames, scratch.data(), at, steps);
    }

private:
    enum Copies { kEvery, kButShadow, kButUnit };
    struct Pending {
        uint32_t operationSet;
        std::function<void()> apply;
    };

    // The call on every copy of the voice but the one left out; the shadow
    // only while it is still in step.
    template <class Call>
    void forEach(Call call, Copies copies) {
        for (platform::AudioVoice* v : {output_, stemVoice_, soloVoice_}) call(v);
        if (copies != kButUnit) call(unitVoice_);
        if (copies != kButShadow && shadow_) call(shadowVoice_);
    }
    // The voice's state as the mixers see it: at once, or at its set's commit.
    void follow(uint32_t operationSet, std::function<void()> apply) {
        if (operationSet == platform::kAudioCommitNow)
            apply();
        else
            pending_.push_back({operationSet, std::move(apply)});
    }

    // A start or resume from silence, or a new level on a voice that sounded on.
    void measureStart(const float* first, int64_t at, VoiceSteps& steps) {
        if (started_ && running_) {
            float step = 0.0f;
            for (uint32_t c = 0; c < kChannels; ++c) step = std::max(step, std::fabs(first[c]));
            (startedBefore_ ? steps.resumes : steps.starts).add(step, at, music_);
            startedBefore_ = true;
        } else if (running_ && wasRunning_ && levels_ != heard_) {
            float step = 0.0f;
            for (uint32_t o = 0; o < kChannels; ++o) {
                float before = 0.0f;
                // Source channel c plays at full level on output c (a mono source on both).
                for (uint32_t c = 0; c < std::min(channels_, kChannels); ++c)
                    before += heard_[size_t(channels_) * o + c] * unitFrames_[c];
                step = std::max(step, std::fabs(first[o] - before));
            }
            steps.levels.add(step, at, music_);
        }
        started_ = false;
        wasRunning_ = running_;
        heard_ = levels_;
    }

    // After the first stop or cut, how far the voice stepped away from what
    // it would have played without.
    void measureStop(size_t frames, const float* first, int64_t at, VoiceSteps& steps) {
        if (!shadow_) return;
        std::vector<float> shadow(frames * kChannels);
        shadow_->mixSum(shadow.data(), frames);
        if (!cut_) return;
        float step = 0.0f, level = 0.0f;
        for (uint32_t c = 0; c < kChannels; ++c) {
            step = std::max(step, std::fabs(first[c] - shadow[c]));
            level = std::max(level, std::fabs(shadow[c]));
        }
        steps.stops.add(step, at, music_);
        steps.loudestCut = std::max(steps.loudestCut, level);
        // From here on the shadow is no longer the voice's continuation.
        shadow_.reset();
    }

    platform::AudioVoice* output_;
    platform::AudioMixer& stem_;
    platform::AudioVoice* stemVoice_;
    uint32_t channels_;
    bool music_;
    platform::AudioMixer solo_{kRate, kChannels};
    platform::AudioVoice* soloVoice_ = nullptr;
    platform::AudioMixer unit_{kRate, kChannels};
    platform::AudioVoice* unitVoice_ = nullptr;
    std::vector<float> unitFrames_;  // its last pull
    // The same voice never stopped, flushed or destroyed: what it would have played.
    std::unique_ptr<platform::AudioMixer> shadow_ = std::make_unique<platform::AudioMixer>(kRate, kChannels);
    platform::AudioVoice* shadowVoice_ = nullptr;
    bool cut_ = false;
    // Followed from the calls: running, started since the last pull, ever
    // started; the levels now and at the last pull.
    std::vector<Pending> pending_;
    bool running_ = false, started_ = false, startedBefore_ = false, wasRunning_ = false;
    std::vector<float> levels_, heard_;
};

StemEngine::StemEngine() = default;
StemEngine::~StemEngine() = default;

platform::AudioVoice* StemEngine::createSourceVoice(const platform::AudioFormat& format, float maxFrequencyRatio,
                                                    platform::AudioVoiceCallback* callback) {
    platform::AudioVoice* output = output_.createSourceVoice(format, maxFrequencyRatio, callback);
    if (output == nullptr) return nullptr;
    platform::AudioMixer& stem = format.samplesPerSecond == kMusicRate ? music_ : effects_;
    voices_.push_back(std::make_unique<StemVoice>(output, stem, stem.createSourceVoice(format, maxFrequencyRatio, &silent_),
                                                  format, maxFrequencyRatio, &silent_));
    return voices_.back().get();
}

void StemEngine::destroyVoice(platform::AudioVoice* voice) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.get() == voice; });
    if (it == voices_.end()) return;
    (*it)->destroyIn(output_);
    destroyed_.push_back(std::move(*it));
    voices_.erase(it);
}

void StemEngine::commitChanges(uint32_t operationSet) {
    output_.commitChanges(operationSet);
    music_.commitChanges(operationSet);
    effects_.commitChanges(operationSet);
    for (auto& voice : voices_) voice->commit(operationSet);
}

void StemEngine::pull(size_t frames, StemFrames& into) {
    const size_t samples = frames * kChannels;
    for (auto* part : {&into.output, &into.music, &into.effects}) part->resize(part->size() + samples);
    output_.mix(into.output.data() + into.output.size() - samples, frames);
    music_.mixSum(into.music.data() + into.music.size() - samples, frames);
    effects_.mixSum(into.effects.data() + into.effects.size() - samples, frames);
    for (auto* list : {&voices_, &destroyed_}) {
        for (auto& voice : *list) voice->pull(frames, pulled_, scratch_, steps_);
    }
    destroyed_.clear();
    pulled_ += int64_t(frames);
}
