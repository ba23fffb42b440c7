#pragma once
// Small building blocks for making sounds in code: oscillators, seeded noise, envelopes, filters and
// buffer finishing (fades, DC removal, peak normalising). Everything is deterministic, so a sound made
// from them is the same on every run and every machine.
#include <cstdint>
#include <vector>

namespace qe::synth {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Frames in `seconds` at `rate`, rounded; never negative.
int Frames(double seconds, int rate);
float DbToGain(float db);
float GainToDb(float gain);  // -inf for silence

// White noise from a small xorshift generator.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1);
    float White();                      // uniform in [-1, 1)
    float Uniform(float lo, float hi);  // uniform in [lo, hi)

private:
    std::uint32_t state_;
};

// A phase accumulator; the frequency may change every sample (glides, vibrato) without clicks.
class Oscillator {
public:
    explicit Oscillator(double phase = 0) : phase_(phase) {}
    float Sine(double hz, int rate);
    double Phase() const { return phase_; }  // in turns, [0, 1)

private:
    void Step(double hz, int rate);
    double phase_;
};

class OnePoleLowPass {
public:
    void SetCutoff(double hz, int rate);
    float Process(float x);

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

// Second-order filter (RBJ cookbook forms). Coefficients may be reset every sample for sweeps.
class Biquad {
public:
    void SetLowPass(double hz, double q, int rate);
    void SetHighPass(double hz, double q, int rate);
    void SetBandPass(double hz, double q, int rate);  // 0 dB at the centre
    float Process(float x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Envelopes as functions of time in seconds; all are 0 before t = 0.
float ExpDecay(double t, double tau);
// A smooth (raised-cosine) rise over `attack`, then exponential decay with time constant `tau`.
float AttackDecay(double t, double attack, double tau);
// Attack, decay to `sustain`, hold until `releaseAt`, then release to 0 over `release`.
float Adsr(double t, double attack, double decay, float sustain, double releaseAt, double release);
// A smooth bump: 0 at `start`, 1 at `peak`, 0 again at `end` (raised-cosine flanks).
float Bump(double t, double start, double peak, double end);

// Buffer finishing.
void FadeIn(std::vector<float>& s, double seconds, int rate);   // raised cosine from exactly 0
void FadeOut(std::vector<float>& s, double seconds, int rate);  // raised cosine to exactly 0
void RemoveDc(std::vector<float>& s);
float Peak(const std::vector<float>& s);
float Rms(const std::vector<float>& s);
// Short-term loudness: the RMS of the loudest `windowSeconds` of the sound, or of the whole sound when
// it is shorter. 0 for silence.
float LoudestWindowRms(const std::vector<float>& s, int rate, double windowSeconds = 0.4);
// The largest difference between two neighbouring samples within the first and the last
// `edgeSeconds`: what would click when the sound starts or stops.
float LargestEdgeStep(const std::vector<float>& s, int rate, double edgeSeconds);
// Scales so that the highest absolute sample sits at `db` dBFS; silence stays silent.
void NormalizePeak(std::vector<float>& s, float db);

}  // namespace qe::synth
