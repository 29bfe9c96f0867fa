/*
 * Checks the pan stage, which scales each left and right sample in place by gains taken from the
 * oscillator's value and the "Mix" port. The fixture copies the input port into the output buffers
 * and pans them there, and gains() writes the law out in single precision as the reference. The
 * tests check fixed values within a tolerance, check the reference exactly over random data and
 * several lengths, compare a Piece's eight-, four- and one-lane paths bit for bit, and check the
 * power sum at full mix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/dsp/TolvaneModulation.h"
#include "engine/math/AudioMath.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/AudioNode.h"

using namespace zb;

namespace
{

class PanTest : public ::testing::Test
{
protected:
    // Marks the mix port as not written, so the stage takes one value for the whole piece instead
    // of reading it sample by sample.
    void setMixConstant (float mix)
    {
        ports.mix.smoothed.setFirst (mix);
        ports.mix.smoothed.setWritten (false);
    }

    void fillInput (float left, float right)
    {
        std::fill_n (ports.audioIn.channelData[0], 512, left);
        std::fill_n (ports.audioIn.channelData[1], 512, right);
    }

    // The input ports' samples panned into the output ports, in place there
    // as the tone pans the host's buffer.
    void applyPan (int numSamples)
    {
        // All 512 samples are copied whatever numSamples is, so samples past the panned length
        // still hold the input.
        for (int channel = 0; channel < 2; ++channel)
            std::copy_n (ports.audioIn.channelData[channel], 512, ports.audioOut.channelData[channel]);

        pan.applyPan (ports.audioOut.channelData[0], ports.audioOut.channelData[1], numSamples);
    }

    // The pan law written out sample by sample in single precision.
    static void gains (float lfo, float mix, float& left, float& right)
    {
        // Worked example: lfo 0.3 and mix 1 give x 0.65, so left is sqrt(0.65) times sqrtTwo,
        // 1.14018, and right is sqrt(0.35) times sqrtTwo, 0.83666. Mix 0.5 halves each gain's
        // distance from 1, giving 1.07009 and 0.91833.
        const float x = std::clamp (0.5f * lfo + 0.5f, 0.0f, 1.0f);
        left = (std::sqrt (x) * sqrtTwo - 1.0f) * mix + 1.0f;
        right = (std::sqrt (1.0f - x) * sqrtTwo - 1.0f) * mix + 1.0f;
    }

    AudioNode root;
    AllPorts& ports = *root.ports;
    // The stage reads the oscillator's values from lfoOut and its mix from the smoothed mix port
    // of the same root.
    TolvaneModulation pan { &root, ports.lfoOut, ports.mix.smoothed };
    const float* outL = ports.audioOut.channelData[0];
    const float* outR = ports.audioOut.channelData[1];
};

} // namespace

TEST_F (PanTest, GainsFollowTheEqualPowerLawScaledByMixAndClampTheOscillator)
{
    // An oscillator value of 1 maps to x 1, so left is sqrtTwo and right is 0. The values 1.5 and
    // -3 land on the same gains as 1 and -1 because x is clamped to [0, 1].
    const struct { float lfo, mix, left, right; } cases[] = {
        { 0.3f, 1.0f, 1.14018f, 0.83666f },
        { 0.3f, 0.5f, 1.07009f, 0.91833f },
        { 1.0f, 1.0f, 1.41421f, 0.0f },      // fully left
        { 0.0f, 1.0f, 1.0f, 1.0f },
        { -1.0f, 1.0f, 0.0f, 1.41421f },     // fully right
        { -1.0f, 0.5f, 0.5f, 1.20711f },
        { 0.3f, 0.0f, 1.0f, 1.0f },          // dry
        { 1.5f, 1.0f, 1.41421f, 0.0f },      // beyond the range: clamped
        { -3.0f, 1.0f, 0.0f, 1.41421f },
    };

    fillInput (1.0f, 1.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "lfo " << c.lfo << ", mix " << c.mix);
        std::fill_n (ports.lfoOut.channelData[0], 512, c.lfo);
        setMixConstant (c.mix);

        // 7 samples: one group of four and a tail of three.
        applyPan (7);

        for (int i = 0; i < 7; ++i)
        {
            // The expected gains are rounded to five decimals, so a tolerance is used instead of
            // exact equality.
            EXPECT_NEAR (outL[i], c.left, 1.0e-5f);
            EXPECT_NEAR (outR[i], c.right, 1.0e-5f);
        }
    }
}

TEST_F (PanTest, EverySampleGetsTheExactSinglePrecisionLawWhereverItFallsInThePiece)
{
    // Fixed seed. Oscillator values span -1.2 to 1.2, so some samples hit the clamp, and mix
    // varies per sample.
    juce::Random random (7);

    for (int i = 0; i < 512; ++i)
    {
        ports.lfoOut.channelData[0][i] = random.nextFloat() * 2.4f - 1.2f;
        ports.mix.smoothed.channelData[0][i] = random.nextFloat();
        ports.audioIn.channelData[0][i] = random.nextFloat() * 2.0f - 1.0f;
        ports.audioIn.channelData[1][i] = random.nextFloat() * 2.0f - 1.0f;
    }

    for (bool perSample : { true, false })
    {
        ports.mix.smoothed.setWritten (perSample);

        // The lengths 511 and 3 leave tails that are not a multiple of four or eight, and 512
        // fills the buffer.
        for (int length : { 511, 512, 3 })
        {
            applyPan (length);

            for (int i = 0; i < length; ++i)
            {
                // A written mix is read per sample; otherwise the stage is expected to use the
                // value at index 0 for every sample.
                const float mix = ports.mix.smoothed.channelData[0][perSample ? i : 0];
                float left, right;
                gains (ports.lfoOut.channelData[0][i], mix, left, right);
                // Exact equality: the stage must round like the single-precision law, not merely
                // come close to it.
                ASSERT_EQ (outL[i], left * ports.audioIn.channelData[0][i]) << "sample " << i;
                ASSERT_EQ (outR[i], right * ports.audioIn.channelData[1][i]) << "sample " << i;
            }
        }
    }
}

namespace
{
    // Only called where the processor has AVX.
    __attribute__ ((target ("avx")))
    void panEight (const TolvaneModulation::Piece& piece, int i, const float* lfo)
    {
        // Loads eight unaligned oscillator values starting at i. The target attribute lets this
        // intrinsic compile without AVX being enabled for the whole file.
        piece.eight (i, _mm256_loadu_ps (lfo + i));
    }
}

// A piece panned as the oscillator's values come gives every sample the same
// bits whether it goes eight, four or one at a time, also for values the pan
// law only clamps (beyond the range, infinite, not a number, tiny).
TEST_F (PanTest, APieceGivesTheSameBitsEightFourOrOneSamplesAtATime)
{
    // The first 16 oscillator values are edge cases: both zeros, the bounds, values past them,
    // both infinities, NaN, subnormals and the floats just inside ±1. The rest are random.
    const float awkward[] = { 1.0f, -1.0f, 0.0f, -0.0f, 1.5f, -3.0f, std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                              1.0e-40f, -1.0e-40f, 0.99999994f, -0.99999994f, 0.3f, -0.7f, 0.5f };
    juce::Random random (11);
    float lfo[64], mix[64], inL[64], inR[64];

    for (int i = 0; i < 64; ++i)
    {
        lfo[i] = i < 16 ? awkward[i] : random.nextFloat() * 2.4f - 1.2f;
        mix[i] = random.nextFloat();
        inL[i] = random.nextFloat() * 2.0f - 1.0f;
        inR[i] = random.nextFloat() * 2.0f - 1.0f;
    }

    std::copy_n (mix, 64, ports.mix.smoothed.channelData[0]);

    for (bool perSample : { true, false })
    {
        ports.mix.smoothed.setWritten (perSample);
        float byOne[2][64], byFour[2][64], byEight[2][64];

        for (auto* out : { byOne, byFour, byEight })
        {
            std::copy_n (inL, 64, out[0]);
            std::copy_n (inR, 64, out[1]);
        }

        // A Piece binds the stage to one pair of buffers; one, four and eight each pan 1, 4 or 8
        // samples from index i with the oscillator values given.
        const TolvaneModulation::Piece one (pan, byOne[0], byOne[1]);
        const TolvaneModulation::Piece four (pan, byFour[0], byFour[1]);
        const TolvaneModulation::Piece eight (pan, byEight[0], byEight[1]);

        for (int i = 0; i < 64; ++i)
            one.one (i, lfo[i]);

        for (int i = 0; i < 64; i += 4)
            four.four (i, _mm_loadu_ps (lfo + i));

        // Without AVX the eight-lane pass is skipped, and only one lane is compared against four.
        const bool hasEight = TolvaneModulation::isAvailable (TolvaneModulation::Kernel::avx);

        for (int i = 0; hasEight && i < 64; i += 8)
            panEight (eight, i, lfo);

        for (int i = 0; i < 64; ++i)
        {
            float left, right;
            gains (lfo[i], perSample ? mix[i] : mix[0], left, right);

            // The written-out law clamps with std::clamp, which lets a NaN through: hard left is what the stage gives.
            if (std::isnan (lfo[i]))
                gains (1.0f, perSample ? mix[i] : mix[0], left, right);

            SCOPED_TRACE (testing::Message() << "sample " << i << ", lfo " << lfo[i] << (perSample ? ", gliding mix" : ""));
            // memcmp compares bits, so +0 against -0 counts as a mismatch, which == would accept.
            EXPECT_EQ (std::memcmp (&byOne[0][i], &byFour[0][i], 4), 0);
            EXPECT_EQ (std::memcmp (&byOne[1][i], &byFour[1][i], 4), 0);
            EXPECT_EQ (byOne[0][i], left * inL[i]);
            EXPECT_EQ (byOne[1][i], right * inR[i]);

            if (hasEight)
            {
                EXPECT_EQ (std::memcmp (&byOne[0][i], &byEight[0][i], 4), 0);
                EXPECT_EQ (std::memcmp (&byOne[1][i], &byEight[1][i], 4), 0);
            }
        }
    }
}

TEST_F (PanTest, AtFullMixTheSquaredGainsAddUpToTwo)
{
    fillInput (1.0f, 1.0f);
    setMixConstant (1.0f);

    for (int i = 0; i < 512; ++i)
        ports.lfoOut.channelData[0][i] = -1.0f + 2.0f * (float) i / 511.0f;

    applyPan (512);

    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR (outL[i] * outL[i] + outR[i] * outR[i], 2.0f, 1.0e-5f) << "sample " << i;
}
