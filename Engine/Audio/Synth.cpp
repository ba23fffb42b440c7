/*
 * Generates, shapes and measures mono sample buffers. Oscillators, noise and filters carry state
 * from one sample to the next, so they are stepped once per sample in order; the envelopes are
 * pure functions of time. The finishing functions work in place on whole buffers, and their order
 * matters: RemoveDc shifts samples a fade has brought to 0, so it belongs before the fades, while
 * NormalizePeak only scales and keeps those zeros.
 */
#include "Engine/Audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qe::synth {

int Frames(double seconds, int rate) {
    if (!(seconds > 0.0) || rate <= 0) return 0;
    return static_cast<int>(std::lround(seconds * rate));
}

// Amplitude decibels: 20 dB is a gain of 10, and -6 dB about 0.5.
float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

float GainToDb(float gain) {
    if (gain <= 0.0f) return -std::numeric_limits<float>::infinity();
    return 20.0f * std::log10(gain);
}

// A xorshift state of 0 would stay 0 forever, so seed 0 is replaced.
Noise::Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

float Noise::White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // 24 high-quality bits to [-1, 1).
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

float Noise::Uniform(float lo, float hi) {
    return lo + (hi - lo) * (White() * 0.5f + 0.5f);
}

void Oscillator::Step(double hz, int rate) {
    phase_ += hz / rate;
    // Subtracting the floor wraps in both directions: 1.15 becomes 0.15, and -0.15 from a negative
    // frequency becomes 0.85. A small phase also keeps its precision over long sounds.
    phase_ -= std::floor(phase_);
}

float Oscillator::Sine(double hz, int rate) {
    // Read before stepping, so an oscillator at phase 0 starts with a sample of 0.
    const float v = static_cast<float>(std::sin(kTwoPi * phase_));
    Step(hz, rate);
    return v;
}

void OnePoleLowPass::SetCutoff(double hz, int rate) {
    // The share of the remaining distance to the input covered per sample: 1000 Hz at 48000 gives
    // about 0.12. Until this is set, a_ is 1 and the input passes unchanged.
    a_ = static_cast<float>(1.0 - std::exp(-kTwoPi * hz / rate));
}

float OnePoleLowPass::Process(float x) {
    y_ += a_ * (x - y_);
    return y_;
}

// Dividing by a0 here saves Process a division per sample. The sample history is left alone, so a
// sweep continues from the current state.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

namespace {
struct Terms {
    double cosw, alpha;
};
// Keeps the frequency below half the rate (at most 23520 Hz at 48000), since beyond it the sine,
// and with it alpha, would turn negative and the filter would blow up. The floor on q prevents a
// division by zero.
Terms Prepare(double hz, double q, int rate) {
    const double nyquistSafe = std::clamp(hz, 1.0, rate * 0.49);
    const double w = kTwoPi * nyquistSafe / rate;
    return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05))};
}
}  // namespace

void Biquad::SetLowPass(double hz, double q, int rate) {
    const Terms t = Prepare(hz, q, rate);
    Set((1 - t.cosw) / 2, 1 - t.cosw, (1 - t.cosw) / 2, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
}

void Biquad::SetHighPass(double hz, double q, int rate) {
    const Terms t = Prepare(hz, q, rate);
    Set((1 + t.cosw) / 2, -(1 + t.cosw), (1 + t.cosw) / 2, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
}

void Biquad::SetBandPass(double hz, double q, int rate) {
    const Terms t = Prepare(hz, q, rate);
    Set(t.alpha, 0, -t.alpha, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
}

float Biquad::Process(float x) {
    // Kept in double because rounding errors feed back through the past outputs.
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

float ExpDecay(double t, double tau) {
    if (t < 0.0) return 0.0f;
    if (!(tau > 0.0)) return 0.0f;
    return static_cast<float>(std::exp(-t / tau));
}

namespace {
// 0 at x = 0, 1 at x = 1, flat at both ends.
double Rise(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * x);
}
}  // namespace

float AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(Rise(t / attack));
    // Decay time counts from the end of the attack, where both curves are 1, so they join without
    // a step. An attack of 0 or less starts at full level.
    return ExpDecay(t - std::max(attack, 0.0), tau);
}

float Adsr(double t, double attack, double decay, float sustain, double releaseAt, double release) {
    if (t < 0.0) return 0.0f;
    // The level ignoring release. A zero attack or decay makes its test fail, so neither division
    // sees 0.
    auto held = [&](double u) -> double {
        if (u < attack) return Rise(u / attack);
        if (u < attack + decay) return 1.0 + (sustain - 1.0) * Rise((u - attack) / decay);
        return sustain;
    };
    if (t < releaseAt) return static_cast<float>(held(t));
    if (!(release > 0.0) || t >= releaseAt + release) return 0.0f;
    // Releases from the level reached so far, even mid-attack: with attack 0.1 and releaseAt 0.05
    // it falls from 0.5, not from sustain.
    return static_cast<float>(held(releaseAt) * (1.0 - Rise((t - releaseAt) / release)));
}

float Bump(double t, double start, double peak, double end) {
    if (t <= start || t >= end) return 0.0f;
    // Reached only when start < t < peak, so the divisor is positive; the last line likewise needs
    // peak <= t < end.
    if (t < peak) return static_cast<float>(Rise((t - start) / (peak - start)));
    return static_cast<float>(1.0 - Rise((t - peak) / (end - peak)));
}

void FadeIn(std::vector<float>& s, double seconds, int rate) {
    const size_t n = std::min(s.size(), static_cast<size_t>(Frames(seconds, rate)));
    for (size_t i = 0; i < n; ++i)
        s[i] *= static_cast<float>(Rise(static_cast<double>(i) / n));
}

void FadeOut(std::vector<float>& s, double seconds, int rate) {
    const size_t n = std::min(s.size(), static_cast<size_t>(Frames(seconds, rate)));
    for (size_t i = 0; i < n; ++i) {
        // i = 0 is the last sample, which ends at exactly 0.
        s[s.size() - 1 - i] *= static_cast<float>(Rise(static_cast<double>(i) / n));
    }
}

void RemoveDc(std::vector<float>& s) {
    if (s.empty()) return;
    // Summed in double so that a long buffer does not lose small samples to rounding.
    double sum = 0.0;
    for (float v : s)
        sum += v;
    const float mean = static_cast<float>(sum / static_cast<double>(s.size()));
    for (float& v : s)
        v -= mean;
}

float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

float Rms(const std::vector<float>& s) {
    if (s.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

float LoudestWindowRms(const std::vector<float>& s, int rate, double windowSeconds) {
    if (s.empty() || rate <= 0) return 0.0f;
    // A sound shorter than the window is measured over its own length.
    const size_t window = std::min(s.size(), static_cast<size_t>(std::max(1, Frames(windowSeconds, rate))));
    // A running sum of squares over the window as it slides along.
    double sum = 0.0, best = 0.0;
    // With a window of 2 samples, 0, 3, 4, 0 gives sums 0, 9, 25, 16, so the result is sqrt(25 /
    // 2), about 3.54. The partial sums at the start cannot exceed the first full window.
    for (size_t i = 0; i < s.size(); ++i) {
        sum += static_cast<double>(s[i]) * s[i];
        if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
        best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(std::max(best, 0.0) / static_cast<double>(window)));
}

float LargestEdgeStep(const std::vector<float>& s, int rate, double edgeSeconds) {
    const size_t edge = std::min(s.size(), static_cast<size_t>(std::max(0, Frames(edgeSeconds, rate))));
    // The first and last samples count as steps from and to silence.
    float step = s.empty() ? 0.0f : std::fabs(s.front());
    if (!s.empty()) step = std::max(step, std::fabs(s.back()));
    for (size_t i = 1; i < edge; ++i) {
        step = std::max(step, std::fabs(s[i] - s[i - 1]));
        // Mirrors i from the end: i = 1 compares the last two samples. As i stays below the size,
        // j - 1 is never negative.
        const size_t j = s.size() - i;
        step = std::max(step, std::fabs(s[j] - s[j - 1]));
    }
    return step;
}

void NormalizePeak(std::vector<float>& s, float db) {
    const float p = Peak(s);
    // Silence has no peak to scale from and would divide by zero.
    if (p <= 0.0f) return;
    const float k = DbToGain(db) / p;
    for (float& v : s)
        v *= k;
}

}  // namespace qe::synth
