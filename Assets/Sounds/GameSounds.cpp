#include "Assets/Sounds/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "Engine/Audio/Synth.h"

namespace qarvel {
namespace {

// ---- Shared finish -----------------------------------------------------------------------------
// Every sound is set by its loudness (the RMS of its loudest 400 ms), so that, at the volume the game
// plays it at, it is heard as loud as the others. The interface click is meant a little quieter: it
// answers every button, and on the finish panels it sits under the chime and the cheer.
constexpr float kHeardDb = -19.0f;
constexpr float kClickHeardDb = -23.0f;
constexpr double kLoudnessWindowSeconds = 0.4;
constexpr float kPeakCeilingDb = -1.0f;      // no sound may come closer to full scale
constexpr double kEdgeFadeSeconds = 0.0015;  // shortest fade at either end, against clicks

// ---- "click": a soft tick ----------------------------------------------------------------------
constexpr double kClickSeconds = 0.030;
constexpr double kClickToneHz = 1650.0;  // the body of the tick
constexpr double kClickDecay = 0.0065;   // seconds to fall by 1/e
constexpr double kClickNoiseMix = 0.35;  // a little air on the attack
constexpr double kClickNoiseDecay = 0.002;
constexpr double kClickNoiseCutoffHz = 4500.0;  // keeps the air soft
constexpr double kClickAttack = 0.0006;
constexpr double kClickFadeOut = 0.006;

// ---- "collect": two bell notes a fifth apart, the second a little later --------------------------
constexpr double kCollectSeconds = 0.60;
constexpr double kCollectNote1Hz = 1318.5;  // E6
constexpr double kCollectNote2Hz = 1975.5;  // B6
constexpr double kCollectNote2Delay = 0.075;
constexpr double kCollectNote2Level = 0.85;
constexpr double kCollectGlide = 0.02;       // each note slides up by this fraction as it starts...
constexpr double kCollectGlideTime = 0.025;  // ...over about this long
constexpr double kCollectAttack = 0.002;
constexpr double kCollectDecay = 0.16;  // fundamental; upper partials fade faster
constexpr double kCollectPartials[][3] = {
    // ratio to the note, level, decay relative to kCollectDecay
    {1.0, 1.0, 1.0},
    {2.0, 0.35, 0.6},
    {3.01, 0.12, 0.35},
};
constexpr double kCollectFadeOut = 0.08;

// ---- "clap": a few people clapping -------------------------------------------------------------
// Each clap is a hand-on-hand crack: two or three quick noise bursts rung through the hollow of the
// hands, then a short tail from the room. A few people keep their own tempo, so single claps stay
// audible instead of blurring into noise.
constexpr double kClapSeconds = 1.5;
constexpr int kClapPeople = 5;
constexpr double kClapRateMinHz = 3.8;  // claps per second of one person
constexpr double kClapRateMaxHz = 5.0;
constexpr double kClapStartSpread = 0.15;  // people join within this time
constexpr double kClapJitter = 0.08;       // each clap comes this fraction early or late
constexpr double kClapStopMin = 1.05;      // and stop between these times
constexpr double kClapStopMax = 1.35;
constexpr double kClapSeconds1 = 0.09;  // one clap, tail included
constexpr int kClapCracksMin = 2;       // hands meet in two or three quick cracks...
constexpr int kClapCracksMax = 3;
constexpr double kClapCrackGapMin = 0.0035;  // ...this far apart
constexpr double kClapCrackGapMax = 0.0075;
constexpr double kClapCrackDecay = 0.0032;
constexpr double kClapTailLevel = 0.35;  // the room after each clap
constexpr double kClapTailDecay = 0.022;
constexpr double kClapBandMinHz = 950.0;  // each person's hands ring a little differently
constexpr double kClapBandMaxHz = 1700.0;
constexpr double kClapBandQ = 2.2;
constexpr double kClapLowCutHz = 300.0;
constexpr double kClapHighCutHz = 8000.0;
constexpr double kClapDrive = 1.0;  // how hard the loudest cracks are rounded off
constexpr double kClapSwellIn = 0.004;
constexpr double kClapFadeOut = 0.20;
constexpr unsigned kClapSeed = 0xC1A9u;

// ---- "whistle": a referee's pea whistle, two short blasts and a long one ---------------------------
// The pea rattling in the chamber chops the air many times a second: the tone trills in level and a
// little in pitch at that rate.
constexpr double kWhistleSeconds = 1.12;
struct WhistleBlast {
    double start, end;  // seconds
};
constexpr WhistleBlast kWhistleBlasts[] = {{0.00, 0.15}, {0.23, 0.38}, {0.48, 1.12}};
constexpr double kWhistleHz = 2950.0;
constexpr double kWhistleScoop = 0.04;        // each blast starts this fraction flat...
constexpr double kWhistleScoopTime = 0.012;   // ...and rises to pitch over about this long
constexpr double kWhistleTrillHz = 27.0;      // the pea's rate
constexpr double kWhistleTrillWander = 0.12;  // the rate drifts by this fraction
constexpr double kWhistleTrillDepth = 0.65;   // level dips this deep at each turn of the pea
constexpr double kWhistleTrillPitch = 0.018;  // and the pitch wobbles by this fraction
constexpr double kWhistleAttack = 0.010;
constexpr double kWhistleRelease = 0.030;
constexpr double kWhistleOvertone = 0.10;  // second harmonic level
constexpr double kWhistleBreath = 0.12;    // breath noise around the tone
constexpr double kWhistleBreathQ = 4.0;
constexpr unsigned kWhistleSeed = 0x5157u;

// ---- "ballStroke": a wooden tock ----------------------------------------------------------------
constexpr double kStrokeSeconds = 0.12;
constexpr double kStrokeModes[][3] = {
    // frequency, level, decay in seconds
    {780.0, 1.0, 0.024},
    {1890.0, 0.45, 0.012},
    {3120.0, 0.2, 0.006},
};
constexpr double kStrokeAttack = 0.0004;
constexpr double kStrokeNoiseMix = 0.5;  // the knock of the impact itself
constexpr double kStrokeNoiseDecay = 0.0015;
constexpr double kStrokeNoiseHz = 2600.0;
constexpr double kStrokeNoiseQ = 0.9;
constexpr double kStrokeFadeOut = 0.02;
constexpr unsigned kStrokeSeed = 0x70C4u;

// ---- "ballHit": a dull thud ----------------------------------------------------------------------
constexpr double kHitSeconds = 0.22;
constexpr double kHitStartHz = 140.0;  // the pitch sags as the ground gives
constexpr double kHitEndHz = 58.0;
constexpr double kHitSag = 0.03;  // seconds for most of the sag
constexpr double kHitDecay = 0.045;
constexpr double kHitAttack = 0.002;
constexpr double kHitNoiseMix = 0.45;
constexpr double kHitNoiseDecay = 0.014;
constexpr double kHitNoiseCutoffHz = 420.0;
constexpr double kHitFadeOut = 0.05;
constexpr unsigned kHitSeed = 0x7A0Du;

// ---- "firstStrokePos": a soft whoosh ------------------------------------------------------------
constexpr double kWhooshSeconds = 0.45;
constexpr double kWhooshPeakAt = 0.40;   // fraction of the length where it is loudest
constexpr double kWhooshFromHz = 450.0;  // the band sweeps up and settles back
constexpr double kWhooshTopHz = 1900.0;
constexpr double kWhooshToHz = 900.0;
constexpr double kWhooshQ = 1.6;
constexpr double kWhooshLowPassHz = 5000.0;
constexpr unsigned kWhooshSeed = 0x3005u;

// -------------------------------------------------------------------------------------------------

bool RateOk(int rate) {
    return rate >= kMinSoundRate && rate <= kMaxSoundRate;
}

ClipPtr Finish(const char* name, std::vector<float> s, int rate, double fadeIn, double fadeOut) {
    qe::synth::RemoveDc(s);
    qe::synth::FadeIn(s, std::max(fadeIn, kEdgeFadeSeconds), rate);
    qe::synth::FadeOut(s, std::max(fadeOut, kEdgeFadeSeconds), rate);
    const SoundLevel* level = nullptr;
    for (const SoundLevel& l : GameSoundLevels())
        if (std::string_view(name) == l.name) level = &l;
    const float loudness = qe::synth::LoudestWindowRms(s, rate, kLoudnessWindowSeconds);
    if (level && loudness > 0.0f) {
        const float clipDb = level->heardDb - qe::synth::GainToDb(level->playVolume);
        float gain = qe::synth::DbToGain(clipDb) / loudness;
        // A sound too spiky to reach its loudness stops short of full scale rather than clipping.
        const float peak = qe::synth::Peak(s) * gain;
        if (peak > qe::synth::DbToGain(kPeakCeilingDb)) gain *= qe::synth::DbToGain(kPeakCeilingDb) / peak;
        for (float& v : s)
            v *= gain;
    }
    return qe::MakeClip(name, rate, std::move(s));
}

double Time(int i, int rate) {
    return static_cast<double>(i) / rate;
}

// An exponential approach from `from` to `to`: most of the way after `time`.
double Approach(double t, double from, double to, double time) {
    return to + (from - to) * std::exp(-t / time);
}

}  // namespace

ClipPtr MakeClickSound(int rate) {
    if (!RateOk(rate)) return nullptr;
    std::vector<float> s(static_cast<size_t>(qe::synth::Frames(kClickSeconds, rate)));
    qe::synth::Oscillator tone;
    qe::synth::Noise noise(0xC11Cu);
    qe::synth::OnePoleLowPass soft;
    soft.SetCutoff(kClickNoiseCutoffHz, rate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Time(static_cast<int>(i), rate);
        const float body =
            tone.Sine(kClickToneHz, rate) * qe::synth::AttackDecay(t, kClickAttack, kClickDecay);
        const float air =
            soft.Process(noise.White()) * qe::synth::AttackDecay(t, kClickAttack, kClickNoiseDecay);
        s[i] = body + static_cast<float>(kClickNoiseMix) * air;
    }
    return Finish("click", std::move(s), rate, kClickAttack, kClickFadeOut);
}

ClipPtr MakeCollectSound(int rate) {
    if (!RateOk(rate)) return nullptr;
    std::vector<float> s(static_cast<size_t>(qe::synth::Frames(kCollectSeconds, rate)));
    auto note = [&](double baseHz, double delay, double level) {
        for (const auto& partial : kCollectPartials) {
            qe::synth::Oscillator osc;
            for (size_t i = 0; i < s.size(); ++i) {
                const double t = Time(static_cast<int>(i), rate) - delay;
                if (t < 0.0) continue;
                const double glide = 1.0 + kCollectGlide * (1.0 - std::exp(-t / kCollectGlideTime));
                const float env = qe::synth::AttackDecay(t, kCollectAttack, kCollectDecay * partial[2]);
                s[i] += static_cast<float>(level * partial[1]) * env *
                        osc.Sine(baseHz * partial[0] * glide, rate);
            }
        }
    };
    note(kCollectNote1Hz, 0.0, 1.0);
    note(kCollectNote2Hz, kCollectNote2Delay, kCollectNote2Level);
    return Finish("collect", std::move(s), rate, kCollectAttack, kCollectFadeOut);
}

ClipPtr MakeClapSound(int rate) {
    if (!RateOk(rate)) return nullptr;
    std::vector<float> s(static_cast<size_t>(qe::synth::Frames(kClapSeconds, rate)));
    qe::synth::Noise dice(kClapSeed);
    auto uniform = [&dice](double lo, double hi) {
        return static_cast<double>(dice.Uniform(static_cast<float>(lo), static_cast<float>(hi)));
    };
    const int clapFrames = qe::synth::Frames(kClapSeconds1, rate);
    for (int person = 0; person < kClapPeople; ++person) {
        const double period = 1.0 / uniform(kClapRateMinHz, kClapRateMaxHz);
        const double stop = uniform(kClapStopMin, kClapStopMax);
        const double band = uniform(kClapBandMinHz, kClapBandMaxHz);
        const double loudness = uniform(0.7, 1.0);  // some people clap harder
        for (double at = uniform(0.0, kClapStartSpread); at < stop;
             at += period * uniform(1.0 - kClapJitter, 1.0 + kClapJitter)) {
            qe::synth::Biquad hollow;
            hollow.SetBandPass(band * uniform(0.92, 1.08), kClapBandQ, rate);
            qe::synth::Biquad room;
            room.SetBandPass(band * 0.8, 0.8, rate);
            const int cracks =
                kClapCracksMin + static_cast<int>(uniform(0.0, kClapCracksMax - kClapCracksMin + 1.0));
            double crackAt[kClapCracksMax] = {};
            for (int c = 1; c < cracks; ++c)
                crackAt[c] = crackAt[c - 1] + uniform(kClapCrackGapMin, kClapCrackGapMax);
            const float level = static_cast<float>(loudness * uniform(0.75, 1.0));
            const int first = qe::synth::Frames(at, rate);
            for (int k = 0; k < clapFrames && first + k < static_cast<int>(s.size()); ++k) {
                const double t = Time(k, rate);
                float crack = 0.0f;
                for (int c = 0; c < cracks; ++c)
                    crack += static_cast<float>(c == 0 ? 1.0 : 0.7) *
                             qe::synth::AttackDecay(t - crackAt[c], 0.0003, kClapCrackDecay);
                const float tail = static_cast<float>(kClapTailLevel) *
                                   qe::synth::AttackDecay(t - crackAt[cracks - 1], 0.001, kClapTailDecay);
                const float white = dice.White();
                s[static_cast<size_t>(first + k)] +=
                    level * (hollow.Process(white * crack) + room.Process(white * tail));
            }
        }
    }
    qe::synth::Biquad lowCut;
    lowCut.SetHighPass(kClapLowCutHz, 0.707, rate);
    qe::synth::Biquad highCut;
    highCut.SetLowPass(std::min(kClapHighCutHz, rate * 0.45), 0.707, rate);
    for (float& v : s)
        v = highCut.Process(lowCut.Process(v));
    // The rare moment when two people's cracks coincide is rounded off, as a microphone would, so
    // the clapping as a whole can be as loud as the other sounds without reaching full scale.
    qe::synth::NormalizePeak(s, 0.0f);
    for (float& v : s)
        v = static_cast<float>(std::tanh(kClapDrive * v) / std::tanh(kClapDrive));
    return Finish("clap", std::move(s), rate, kClapSwellIn, kClapFadeOut);
}

ClipPtr MakeWhistleSound(int rate) {
    if (!RateOk(rate)) return nullptr;
    std::vector<float> s(static_cast<size_t>(qe::synth::Frames(kWhistleSeconds, rate)));
    qe::synth::Oscillator tone;
    qe::synth::Oscillator pea;
    qe::synth::Oscillator wander;
    qe::synth::Noise breath(kWhistleSeed);
    qe::synth::Biquad breathBand;
    breathBand.SetBandPass(kWhistleHz, kWhistleBreathQ, rate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Time(static_cast<int>(i), rate);
        const WhistleBlast* blast = nullptr;
        for (const WhistleBlast& b : kWhistleBlasts) {
            if (t >= b.start && t < b.end) blast = &b;
        }
        // The pea keeps turning between blasts, so each blast picks the trill up mid-turn.
        const double peaHz = kWhistleTrillHz * (1.0 + kWhistleTrillWander * wander.Sine(1.3, rate));
        const float turn = pea.Sine(peaHz, rate);
        const float air = breathBand.Process(breath.White());
        if (!blast) continue;
        const double into = t - blast->start;
        const double length = blast->end - blast->start;
        const double scoop = 1.0 - kWhistleScoop * std::exp(-into / kWhistleScoopTime);
        const double hz = kWhistleHz * scoop * (1.0 + kWhistleTrillPitch * turn);
        const float env =
            qe::synth::Adsr(into, kWhistleAttack, 0.04, 0.9f, length - kWhistleRelease, kWhistleRelease);
        const float trill = static_cast<float>(1.0 - kWhistleTrillDepth * (0.5 + 0.5 * turn));
        const double phase = tone.Phase();
        const float pure = tone.Sine(hz, rate);
        const float overtone = static_cast<float>(std::sin(2.0 * qe::synth::kTwoPi * phase));
        s[i] = env * (trill * (pure + static_cast<float>(kWhistleOvertone) * overtone) +
                      static_cast<float>(kWhistleBreath) * (0.6f + 0.4f * trill) * air);
    }
    return Finish("whistle", std::move(s), rate, kWhistleAttack, kWhistleRelease);
}

ClipPtr MakeBallStrokeSound(int rate) {
    if (!RateOk(rate)) return nullptr;
    std::vector<float> s(static_cast<size_t>(qe::synth::Frames(kStrokeSeconds, rate)));
    for (const auto& mode : kStrokeModes) {
        qe::synth::Oscillator osc;
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = Time(static_cast<int>(i), rate);
            s[i] += static_cast<float>(mode[1]) * qe::synth::AttackDecay(t, kStrokeAttack, mode[2]) *
                    osc.Sine(mode[0], rate);
        }
    }
    qe::synth::Noise noise(kStrokeSeed);
    qe::synth::Biquad knock;
    knock.SetBandPass(kStrokeNoiseHz, kStrokeNoiseQ, rate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Time(static_cast<int>(i), rate);
        s[i] += static_cast<float>(kStrokeNoiseMix) *
                knock.Process(noise.White() * qe::synth::AttackDecay(t, kStrokeAttack, kStrokeNoiseDecay));
    }
    return Finish("ballStroke", std::move(s), rate, kStrokeAttack, kStrokeFadeOut);
}

ClipPtr MakeBallHitSound(int rate) {
    if (!RateOk(rate)) return nullptr;
    std::vector<float> s(static_cast<size_t>(qe::synth::Frames(kHitSeconds, rate)));
    qe::synth::Oscillator body;
    qe::synth::Noise noise(kHitSeed);
    qe::synth::Biquad dull;
    dull.SetLowPass(kHitNoiseCutoffHz, 0.707, rate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Time(static_cast<int>(i), rate);
        const double hz = Approach(t, kHitStartHz, kHitEndHz, kHitSag);
        const float tone = body.Sine(hz, rate) * qe::synth::AttackDecay(t, kHitAttack, kHitDecay);
        const float dirt =
            dull.Process(noise.White()) * qe::synth::AttackDecay(t, kHitAttack, kHitNoiseDecay);
        s[i] = tone + static_cast<float>(kHitNoiseMix) * dirt;
    }
    return Finish("ballHit", std::move(s), rate, kHitAttack, kHitFadeOut);
}

ClipPtr MakeFirstStrokePosSound(int rate) {
    if (!RateOk(rate)) return nullptr;
    std::vector<float> s(static_cast<size_t>(qe::synth::Frames(kWhooshSeconds, rate)));
    qe::synth::Noise noise(kWhooshSeed);
    qe::synth::Biquad band;
    qe::synth::OnePoleLowPass soft;
    soft.SetCutoff(kWhooshLowPassHz, rate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(s.size());
        const double hz =
            x < kWhooshPeakAt
                ? kWhooshFromHz + (kWhooshTopHz - kWhooshFromHz) * (x / kWhooshPeakAt)
                : kWhooshTopHz + (kWhooshToHz - kWhooshTopHz) * ((x - kWhooshPeakAt) / (1.0 - kWhooshPeakAt));
        band.SetBandPass(hz, kWhooshQ, rate);
        s[i] = qe::synth::Bump(x, 0.0, kWhooshPeakAt, 1.0) * soft.Process(band.Process(noise.White()));
    }
    return Finish("firstStrokePos", std::move(s), rate, kEdgeFadeSeconds, kEdgeFadeSeconds);
}

const std::vector<SoundLevel>& GameSoundLevels() {
    // The volumes are the ones the game plays each sound at: the sound manager's fixed volumes for the
    // interface and the finish, the ball's own player at full volume.
    static const std::vector<SoundLevel> levels = {
        {"click", 0.55f, kClickHeardDb},    {"collect", 0.7f, kHeardDb},    {"clap", 0.9f, kHeardDb},
        {"whistle", 0.9f, kHeardDb},        {"ballStroke", 1.0f, kHeardDb}, {"ballHit", 1.0f, kHeardDb},
        {"firstStrokePos", 1.0f, kHeardDb},
    };
    return levels;
}

const std::vector<std::string>& GameSoundNames() {
    static const std::vector<std::string> names = {"click",      "collect", "clap",          "whistle",
                                                   "ballStroke", "ballHit", "firstStrokePos"};
    return names;
}

ClipPtr MakeGameSound(const std::string& name, int rate) {
    using Maker = ClipPtr (*)(int);
    static const std::pair<const char*, Maker> makers[] = {
        {"click", &MakeClickSound},
        {"collect", &MakeCollectSound},
        {"clap", &MakeClapSound},
        {"whistle", &MakeWhistleSound},
        {"ballStroke", &MakeBallStrokeSound},
        {"ballHit", &MakeBallHitSound},
        {"firstStrokePos", &MakeFirstStrokePosSound},
    };
    for (const auto& [n, make] : makers) {
        if (name == n) return make(rate);
    }
    return nullptr;
}

ClipPtr GameSound(const std::string& name, int rate) {
    // Each sound is made once, by whoever asks first, outside the lock on the table: a sound already
    // made is handed out at once even while another one is still being made on another thread.
    struct Made {
        std::once_flag once;
        ClipPtr clip;
    };
    static std::mutex guard;
    static std::map<std::pair<std::string, int>, Made> made;  // entries never move or go
    Made* entry = nullptr;
    {
        std::lock_guard lock(guard);
        entry = &made.try_emplace(std::make_pair(name, rate)).first->second;
    }
    std::call_once(entry->once, [&] { entry->clip = MakeGameSound(name, rate); });
    return entry->clip;
}

std::vector<ClipPtr> MakeGameSounds(int rate) {
    std::vector<ClipPtr> clips;
    if (!RateOk(rate)) return clips;
    for (const std::string& name : GameSoundNames())
        clips.push_back(MakeGameSound(name, rate));
    return clips;
}

}  // namespace qarvel
