#include "tests/game/play/sound_stems.h"

#include <algorithm>
#include <cmath>

class StemEngine::StemVoice final : public platform::AudioVoice {
public:
    StemVoice(platform::AudioVoice* output, platform::AudioMixer& stem, platform::AudioVoice* stemVoice,
              const platform::AudioFormat& format, float maxFrequencyRatio, platform::AudioVoiceCallback* silent)
        : output_(output), stem_(stem), stemVoice_(stemVoice) {
        soloVoice_ = solo_.createSourceVoice(format, maxFrequencyRatio, silent);
        shadowVoice_ = shadow_->createSourceVoice(format, maxFrequencyRatio, silent);
    }

    void submitBuffer(const platform::AudioBuffer& buffer) override {
        forEach([&](platform::AudioVoice* v) { v->submitBuffer(buffer); }, true);
    }
    void start(uint32_t operationSet) override {
        forEach([&](platform::AudioVoice* v) { v->start(operationSet); }, true);
    }
    void stop(uint32_t operationSet) override {
        cut_ = true;
        forEach([&](platform::AudioVoice* v) { v->stop(operationSet); }, false);
    }
    void setFrequencyRatio(float ratio, uint32_t operationSet) override {
        forEach([&](platform::AudioVoice* v) { v->setFrequencyRatio(ratio, operationSet); }, true);
    }
    void setOutputMatrix(uint32_t sourceChannels, uint32_t outputs, const float* levels,
                         uint32_t operationSet) override {
        forEach([&](platform::AudioVoice* v) { v->setOutputMatrix(sourceChannels, outputs, levels, operationSet); },
                true);
    }
    void flushSourceBuffers() override {
        cut_ = true;
        forEach([](platform::AudioVoice* v) { v->flushSourceBuffers(); }, false);
    }

    void destroyIn(platform::AudioMixer& output) {
        cut_ = true;
        output.destroyVoice(output_);
        stem_.destroyVoice(stemVoice_);
        solo_.destroyVoice(soloVoice_);
    }
    void commit(uint32_t operationSet) {
        solo_.commitChanges(operationSet);
        if (shadow_) shadow_->commitChanges(operationSet);
    }

    // The voice alone for `frames` frames; after a stop or cut, how much it
    // stepped away from what it would have played without.
    void pull(size_t frames, std::vector<float>& scratch, StopSteps& stops) {
        scratch.resize(frames * kChannels);
        solo_.mixSum(scratch.data(), frames);
        if (!shadow_) return;
        std::vector<float> shadow(frames * kChannels);
        shadow_->mixSum(shadow.data(), frames);
        if (!cut_) return;
        float step = 0.0f, level = 0.0f;
        for (uint32_t c = 0; c < kChannels; ++c) {
            step = std::max(step, std::fabs(scratch[c] - shadow[c]));
            level = std::max(level, std::fabs(shadow[c]));
        }
        ++stops.count;
        stops.worstStep = std::max(stops.worstStep, step);
        stops.loudestCut = std::max(stops.loudestCut, level);
        // From here on the shadow is no longer the voice's continuation.
        shadow_.reset();
    }

private:
    // The call on every copy of the voice; the shadow only when it follows
    // the call and is still in step.
    template <class Call>
    void forEach(Call call, bool shadowToo) {
        for (platform::AudioVoice* v : {output_, stemVoice_, soloVoice_}) call(v);
        if (shadowToo && shadow_) call(shadowVoice_);
    }

    platform::AudioVoice* output_;
    platform::AudioMixer& stem_;
    platform::AudioVoice* stemVoice_;
    platform::AudioMixer solo_{kRate, kChannels};
    platform::AudioVoice* soloVoice_ = nullptr;
    // The same voice never stopped, flushed or destroyed: what it would have played.
    std::unique_ptr<platform::AudioMixer> shadow_ = std::make_unique<platform::AudioMixer>(kRate, kChannels);
    platform::AudioVoice* shadowVoice_ = nullptr;
    bool cut_ = false;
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
        for (auto& voice : *list) voice->pull(frames, scratch_, stops_);
    }
    destroyed_.clear();
}
