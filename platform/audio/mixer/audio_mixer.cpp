#include "platform/audio/mixer/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/mixer/mixer_voice.h"

namespace platform {

AudioMixer::AudioMixer(uint32_t sampleRate, uint32_t channels)
    : sampleRate_(sampleRate),
      channels_(channels),
      rampFrames_(std::max<uint32_t>(1, uint32_t(std::lround(sampleRate * kRampSeconds)))),
      limiter_(sampleRate, channels) {}

AudioMixer::~AudioMixer() {
    std::lock_guard lock(mutex_);
    for (auto& voice : voices_) voice->dropBuffers();
}

AudioVoice* AudioMixer::createSourceVoice(const AudioFormat& format, float maxFrequencyRatio,
                                          AudioVoiceCallback* callback) {
    const auto source = SampleSource::forFormat(format);
    if (!source || callback == nullptr) return nullptr;
    auto voice = std::make_unique<MixerVoice>(*this, *source, format.samplesPerSecond,
                                              maxFrequencyRatio, callback);
    std::lock_guard lock(mutex_);
    voices_.push_back(std::move(voice));
    return voices_.back().get();
}

void AudioMixer::destroyVoice(AudioVoice* voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(pending_, [voice](const PendingChange& c) { return c.voice == voice; });
    const auto it = std::find_if(voices_.begin(), voices_.end(),
                                 [voice](const auto& v) { return v.get() == voice; });
    if (it == voices_.end()) return;
    (*it)->fadeOut();
    (*it)->dropBuffers();
    voices_.erase(it);
}

void AudioMixer::commitChanges(uint32_t operationSet) {
    std::lock_guard lock(mutex_);
    const auto commits = [operationSet](const PendingChange& c) {
        return operationSet == kAudioCommitAll || c.operationSet == operationSet;
    };
    for (auto& c : pending_)
        if (commits(c)) c.apply();
    std::erase_if(pending_, commits);
}

void AudioMixer::change(MixerVoice* voice, uint32_t operationSet, std::function<void()> apply) {
    std::lock_guard lock(mutex_);
    if (operationSet == kAudioCommitNow)
        apply();
    else
        pending_.push_back({voice, operationSet, std::move(apply)});
}

void AudioMixer::addTail(std::vector<float> tail) { tails_.push_back({std::move(tail), 0}); }

void AudioMixer::mix(float* out, size_t frames) {
    sumVoices(out, frames);
    limiter_.process(out, frames);
}

void AudioMixer::mixSum(float* out, size_t frames) { sumVoices(out, frames); }

void AudioMixer::sumVoices(float* out, size_t frames) {
    std::fill(out, out + frames * channels_, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto& voice : voices_) voice->render(out, frames);
    for (Tail& tail : tails_) {
        const size_t count = std::min(frames * channels_, tail.samples.size() - tail.played);
        for (size_t i = 0; i < count; ++i) out[i] += tail.samples[tail.played + i];
        tail.played += count;
    }
    std::erase_if(tails_, [](const Tail& tail) { return tail.played == tail.samples.size(); });
}

}  // namespace platform
