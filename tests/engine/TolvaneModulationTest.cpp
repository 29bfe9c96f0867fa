/*
 * Tests the pan stage of TolvaneModulation. applyPan takes the oscillator from lfoOut, the
 * smoothed mix and the stereo input, and writes the panned pair to audioOut. The fixture wires all
 * of these to one AudioNode's ports. gains() restates the expected law so that outputs can be
 * compared sample by sample, either within a tolerance or exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
    // With the written flag cleared, the mix counts as constant and only its first value is read,
    // which is why the per-sample test falls back to index 0.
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

    // The pan law written out sample by sample in single precision.
    static void gains (float lfo, float mix, float& left, float& right)
    {
        // For lfo 0.3, x = 0.65. At full mix the left gain is sqrt (0.65) × 1.41421 = 1.14018 and
        // the right is sqrt (0.35) × 1.41421 = 0.83666. At mix 0.5 the left becomes (1.14018 - 1)
        // × 0.5 + 1 = 1.07009.
        const float x = std::clamp (0.5f * lfo + 0.5f, 0.0f, 1.0f);
        left = (std::sqrt (x) * sqrtTwo - 1.0f) * mix + 1.0f;
        right = (std::sqrt (1.0f - x) * sqrtTwo - 1.0f) * mix + 1.0f;
    }

    AudioNode root;
    AllPorts& ports = *root.ports;
    TolvaneModulation pan { &root, ports.audioIn, ports.lfoOut, ports.mix.smoothed, ports.audioOut };
    const float* outL = ports.audioOut.channelData[0];
    const float* outR = ports.audioOut.channelData[1];
};

} // namespace

TEST_F (PanTest, GainsFollowTheEqualPowerLawScaledByMixAndClampTheOscillator)
{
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
        pan.applyPan (7);

        for (int i = 0; i < 7; ++i)
        {
            EXPECT_NEAR (outL[i], c.left, 1.0e-5f);
            EXPECT_NEAR (outR[i], c.right, 1.0e-5f);
        }
    }
}

TEST_F (PanTest, EverySampleGetsTheExactSinglePrecisionLawWhereverItFallsInThePiece)
{
    juce::Random random (7);

    for (int i = 0; i < 512; ++i)
    {
        // The oscillator spans -1.2 to 1.2, so some samples hit the clamp. The mix varies from
        // sample to sample for the per-sample run.
        ports.lfoOut.channelData[0][i] = random.nextFloat() * 2.4f - 1.2f;
        ports.mix.smoothed.channelData[0][i] = random.nextFloat();
        ports.audioIn.channelData[0][i] = random.nextFloat() * 2.0f - 1.0f;
        ports.audioIn.channelData[1][i] = random.nextFloat() * 2.0f - 1.0f;
    }

    // Exact equality means the stage must evaluate the same single-precision steps. Lengths 511,
    // 512 and 3 cover groups of four with a tail of three, whole groups only, and a tail alone.
    for (bool perSample : { true, false })
    {
        ports.mix.smoothed.setWritten (perSample);

        for (int length : { 511, 512, 3 })
        {
            pan.applyPan (length);

            for (int i = 0; i < length; ++i)
            {
                const float mix = ports.mix.smoothed.channelData[0][perSample ? i : 0];
                float left, right;
                gains (ports.lfoOut.channelData[0][i], mix, left, right);
                ASSERT_EQ (outL[i], left * ports.audioIn.channelData[0][i]) << "sample " << i;
                ASSERT_EQ (outR[i], right * ports.audioIn.channelData[1][i]) << "sample " << i;
            }
        }
    }
}

// At mix 1 the squared gains are 2x and 2 (1 - x), which add to 2 for any x. The ramp sweeps the
// oscillator from -1 to 1 in 511 steps.
TEST_F (PanTest, AtFullMixTheSquaredGainsAddUpToTwo)
{
    fillInput (1.0f, 1.0f);
    setMixConstant (1.0f);

    for (int i = 0; i < 512; ++i)
        ports.lfoOut.channelData[0][i] = -1.0f + 2.0f * (float) i / 511.0f;

    pan.applyPan (512);

    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR (outL[i] * outL[i] + outR[i] * outR[i], 2.0f, 1.0e-5f) << "sample " << i;
}
