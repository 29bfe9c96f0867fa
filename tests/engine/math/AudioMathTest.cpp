/*
 * Pins down AudioMath's tables and clock, along with the two rounding helpers used on the audio
 * path. A freshly built object should hold the note frequencies, the wave level sizes and offsets,
 * and a smoothing base derived from the sample rate; setSampleRate may change only the rate and
 * that base. The clock tests feed readPlayHead from a FakePlayHead, then call advanceClock. They
 * check which host values are taken as given, which are mended to 0 or to the last valid tempo,
 * and that a stopped host leaves the clock advancing on its own. ExactRounding and NearestRounding
 * are compared with the standard library bit for bit, under every rounding mode.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/math/AudioMath.h"
#include "engine/math/ExactRounding.h"
#include "engine/math/NearestRounding.h"
#include "engine/dsp/TolvaneModulation.h"

using zb::AudioMath;

namespace
{

// A play head that answers with whatever position holds; set fills every field the clock reads,
// and tests can assign an empty Optional or a default PositionInfo to model a host that gives
// nothing.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return position; }

    void set (bool playing, double bpm, double ppq, double seconds)
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setTimeInSeconds (seconds);
        position = info;
    }

    juce::Optional<PositionInfo> position;
};

// Fed in as host positions, tempos and rounding inputs to exercise the non-finite branches.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

TEST (AudioMath, NoteFrequenciesPutNote69AtExactly440)
{
    AudioMath math;
    // Note 69 must be exactly 440, and 57, twelve notes lower, exactly 220; being merely close is
    // not enough.
    EXPECT_EQ (math.noteHz[69], 440.0f);
    EXPECT_NEAR (math.noteHz[0], 8.1758f, 0.0001f);
    EXPECT_NEAR (math.noteHz[127], 12543.85f, 0.01f);
    EXPECT_EQ (math.noteHz[57], 220.0f);
}

TEST (AudioMath, LevelTablesFillTheWavePortsExactly)
{
    AudioMath math;
    // Each level is half the one before it, from 8192 down to 4, giving twelve sizes.
    const int sizes[] = { 8192, 4096, 2048, 1024, 512, 256, 128, 64, 32, 16, 8, 4 };
    int offset = 0;

    // Each offset is the running sum of the sizes before it, and every table figure is 32 times
    // the matching level figure.
    for (int k = 0; k < AudioMath::numLevels; ++k)
    {
        EXPECT_EQ (math.levelSize[k], sizes[k]);
        EXPECT_EQ (math.levelOffset[k], offset);
        EXPECT_EQ (math.levelTableSize[k], 32 * sizes[k]);
        EXPECT_EQ (math.levelTableOffset[k], 32 * offset);
        offset += sizes[k];
    }

    // Worked ends: 8192 + ... + 8 = 16376, so the last level starts there and ends at 16380; times
    // 32, those are 524032 and 524160.
    EXPECT_EQ (math.levelOffset[11], 16376);
    EXPECT_EQ (math.levelTableOffset[11], 524032);
    EXPECT_EQ (math.levelOffset[11] + math.levelSize[11], 16380);
    EXPECT_EQ (math.levelTableOffset[11] + math.levelTableSize[11], 524160);
}

TEST (AudioMath, TheSampleRateSetsTheSmootherBaseAndNothingElse)
{
    AudioMath math;
    EXPECT_EQ (math.sampleRate, 44100.0);
    EXPECT_EQ (math.sampleRateF, 44100.0f);
    // The base is a fixed numerator divided by the sample rate; at 44100 it comes to about
    // 0.0035619.
    EXPECT_EQ (math.smoothBase, 157.07963267948966 / 44100.0);
    EXPECT_NEAR (math.smoothBase, 0.0035619, 1.0e-7);

    // Only sampleRate, sampleRateF and smoothBase follow the new rate, and the note table and
    // level offsets are checked to be unchanged.
    math.setSampleRate (48000.0);
    EXPECT_EQ (math.sampleRate, 48000.0);
    EXPECT_EQ (math.sampleRateF, 48000.0f);
    EXPECT_EQ (math.smoothBase, 157.07963267948966 / 48000.0);
    EXPECT_EQ (math.noteHz[69], 440.0f);
    EXPECT_EQ (math.levelTableOffset[11], 524032);
}

TEST (AudioMath, TheProcessWideConstants)
{
    // sqrtTwo must equal the double square root rounded to float.
    EXPECT_EQ (zb::sqrtTwo, (float) std::sqrt (2.0));
    EXPECT_NEAR (zb::invLnTwo, 1.442695f, 1.0e-6f);
    EXPECT_NEAR (zb::smoothExponent, 5.891751, 1.0e-6);
}

TEST (AudioMath, TheFixedRateIsTwoToThe18SpeedTimes0Point02InSinglePrecision)
{
    // Where 18 speed is a whole number the power is exact, so the rate is
    // 0.02f scaled by a power of two: exact in any precision.
    const struct { float speed; float hz; } exact[] = {
        { 0.0f, 0.02f }, { 0.5f, 0.02f * 512.0f }, { 1.0f, 0.02f * 262144.0f }, { 1.0f / 18.0f, 0.04f },
    };

    // Traced: 0.5 × 18 = 9 gives 2^9 = 512, and 1/18 gives 2^1 = 2, so the rate is 0.04.
    for (const auto& c : exact)
        EXPECT_EQ (AudioMath::fixedRateHz (c.speed), c.hz) << c.speed;

    // At full speed the rate is 0.02 × 262144 = 5242.88.
    EXPECT_NEAR (AudioMath::fixedRateHz (1.0f), 5242.88f, 0.001f);

    // Elsewhere the float power decides the last bit: the stored programs'
    // rates were made with exactly this expression.
    for (int i = 0; i <= 1000; ++i)
    {
        const float speed = (float) i / 1000.0f;
        // ASSERT stops at the first mismatching step instead of reporting up to 1001 failures.
        ASSERT_EQ (AudioMath::fixedRateHz (speed), std::pow (2.0f, 18.0f * speed) * 0.02f) << speed;
    }
}

TEST (AudioMath, WithoutAPlayHeadOrAPositionTheTempoIs120AndThePositionsStay)
{
    AudioMath math;
    FakePlayHead host;
    host.set (true, 90.0, 4.0, 2.0);
    // A playing host at 90 bpm, ppq 4 and 2 seconds sets the clock first, so the later checks show
    // what survives when the host gives nothing.
    math.readPlayHead (&host);
    EXPECT_EQ (math.getBpm(), 90.0);

    // A null play head puts the tempo back to 120 but keeps ppq 4 and 2 seconds from the last
    // read.
    math.readPlayHead (nullptr);
    EXPECT_EQ (math.getBpm(), 120.0);
    EXPECT_EQ (math.getPpq(), 4.0);
    EXPECT_EQ (math.getSeconds(), 2.0);

    // An empty Optional models a host that returns no position at all.
    host.position = {};
    math.readPlayHead (&host);
    EXPECT_EQ (math.getBpm(), 120.0);
    EXPECT_EQ (math.getPpq(), 4.0);

    // A position without a tempo reads as the default record did.
    host.position = juce::AudioPlayHead::PositionInfo();
    math.readPlayHead (&host);
    EXPECT_EQ (math.getBpm(), 120.0);
}

TEST (AudioMath, AStoppedHostLeavesTheClockRunningOnItsOwnSteps)
{
    AudioMath math;
    FakePlayHead host;
    host.set (true, 120.0, 16.0, 8.0);
    math.readPlayHead (&host);

    // A stopped host's read does not pull the clock back to the host's position; the clock keeps
    // its own.
    host.set (false, 120.0, 16.0, 8.0);
    math.readPlayHead (&host);
    // Each call advances by its sample count at the current tempo: 512 × 120 / (44100 × 60) ≈
    // 0.02322 beats, so two calls give about 0.04644.
    math.advanceClock (512);
    math.advanceClock (512);

    // 16 + 2 × 512 × 120 / (44,100 × 60), two sub-block steps.
    const double expected = 16.0 + 512.0 * 120.0 / (44100.0 * 60.0) + 512.0 * 120.0 / (44100.0 * 60.0);
    EXPECT_DOUBLE_EQ (math.getPpq(), expected);
    EXPECT_NEAR (math.getPpq(), 16.04644, 1.0e-5);
    // Seconds advance by samples over the rate: 1024 / 44100 ≈ 0.02322 s.
    EXPECT_DOUBLE_EQ (math.getSeconds(), 8.0 + 1024.0 / 44100.0);

    math.readPlayHead (&host);
    EXPECT_DOUBLE_EQ (math.getPpq(), expected) << "the next block's read does not reset it";

    // A negative count steps back by the same amount, returning ppq to 16 within rounding.
    math.advanceClock (-1024);
    EXPECT_NEAR (math.getPpq(), 16.0, 1.0e-12);
}

TEST (AudioMath, HostPositionsAndTemposAreTakenOrMendedCaseByCase)
{
    struct Case
    {
        const char* what;
        double bpm, ppq, seconds;
        double expectedBpm, expectedPpq, expectedSeconds;
    };

    // Each case starts from a first read at 100 bpm, so in the NaN and infinite tempo rows the
    // tempo stays at 100 while ppq and seconds still follow the host.
    const Case cases[] = {
        { "a playing host is followed",       140.0, 32.5, 10.0,       140.0, 32.5, 10.0 },
        { "negative positions read as 0",     140.0, -1.5, -0.5,       140.0, 0.0, 0.0 },
        { "non-finite positions read as 0",   140.0, notANumber, infinity,    140.0, 0.0, 0.0 },
        { "a tempo of 0 is kept as given",    0.0, 1.0, 1.0,           0.0, 1.0, 1.0 },
        { "a negative tempo is kept as given", -5.0, 1.0, 1.0,         -5.0, 1.0, 1.0 },
        { "a NaN tempo keeps the last valid", notANumber, 2.0, 1.0,           100.0, 2.0, 1.0 },
        { "an infinite tempo keeps the last", infinity, 2.0, 1.0,      100.0, 2.0, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        AudioMath math;
        FakePlayHead host;
        // Primes a valid tempo so that a rejected tempo has something to fall back to.
        host.set (true, 100.0, 0.0, 0.0);
        math.readPlayHead (&host);

        host.set (true, c.bpm, c.ppq, c.seconds);
        math.readPlayHead (&host);

        EXPECT_EQ (math.getBpm(), c.expectedBpm);
        EXPECT_EQ (math.getPpq(), c.expectedPpq);
        EXPECT_EQ (math.getSeconds(), c.expectedSeconds);
    }
}

TEST (ExactRounding, TruncAndFloorEqualTheLibraryToTheBit)
{
    // Covers signed zeros, halves, tiny and denormal values, values around 2^52 where doubles stop
    // carrying fractions, values past the signed 64-bit range, infinities and NaN.
    const double cases[] = {
        0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 2.75, -2.75, 0.999999999999, -0.999999999999,
        1.0e-300, -1.0e-300, 4503599627370495.5, -4503599627370495.5, 4503599627370496.0,
        9.3e18, -9.3e18, 1.0e300, -1.0e300, std::numeric_limits<double>::denorm_min(),
        infinity, -infinity, notANumber, 123456.789, -123456.789,
    };

    // Raw bits are compared, so 0.0 and -0.0 are told apart and a NaN can match a NaN.
    const auto bitsOf = [] (double x) { std::uint64_t b; std::memcpy (&b, &x, sizeof (b)); return b; };

    // The AVX variants are checked only on a machine that reports the avx kernel as available.
    const bool hasAvx = zb::TolvaneModulation::isAvailable (zb::TolvaneModulation::Kernel::avx);

    for (double x : cases)
    {
        EXPECT_EQ (bitsOf (zb::ExactRounding::trunc (x)), bitsOf (std::trunc (x))) << x;
        EXPECT_EQ (bitsOf (zb::ExactRounding::floor (x)), bitsOf (std::floor (x))) << x;

        // Only ever asked about finite values; a NaN's payload is not compared.
        if (hasAvx && ! std::isnan (x))
        {
            EXPECT_EQ (bitsOf (zb::ExactRounding::truncOnAvx (x)), bitsOf (std::trunc (x))) << x;
            EXPECT_EQ (bitsOf (zb::ExactRounding::floorOnAvx (x)), bitsOf (std::floor (x))) << x;
        }
    }
}

// The oscillator's table position: the nearest whole number, halves to the
// even one, under every rounding mode a host may leave on its audio thread
// (the conversion it goes through truncates under "toward zero", and rounds
// 2.7 down under "downward"), and the host's mode is back afterwards.
TEST (NearestRounding, HalvesGoToTheEvenNeighbourUnderEveryRoundingModeAndTheHostsModeComesBack)
{
    // Exact halves go to the even neighbour (2.5 gives 2, 3.5 gives 4); the values one bit either
    // side of a half check that only exact halves count as ties.
    const struct { double x; long long nearest; } cases[] = {
        { 0.0, 0 }, { -0.0, 0 }, { 0.5, 0 }, { 1.5, 2 }, { 2.5, 2 }, { 3.5, 4 },
        { -0.5, 0 }, { -1.5, -2 }, { -2.5, -2 }, { 2.7, 3 }, { -2.7, -3 }, { 2.2, 2 }, { -2.2, -2 },
        { 0.49999999999999994, 0 }, { 0.5000000000000001, 1 }, { 2.4999999999999996, 2 },
        { 2.5000000000000004, 3 }, { -2.5000000000000004, -3 }, { 1.4999999999999998, 1 },
        { 262143.5, 262144 }, { 262144.5, 262144 }, { 8589934591.5, 8589934592 },
        { 4503599627370495.5, 4503599627370496 }, { -4503599627370495.5, -4503599627370496 },
        { 4503599627370497.0, 4503599627370497 }, { 9.2e18, 9200000000000000000LL },
        { 1.0e-300, 0 }, { -1.0e-300, 0 }, { std::numeric_limits<double>::denorm_min(), 0 },
        // Beyond the 64-bit range: the caller masks it.
        { notANumber, LLONG_MIN }, { infinity, LLONG_MIN }, { -infinity, LLONG_MIN }, { 1.0e300, LLONG_MIN },
    };

    // twoPointSeven is what the bare conversion of 2.7 gives under each mode: 3, 2, 3, 2.
    const struct { int mode; unsigned int bits; const char* name; long long twoPointSeven; } modes[] = {
        { FE_TONEAREST, _MM_ROUND_NEAREST, "to nearest", 3 }, { FE_TOWARDZERO, _MM_ROUND_TOWARD_ZERO, "toward zero", 2 },
        { FE_UPWARD, _MM_ROUND_UP, "upward", 3 }, { FE_DOWNWARD, _MM_ROUND_DOWN, "downward", 2 },
    };

    // Saved so the mode found at the start can be put back after the loop changes it.
    const int hostMode = std::fegetround();

    for (const auto& m : modes)
    {
        SCOPED_TRACE (m.name);
        // fesetround returns 0 on success; on failure the whole case would run under the wrong
        // mode.
        ASSERT_EQ (std::fesetround (m.mode), 0);

        // The mode is in force: the bare conversion follows it.
        volatile double twoPointSeven = 2.7;
        // The volatile operand keeps the conversion from being folded at build time under the
        // default mode, so it really runs under the mode just set.
        EXPECT_EQ (_mm_cvtsd_si64 (_mm_set_sd (twoPointSeven)), m.twoPointSeven);

        for (const auto& c : cases)
        {
            const zb::NearestRounding nearest;
            volatile double x = c.x;
            EXPECT_EQ (nearest.roundToNearest (x), c.nearest) << c.x;
        }

        // After all the cases, the SSE control word must still hold the mode set for this pass, so
        // roundToNearest has to restore whatever it changes.
        EXPECT_EQ (_mm_getcsr() & _MM_ROUND_MASK, m.bits);
    }

    // Restores the starting mode so later tests run under it.
    std::fesetround (hostMode);
}
