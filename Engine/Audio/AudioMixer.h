#pragma once
// Mixes any number of voices (up to a fixed pool) into one output. The game thread starts and steers
// voices; the audio device thread calls Mix. Every call is safe from either thread, except Played(),
// which belongs to the game thread (only the game thread ever adds to it).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace qe {

class AudioMixer {
public:
    // Mix writes interleaved stereo frames (left, right); both sides carry the same signal, since every
    // sound of the game is two-dimensional.
    static constexpr int kChannels = 2;
    // The id Play returns when nothing started; never a live voice.
    static constexpr int kNoVoice = 0;
    static constexpr int kDefaultMaxVoices = 64;
    // Lower numbers matter more: 0 is the highest priority, 256 the lowest.
    static constexpr int kHighestPriority = 0;
    static constexpr int kLowestPriority = 256;
    static constexpr float kMaxPitch = 8.0f;
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;
    // Volume and stop changes glide over this time so that they never click.
    static constexpr double kRampSeconds = 0.005;
    // The output follows the sum exactly up to this level and bends smoothly towards 1 above it.
    static constexpr float kLimiterKnee = 0.8f;
    // The play history keeps at most this many records; the older half goes when it is full. A
    // shot plays a sound or two, so a long play would otherwise grow it for hours.
    static constexpr size_t kMaxPlayRecords = 4096;

    // A rate outside [kMinSampleRate, kMaxSampleRate] falls back to 48000; maxVoices is at least 1.
    explicit AudioMixer(int sampleRate = 48000, int maxVoices = kDefaultMaxVoices);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int SampleRate() const { return sampleRate_; }
    int MaxVoices() const { return static_cast<int>(voices_.size()); }

    // Starts a clip and returns its voice id, or kNoVoice when the clip is null or empty, or when every
    // voice is taken by a voice of higher priority (a full pool gives way to an equal or more important
    // sound by ending its least important, oldest voice). Volume is clamped to [0, 1], pitch to
    // [0, kMaxPitch] (pitch 0 holds the voice where it is), priority to [0, 256].
    int Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, int priority);
    // Ends a voice: it is no longer playing from this call on, and fades out over kRampSeconds.
    void Stop(int voice);
    void StopAll();
    bool IsPlaying(int voice) const;
    // Voices still sounding (stopped ones that are fading out are not counted).
    int PlayingCount() const;
    void SetVoiceVolume(int voice, float volume);
    void SetVoicePitch(int voice, float pitch);
    void SetVoiceLoop(int voice, bool loop);

    // The listener's volume over everything, clamped to [0, 1].
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Writes `frames` interleaved stereo frames (2 * frames floats) to `out`, each in [-1, 1]: sums the
    // voices with their volume and pitch (linear interpolation, which also converts the clip's rate),
    // scales by the master volume and soft-limits. Frees voices that ran out, moves Time() on.
    void Mix(float* out, int frames);
    // Moves time on without output, with the same voice bookkeeping as Mix. For the headless game.
    void Advance(double seconds);
    // Seconds of mixed or advanced time since the mixer was made.
    double Time() const;

    struct PlayRecord {
        std::string clip;
        float volume = 0;  // the voice's volume as started (after clamping)
        float pitch = 0;
        double time = 0;  // Time() when it started
    };
    // Every voice that started, oldest first (the newest kMaxPlayRecords at most). Game thread only.
    const std::vector<PlayRecord>& Played() const { return played_; }
    void ClearPlayed();
    // Whether Play keeps a record (on unless switched off): a window playing to a real device has no
    // use for the history, headless runs and tests read it.
    void SetRecordPlays(bool on) { recordPlays_ = on; }

private:
    struct Voice {
        int id = kNoVoice;
        bool active = false;    // taking a slot: sounding, or fading out after a stop
        bool stopping = false;  // fading out; no longer counts as playing
        // Kept after the voice ends (the device thread never frees a clip); dropped on the game thread.
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip frames
        float volume = 1;     // target gain
        float gain = 1;       // current gain, gliding towards volume
        float pitch = 1;
        bool loop = false;
        int priority = 128;
        std::uint64_t order = 0;  // start order, to find the oldest
    };

    Voice* FindLocked(int voice);
    const Voice* FindLocked(int voice) const;
    Voice* FreeSlotLocked(int priority);
    bool SoundingLocked() const;
    void ReleaseEndedLocked();
    void MixVoiceLocked(Voice& v, float* out, int frames);

    int sampleRate_;
    float rampStep_;
    std::vector<Voice> voices_;
    mutable std::mutex mutex_;
    int nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    float masterTarget_ = 1.0f;
    float master_ = 1.0f;
    double time_ = 0.0;
    std::vector<PlayRecord> played_;
    bool recordPlays_ = true;
};

}  // namespace qe
