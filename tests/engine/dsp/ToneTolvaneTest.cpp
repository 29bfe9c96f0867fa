#include <gtest/gtest.h>

#include <cstring>

#include "support/OscFixture.h"

using namespace zb;
using zb::test::OscFixture;

class ToneTest : public OscFixture {};

TEST_F (ToneTest, BuildingItSelectsTheTableLookupMode)
{
    EXPECT_EQ (ports.oscMode.first(), 0.4f);
    EXPECT_EQ (ports.oscMode.stepIndex(), ToneTolvane::tableLookupMode);
}

TEST_F (ToneTest, APieceIsTheOscillatorThroughThePanStage)
{
    test::fillWave (ports.waveUnits[0], math, lopsidedWave);
    setSpeedType (Osc::noteSpeed);
    tone.noteOn (69, 100, true, -1);

    for (int i = 0; i < 512; ++i)
    {
        left[i] = 0.5f;
        right[i] = -0.25f;
    }

    ports.mix.smoothed.setFirst (1.0f);
    ports.mix.smoothed.setWritten (false);
    render (300);

    EXPECT_EQ (tone.getNote(), 69);
    EXPECT_TRUE (ports.lfoOut.isWritten());

    for (int i = 0; i < 300; ++i)
    {
        const float x = std::clamp (0.5f * lfo()[i] + 0.5f, 0.0f, 1.0f);
        ASSERT_EQ (left[i], ((std::sqrt (x) * sqrtTwo - 1.0f) * 1.0f + 1.0f) * 0.5f);
        ASSERT_EQ (right[i], ((std::sqrt (1.0f - x) * sqrtTwo - 1.0f) * 1.0f + 1.0f) * -0.25f);
    }

    // Past the piece the buffer is left alone.
    EXPECT_EQ (left[300], 0.5f);
    EXPECT_EQ (right[511], -0.25f);
}

TEST_F (ToneTest, ANoteRestartsTheOscillatorAtPhaseZeroAndTheToneNeverFinishes)
{
    test::fillWave (ports.waveUnits[0], math, lopsidedWave);
    setHost (120.0);

    for (int type : { Osc::beatRetrig, Osc::beatOneShot, Osc::fixedRetrig, Osc::fixedOneShot, Osc::noteSpeed })
    {
        SCOPED_TRACE (type);
        setSpeedType (type);

        for (int piece = 0; piece < 100; ++piece)
            render (512);

        EXPECT_FALSE (tone.isFinished());

        tone.noteOn (64, 1, true, -1);
        EXPECT_EQ (osc.getPhase(), 0.0);
        render (1);
        EXPECT_EQ (lfo()[0], catmullRomAt (0, Osc::levelForRate ((float) osc.updateRate()), 0.0));
    }
}

namespace
{
    // A tone on a root of its own, with the controls the oscillator reads.
    struct ToneRig
    {
        ToneRig()
        {
            test::fillWave (ports.waveUnits[0], *root.math,
                            [] (double x) { return 0.7 * std::sin (6.283185307179586 * x) + 0.25 * std::sin (18.84955592153876 * x + 1.0); });
            ports.loopLength.setFirst (StepRule::valueOf (3, 18));
            ports.speed.setValue (0.61f);
            ports.speed.setFirst (0.61f);
        }

        void setHost (double bpm, double ppq, double seconds)
        {
            host.bpm = bpm;
            host.ppq = ppq;
            host.seconds = seconds;
            root.math->readPlayHead (&host);
        }

        // A gliding "Mix" on odd pieces, a settled one on even pieces.
        void setMix (int piece, int length)
        {
            auto& mix = ports.mix.smoothed;
            mix.setFirst (0.8f);
            mix.setWritten (piece % 2 == 1);

            for (int i = 0; piece % 2 == 1 && i < length; ++i)
                mix.channelData[0][i] = 0.3f + 0.001f * (float) i;
        }

        AudioNode root;
        ToneTolvane tone { &root };
        AllPorts& ports = *root.ports;
        test::FakePlayHead host;
    };
}

// The tone pans the host's buffer in place, the looping oscillator's values
// as they come: with every pan kernel the processor has (eight, four and one
// lane at a time: the lengths take each path) each sample must be exactly
// the pan law on the oscillator's value, and the kernels must agree on every
// value and phase to the bit, for every speed type (the one-shots glide and
// rest), gliding and settled "Mix" and pieces of every length.
TEST (ToneInPlace, EveryKernelPansTheHostBufferWithThePanLawOnTheOscillatorsValues)
{
    const TolvaneModulation::Kernel kernels[] = { TolvaneModulation::Kernel::sse2, TolvaneModulation::Kernel::avx };
    const bool hasAvx = TolvaneModulation::isAvailable (TolvaneModulation::Kernel::avx);
    ToneRig rigs[2];
    const int lengths[] = { 512, 37, 4, 3, 0, 100, 1, 256, 5, 64 };
    float input[2][512];
    double seconds = 0.0;

    for (int type = 0; type < 7; ++type)
    {
        for (auto& rig : rigs)
        {
            rig.ports.speedType.setFirst (StepRule::valueOf (type, 7));
            rig.tone.noteOn (57 + type, 100, true, -1);
        }

        for (int piece = 0; piece < 40; ++piece)
        {
            const int length = lengths[piece % 10];
            seconds += 0.0123;

            for (int i = 0; i < length; ++i)
            {
                input[0][i] = std::sin (0.05f * (float) (i + piece));
                input[1][i] = std::cos (0.07f * (float) (i + 3 * piece));
            }

            for (int k = 0; k < (hasAvx ? 2 : 1); ++k)
            {
                SCOPED_TRACE (kernels[k] == TolvaneModulation::Kernel::avx ? "avx" : "sse2");
                ToneRig& rig = rigs[k];
                float left[512], right[512];
                std::copy_n (input[0], length, left);
                std::copy_n (input[1], length, right);

                rig.setHost (97.0, seconds * 97.0 / 60.0, seconds);
                rig.setMix (piece, length);
                rig.tone.render (left, right, length, kernels[k]);

                const float* lfo = rig.ports.lfoOut.channelData[0];
                const float* mix = rig.ports.mix.smoothed.channelData[0];

                for (int i = 0; i < length; ++i)
                {
                    const float m = rig.ports.mix.smoothed.isWritten() ? mix[i] : mix[0];
                    const float x = std::clamp (0.5f * lfo[i] + 0.5f, 0.0f, 1.0f);
                    const float expectedLeft = ((std::sqrt (x) * sqrtTwo - 1.0f) * m + 1.0f) * input[0][i];
                    const float expectedRight = ((std::sqrt (1.0f - x) * sqrtTwo - 1.0f) * m + 1.0f) * input[1][i];
                    ASSERT_EQ (std::memcmp (&left[i], &expectedLeft, 4), 0) << type << ", " << piece << ", " << i;
                    ASSERT_EQ (std::memcmp (&right[i], &expectedRight, 4), 0) << type << ", " << piece << ", " << i;
                }
            }

            if (! hasAvx)
                continue;

            for (int i = 0; i < length; ++i)
                ASSERT_EQ (rigs[1].ports.lfoOut.channelData[0][i], rigs[0].ports.lfoOut.channelData[0][i]) << type << ", " << piece << ", " << i;

            // The phase carries every step of the piece, the synced start included.
            const double phaseByEight = rigs[1].tone.getOsc().getPhase();
            const double phaseByFour = rigs[0].tone.getOsc().getPhase();
            ASSERT_EQ (std::memcmp (&phaseByEight, &phaseByFour, sizeof (double)), 0) << type << ", " << piece;
        }
    }
}
