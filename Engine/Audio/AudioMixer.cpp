/*
 * Adds up a fixed pool of voices, each reading a shared clip at its own speed and gain, and turns
 * the sum into soft-limited stereo. Play claims a slot and hands out an id; later calls look the
 * voice up by that id and change its settings, while Mix glides gains towards their targets frame
 * by frame. Advance does the bookkeeping without output. One mutex guards the pool; helpers ending
 * in Locked expect the caller to hold it, and as it is not recursive they must not take it
 * themselves.
 */
#include "Engine/Audio/AudioMixer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Engine/Core/Log.h"

namespace qe {
namespace {

// Accumulated float steps can land a hair short of the clip's end; closer than this counts as the end.
constexpr double kEndTolerance = 1e-6;

float ClampVolume(float v) {
    if (!std::isfinite(v)) return 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

// Infinity clamps to kMaxPitch and a negative pitch to 0, so positions never run backwards; NaN
// plays at normal speed.
float ClampPitch(float p) {
    if (std::isnan(p)) return 1.0f;
    return std::clamp(p, 0.0f, AudioMixer::kMaxPitch);
}

// tanh has slope 1 at 0, so the curve leaves the straight part without a kink. With the knee at
// 0.8, an input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
float SoftLimit(float x) {
    if (!std::isfinite(x)) return 0.0f;
    const float ax = std::fabs(x);
    if (ax <= AudioMixer::kLimiterKnee) return x;
    constexpr float room = 1.0f - AudioMixer::kLimiterKnee;
    const float y = AudioMixer::kLimiterKnee + room * std::tanh((ax - AudioMixer::kLimiterKnee) / room);
    return std::copysign(std::min(y, 1.0f), x);
}

// At the end of its clip a voice stops, or starts over when it loops. False when it has stopped.
bool PassClipEnd(double& position, double length, bool loop) {
    if (!(position >= length - kEndTolerance)) return true;
    if (!loop) return false;
    // Keeping the overshoot holds a loop in time: position 100.5 in a clip of 100 frames becomes
    // 0.5. A position a hair short of the end comes through fmod unchanged, hence the second test.
    position = std::fmod(position, length);
    if (position >= length - kEndTolerance) position = 0.0;
    return true;
}

float Glide(float current, float target, float step) {
    if (current < target) return std::min(current + step, target);
    if (current > target) return std::max(current - step, target);
    return current;
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int maxVoices) : sampleRate_(sampleRate) {
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
        Log::Error("audio", "mixer rate " + std::to_string(sampleRate) + " Hz is out of range; using 48000");
        sampleRate_ = 48000;
    }
    // At 48000 Hz a full-scale ramp lasts 240 frames, so a change from 0.5 to 0 takes 120. This
    // reads sampleRate_, not the argument, because the rate may just have been replaced.
    rampStep_ = static_cast<float>(1.0 / (kRampSeconds * sampleRate_));
    voices_.resize(static_cast<size_t>(std::max(1, maxVoices)));
    played_.reserve(256);
}

int AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                     int priority) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return kNoVoice;
    std::lock_guard lock(mutex_);
    ReleaseEndedLocked();
    priority = std::clamp(priority, kHighestPriority, kLowestPriority);
    Voice* v = FreeSlotLocked(priority);
    if (!v) return kNoVoice;

    const int id = nextId_;
    // Wraps to 1, not 0, because 0 is kNoVoice.
    nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
    v->id = id;
    v->active = true;
    v->stopping = false;
    v->clip = std::move(clip);
    v->position = 0.0;
    v->volume = ClampVolume(volume);
    v->gain = v->volume;  // a clip carries its own attack; a ramp here would dull it
    v->pitch = ClampPitch(pitch);
    v->loop = loop;
    v->priority = priority;
    v->order = nextOrder_++;

    if (!recordPlays_) return id;
    // Dropping half at a time keeps the shifting of the remaining records rare.
    if (played_.size() >= kMaxPlayRecords) {
        played_.erase(played_.begin(), played_.begin() + static_cast<long>(kMaxPlayRecords / 2));
    }
    played_.push_back(PlayRecord{v->clip->name, v->volume, v->pitch, time_});
    return id;
}

void AudioMixer::Stop(int voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindLocked(voice)) {
        // FindLocked skips stopping voices, so no later setter can raise the target again and
        // cancel the fade.
        v->stopping = true;
        v->volume = 0.0f;
    }
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active) {
            v.stopping = true;
            v.volume = 0.0f;
        }
    }
}

bool AudioMixer::IsPlaying(int voice) const {
    std::lock_guard lock(mutex_);
    return FindLocked(voice) != nullptr;
}

int AudioMixer::PlayingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return v.active && !v.stopping; }));
}

void AudioMixer::SetVoiceVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindLocked(voice)) v->volume = ClampVolume(volume);
}

void AudioMixer::SetVoicePitch(int voice, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindLocked(voice)) v->pitch = ClampPitch(pitch);
}

void AudioMixer::SetVoiceLoop(int voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindLocked(voice)) v->loop = loop;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterTarget_ = ClampVolume(volume);
    // With nothing sounding there is nothing to glide over.
    if (!SoundingLocked()) master_ = masterTarget_;
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return masterTarget_;
}

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active) MixVoiceLocked(v, out, frames);
    }
    // Voices add into the left slot only; the limiter runs once on their sum and the result fills
    // both sides.
    for (int i = 0; i < frames; ++i) {
        master_ = Glide(master_, masterTarget_, rampStep_);
        const float s = SoftLimit(out[2 * i] * master_);
        out[2 * i] = s;
        out[2 * i + 1] = s;
    }
    time_ += static_cast<double>(frames) / sampleRate_;
}

void AudioMixer::MixVoiceLocked(Voice& v, float* out, int frames) {
    const std::vector<float>& data = v.clip->samples;
    const size_t n = data.size();
    const double length = static_cast<double>(n);
    // Clip frames per output frame: a 24000 Hz clip in a 48000 Hz mixer at pitch 1 moves by 0.5.
    const double step = static_cast<double>(v.clip->sampleRate) / sampleRate_ * v.pitch;
    for (int i = 0; i < frames; ++i) {
        const size_t index = std::min(static_cast<size_t>(v.position), n - 1);
        const float frac = static_cast<float>(v.position - static_cast<double>(index));
        const float a = data[index];
        // Past the last sample a loop blends into its first sample and a single play into silence.
        const float b = index + 1 < n ? data[index + 1] : (v.loop ? data[0] : 0.0f);
        v.gain = Glide(v.gain, v.volume, rampStep_);
        out[2 * i] += (a + (b - a) * frac) * v.gain;

        // Ending a voice only clears its flag here; the clip reference stays until
        // ReleaseEndedLocked, which Mix never calls.
        if (v.stopping && v.gain <= 0.0f) {
            v.active = false;
            return;
        }
        v.position += step;
        if (!PassClipEnd(v.position, length, v.loop)) {
            v.active = false;
            return;
        }
    }
}

void AudioMixer::Advance(double seconds) {
    // The negated comparison also turns away NaN.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.active) continue;
        // There is no output to click, so a stopped voice ends at once, even when seconds is
        // shorter than the ramp.
        if (v.stopping) {
            v.active = false;
            continue;
        }
        v.gain = v.volume;
        const double length = static_cast<double>(v.clip->samples.size());
        v.position += seconds * v.clip->sampleRate * v.pitch;
        if (!PassClipEnd(v.position, length, v.loop)) v.active = false;
    }
    master_ = masterTarget_;
    time_ += seconds;
    ReleaseEndedLocked();
}

double AudioMixer::Time() const {
    std::lock_guard lock(mutex_);
    return time_;
}

// Takes no lock: Mix and Advance never touch played_, so this only has to share a thread with
// Play.
void AudioMixer::ClearPlayed() {
    played_.clear();
}

AudioMixer::Voice* AudioMixer::FindLocked(int voice) {
    if (voice == kNoVoice) return nullptr;
    for (Voice& v : voices_) {
        if (v.active && !v.stopping && v.id == voice) return &v;
    }
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::FindLocked(int voice) const {
    return const_cast<AudioMixer*>(this)->FindLocked(voice);
}

// Takes an idle slot first, then cuts short a voice that is already fading, and only then
// considers a playing one: the largest priority number, oldest start first. With voices at 10, 128
// and 128, a new sound at 128 replaces the older 128, while one at 200 gets null.
AudioMixer::Voice* AudioMixer::FreeSlotLocked(int priority) {
    for (Voice& v : voices_) {
        if (!v.active) return &v;
    }
    for (Voice& v : voices_) {
        if (v.stopping) return &v;
    }
    Voice* worst = nullptr;
    for (Voice& v : voices_) {
        if (!worst || v.priority > worst->priority ||
            (v.priority == worst->priority && v.order < worst->order)) {
            worst = &v;
        }
    }
    if (worst && priority <= worst->priority) return worst;
    return nullptr;
}

// Counts fading voices too, so a master volume change during a fade-out still glides.
bool AudioMixer::SoundingLocked() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; });
}

void AudioMixer::ReleaseEndedLocked() {
    for (Voice& v : voices_) {
        if (!v.active) v.clip.reset();
    }
}

}  // namespace qe
