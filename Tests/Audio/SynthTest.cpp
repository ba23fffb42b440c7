/*
 * Compares the synthesis helpers with values worked out from their definitions: filter gains in
 * decibels, envelope heights at chosen times, fades, loudness and noise. Signals are built in
 * memory and measured with the same Peak, Rms and GainToDb helpers that other sound tests rely on,
 * so nothing here needs a file or a device. ToneThrough and SineBurst prepare the signals, and
 * each test then holds one group of helpers to its table or limits. Oscillators, filters and noise
 * sources carry state from sample to sample, so a fresh one is made for each measurement.
 */
#include "Engine/Audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qe::synth {
namespace {

// At this rate one millisecond is 48 samples and a 1000 Hz cycle is 48 samples too, which the fade
// and edge tests count on.
constexpr int kRate = 48000;

// Runs 9600 samples through the filter and measures only the last 4800, so the filter's start-up
// swing doesn't colour the gain. Pass a fresh filter, since Process changes its state.
float ToneThrough(Biquad& filter, double hz) {
    Oscillator osc;
    std::vector<float> settled;
    for (int i = 0; i < kRate / 5; ++i) {
        const float y = filter.Process(osc.Sine(hz, kRate));
        if (i >= kRate / 10) settled.push_back(y);
    }
    // Gain against the unit sine's own RMS; sampled peaks of a high tone would miss its crest.
    return GainToDb(Rms(settled) * std::sqrt(2.0f));
}

TEST(Synth, FiltersPassAndStopWhereTheySay) {
    struct Case {
        const char* kind;
        double cutoff, tone;
        float lowDb, highDb;
    } cases[] = {
        {"low", 500, 100, -0.5f, 0.5f}, {"low", 500, 8000, -100, -40},     {"high", 500, 8000, -0.5f, 0.5f},
        {"high", 500, 50, -100, -35},   {"band", 1000, 1000, -0.3f, 0.3f}, {"band", 1000, 8000, -100, -15},
    };
    // Second-order slopes fall about 12 dB per octave, which sets the stop limits: 8000 Hz is four
    // octaves above 500 Hz, so about -48 dB against a limit of -40.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.cutoff << " with " << c.tone << " Hz");
        Biquad f;
        // The std::string makes this compare text; two char pointers would compare addresses.
        if (c.kind == std::string("low")) f.SetLowPass(c.cutoff, 0.707, kRate);
        if (c.kind == std::string("high")) f.SetHighPass(c.cutoff, 0.707, kRate);
        if (c.kind == std::string("band")) f.SetBandPass(c.cutoff, 2.0, kRate);
        const float db = ToneThrough(f, c.tone);
        EXPECT_GE(db, c.lowDb);
        EXPECT_LE(db, c.highDb);
    }
}

// Release example: the note ends at 1.0 and fades over 0.2, so at 1.1 half of the 0.5 sustain is
// left, 0.25. The cut-short case has a release of zero length, where a plain division by it would
// fail.
TEST(Synth, EnvelopesHitTheirMarks) {
    struct Case {
        const char* what;
        float value, expected;
    } cases[] = {
        {"decay before start", ExpDecay(-0.1, 0.1), 0.0f},
        {"decay at one tau", ExpDecay(0.1, 0.1), std::exp(-1.0f)},
        {"attack start", AttackDecay(0.0, 0.01, 0.1), 0.0f},
        {"attack middle", AttackDecay(0.005, 0.01, 0.1), 0.5f},
        {"attack top", AttackDecay(0.01, 0.01, 0.1), 1.0f},
        {"after attack", AttackDecay(0.11, 0.01, 0.1), std::exp(-1.0f)},
        {"adsr peak", Adsr(0.01, 0.01, 0.1, 0.5f, 1.0, 0.2), 1.0f},
        {"adsr sustain", Adsr(0.5, 0.01, 0.1, 0.5f, 1.0, 0.2), 0.5f},
        {"adsr mid release", Adsr(1.1, 0.01, 0.1, 0.5f, 1.0, 0.2), 0.25f},
        {"adsr done", Adsr(1.2, 0.01, 0.1, 0.5f, 1.0, 0.2), 0.0f},
        {"adsr cut short", Adsr(0.005, 0.01, 0.1, 0.5f, 0.005, 0.0), 0.0f},
        {"bump peak", Bump(0.3, 0.0, 0.3, 1.0), 1.0f},
        {"bump edge", Bump(1.0, 0.0, 0.3, 1.0), 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-5) << c.what;
}

TEST(Synth, FinishingFadesBothEndsAndSetsThePeak) {
    std::vector<float> s(1000, 0.3f);
    // The largest magnitude is negative, so the peak must be taken from absolute values and
    // scaling must keep the sign.
    s[500] = -0.6f;
    FadeIn(s, 0.001, kRate);
    FadeOut(s, 0.001, kRate);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_LT(s[10], s[40]);
    EXPECT_FLOAT_EQ(s[200], 0.3f) << "the middle is untouched";
    NormalizePeak(s, -6.0f);
    EXPECT_NEAR(GainToDb(Peak(s)), -6.0f, 1e-4);
    EXPECT_LT(s[500], 0.0f);

    // A silent buffer has no peak to scale by; dividing by it would fill the buffer with NaN,
    // which fails the comparison with 0.
    std::vector<float> silence(100, 0.0f);
    NormalizePeak(silence, -3.0f);
    for (float v : silence)
        EXPECT_EQ(v, 0.0f);
    std::vector<float> tiny(3, 0.5f);
    FadeIn(tiny, 1.0, kRate);  // longer than the buffer: fades what there is
    EXPECT_EQ(tiny[0], 0.0f);
    std::vector<float> offset(64, 0.25f);
    RemoveDc(offset);
    for (float v : offset)
        EXPECT_NEAR(v, 0.0f, 1e-7);
}

// A unit sine of `seconds`, with `before` and `after` seconds of silence around it.
std::vector<float> SineBurst(double before, double seconds, double after) {
    std::vector<float> s(static_cast<size_t>(Frames(before, kRate)), 0.0f);
    Oscillator osc;
    for (int i = 0; i < Frames(seconds, kRate); ++i)
        s.push_back(osc.Sine(1000, kRate));
    s.resize(s.size() + static_cast<size_t>(Frames(after, kRate)), 0.0f);
    return s;
}

TEST(Synth, LoudnessIsTheRmsOfTheLoudestWindow) {
    struct Case {
        const char* what;
        std::vector<float> s;
        float rms;
    };
    // The RMS of a unit sine, about 0.707. A tone filling a quarter of the window has a quarter of
    // the mean power, hence half the RMS, about 0.354.
    const float sine = std::sqrt(0.5f);
    const Case cases[] = {
        {"a held tone", SineBurst(0, 1, 0), sine},
        // A tenth of a second inside a longer sound fills a quarter of the 400 ms window.
        {"a short tone in silence", SineBurst(0.5, 0.1, 0.5), sine * 0.5f},
        {"a short tone at the very end", SineBurst(0.9, 0.1, 0), sine * 0.5f},
        // A sound shorter than the window is measured over its own length.
        {"a sound shorter than the window", SineBurst(0, 0.1, 0), sine},
        {"silence", std::vector<float>(kRate, 0.0f), 0.0f},
        {"nothing", {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(LoudestWindowRms(c.s, kRate, 0.4), c.rms, 2e-3f);
    }
}

TEST(Synth, EdgeStepSeesAJumpAtEitherEndOnly) {
    std::vector<float> s = SineBurst(0, 0.1, 0);
    FadeIn(s, 0.004, kRate);
    FadeOut(s, 0.004, kRate);
    EXPECT_LT(LargestEdgeStep(s, kRate, 0.0005), 0.01f);
    std::vector<float> cutOff = SineBurst(0, 0.1, 0);
    FadeIn(cutOff, 0.002, kRate);
    // Seven of the 48 samples in a cycle are dropped, so the last sample is well away from zero.
    cutOff.resize(cutOff.size() - 7);  // stops mid-wave
    EXPECT_GT(LargestEdgeStep(cutOff, kRate, 0.0005), 0.05f);
    std::vector<float> jump(100, 0.0f);
    // The edges are 0.0005 s, or 24 samples, at each end of 100, so index 50 lies in neither.
    jump[50] = 1.0f;  // in the middle: not an edge
    EXPECT_EQ(LargestEdgeStep(jump, kRate, 0.0005), 0.0f);
    jump.front() = 0.4f;  // starts away from silence
    EXPECT_FLOAT_EQ(LargestEdgeStep(jump, kRate, 0.0005), 0.4f);
    EXPECT_EQ(LargestEdgeStep({}, kRate, 0.0005), 0.0f);
}

TEST(Synth, NoiseIsRepeatableBoundedAndCentred) {
    Noise a(42), b(42), c(43);
    double sum = 0;
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        const float x = a.White();
        // The two equal seeds must be drawn in lockstep, one value each per pass, or the sequences
        // stop lining up.
        ASSERT_EQ(x, b.White());
        differs |= x != c.White();
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_LT(std::fabs(sum / 100000), 0.01);
    Noise zero(0);
    EXPECT_NE(zero.White(), zero.White()) << "seed 0 must not stick at zero";
}

}  // namespace
}  // namespace qe::synth
