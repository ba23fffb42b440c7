#include "Assets/Sounds/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "Engine/Audio/Synth.h"

namespace qarvel {
namespace {

// ---- Shared finish -----------------------------------------------------------------------------
constexpr float kPeakDb = -3.0f;             // every sound peaks here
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

// ---- "clap": a small crowd applauding ----------------------------------------------------------
constexpr double kClapSeconds = 1.5;
constexpr int kClapPeople = 24;
constexpr double kClapRateMinHz = 3.6;  // claps per second of one person
constexpr double kClapRateMaxHz = 5.2;
constexpr double kClapStartSpread = 0.20;  // people join within this time
constexpr double kClapJitter = 0.25;       // each clap comes this fraction early or late
constexpr double kClapStopMin = 0.85;      // and drop out between these times
constexpr double kClapStopMax = 1.40;
constexpr double kClapBurstSeconds = 0.045;
constexpr double kClapBurstDecay = 0.0075;
constexpr double kClapBandMinHz = 900.0;  // each person's hands ring a little differently
constexpr double kClapBandMaxHz = 2300.0;
constexpr double kClapBandQ = 1.3;
constexpr double kClapLowCutHz = 280.0;
constexpr double kClapHighCutHz = 7000.0;
constexpr double kClapBedLevel = 0.06;  // the soft wash of the crowd between single claps
constexpr double kClapBedHz = 1500.0;
constexpr double kClapSwellIn = 0.08;
constexpr double kClapFadeOut = 0.25;
constexpr unsigned kClapSeed = 0xC1A9u;

// ---- "whistle": up, then up and down again -------------------------------------------------------
constexpr double kWhistleSeconds = 0.80;
struct WhistlePhrase {
    double start, end;  // seconds
    double fromHz, peakHz, toHz;
    double peakAt;  // fraction of the phrase where the pitch tops out
};
constexpr WhistlePhrase kWhistlePhrases[] = {
    {0.00, 0.30, 1150.0, 1900.0, 1900.0, 1.0},
    {0.36, 0.80, 1350.0, 2350.0, 1750.0, 0.55},
};
constexpr double kWhistleAttack = 0.018;
constexpr double kWhistleRelease = 0.045;
constexpr double kWhistleVibratoHz = 7.0;
constexpr double kWhistleVibratoDepth = 0.012;  // fraction of the pitch
constexpr double kWhistleOvertone = 0.06;       // second harmonic level
constexpr double kWhistleBreath = 0.05;         // breath noise level around the tone
constexpr double kWhistleBreathQ = 6.0;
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
    qe::synth::NormalizePeak(s, kPeakDb);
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
    const int burst = qe::synth::Frames(kClapBurstSeconds, rate);
    for (int person = 0; person < kClapPeople; ++person) {
        const double period =
            1.0 / dice.Uniform(static_cast<float>(kClapRateMinHz), static_cast<float>(kClapRateMaxHz));
        const double stop = dice.Uniform(static_cast<float>(kClapStopMin), static_cast<float>(kClapStopMax));
        const double band =
            dice.Uniform(static_cast<float>(kClapBandMinHz), static_cast<float>(kClapBandMaxHz));
        for (double at = dice.Uniform(0.0f, static_cast<float>(kClapStartSpread)); at < stop;
             at += period * dice.Uniform(static_cast<float>(1.0 - kClapJitter),
                                         static_cast<float>(1.0 + kClapJitter))) {
            qe::synth::Biquad ring;
            ring.SetBandPass(band * dice.Uniform(0.9f, 1.1f), kClapBandQ, rate);
            const float level = dice.Uniform(0.55f, 1.0f);
            const int first = qe::synth::Frames(at, rate);
            for (int k = 0; k < burst && first + k < static_cast<int>(s.size()); ++k) {
                const float env = qe::synth::AttackDecay(Time(k, rate), 0.0005, kClapBurstDecay);
                s[static_cast<size_t>(first + k)] += level * ring.Process(dice.White() * env);
            }
        }
    }
    qe::synth::Biquad bedBand;
    bedBand.SetBandPass(kClapBedHz, 0.7, rate);
    for (size_t i = 0; i < s.size(); ++i) {
        const float crowd = qe::synth::Adsr(Time(static_cast<int>(i), rate), kClapStartSpread, 0.0, 1.0f,
                                            kClapStopMin, kClapStopMax - kClapStopMin);
        s[i] += static_cast<float>(kClapBedLevel) * crowd * bedBand.Process(dice.White());
    }
    qe::synth::Biquad lowCut;
    lowCut.SetHighPass(kClapLowCutHz, 0.707, rate);
    qe::synth::Biquad highCut;
    highCut.SetLowPass(kClapHighCutHz, 0.707, rate);
    for (float& v : s)
        v = highCut.Process(lowCut.Process(v));
    return Finish("clap", std::move(s), rate, kClapSwellIn, kClapFadeOut);
}

ClipPtr MakeWhistleSound(int rate) {
    if (!RateOk(rate)) return nullptr;
    std::vector<float> s(static_cast<size_t>(qe::synth::Frames(kWhistleSeconds, rate)));
    qe::synth::Oscillator tone;
    qe::synth::Oscillator vibrato;
    qe::synth::Noise breath(kWhistleSeed);
    qe::synth::Biquad breathBand;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Time(static_cast<int>(i), rate);
        const WhistlePhrase* phrase = nullptr;
        for (const WhistlePhrase& p : kWhistlePhrases) {
            if (t >= p.start && t < p.end) phrase = &p;
        }
        const float wobble = vibrato.Sine(kWhistleVibratoHz, rate);
        if (!phrase) continue;
        const double length = phrase->end - phrase->start;
        const double x = (t - phrase->start) / length;
        double hz;
        if (x < phrase->peakAt) {
            const double u = x / phrase->peakAt;
            hz = phrase->fromHz + (phrase->peakHz - phrase->fromHz) * (1.0 - (1.0 - u) * (1.0 - u));
        } else {
            const double u = (x - phrase->peakAt) / std::max(1.0 - phrase->peakAt, 1e-9);
            hz = phrase->peakHz + (phrase->toHz - phrase->peakHz) * u * u;
        }
        hz *= 1.0 + kWhistleVibratoDepth * wobble;
        const float env = qe::synth::Adsr(t - phrase->start, kWhistleAttack, 0.05, 0.85f,
                                          length - kWhistleRelease, kWhistleRelease);
        const double phase = tone.Phase();
        const float pure = tone.Sine(hz, rate);
        const float overtone = static_cast<float>(std::sin(2.0 * qe::synth::kTwoPi * phase));
        breathBand.SetBandPass(hz, kWhistleBreathQ, rate);
        const float air = breathBand.Process(breath.White());
        s[i] = env * (pure + static_cast<float>(kWhistleOvertone) * overtone +
                      static_cast<float>(kWhistleBreath) * air);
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

std::vector<ClipPtr> MakeGameSounds(int rate) {
    std::vector<ClipPtr> clips;
    if (!RateOk(rate)) return clips;
    for (const std::string& name : GameSoundNames())
        clips.push_back(MakeGameSound(name, rate));
    return clips;
}

}  // namespace qarvel
