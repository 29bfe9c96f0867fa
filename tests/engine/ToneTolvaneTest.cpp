/*
 * Tests ToneTolvane as the oscillator fixture builds it. Building it picks the table-lookup
 * oscillator mode. A rendered piece writes the oscillator to lfoOut and pans the input with it. A
 * note restarts the oscillator.
 */
#include <gtest/gtest.h>

#include "support/OscFixture.h"

using namespace zb;
using zb::test::OscFixture;

class ToneTest : public OscFixture {};

TEST_F (ToneTest, BuildingItSelectsTheTableLookupMode)
{
    EXPECT_EQ (ports.oscMode.first(), 0.4f);
    EXPECT_EQ (ports.oscMode.stepIndex(), ToneTolvane::tableLookupMode);
}

// At mix 1 the gains are the bare law, so each output sample is that gain times the constant
// input, 0.5 on the left and -0.25 on the right.
TEST_F (ToneTest, APieceIsTheOscillatorThroughThePanStage)
{
    test::fillWave (ports.waveUnits[0], math, lopsidedWave);
    setSpeedType (Osc::noteSpeed);
    tone.noteOn (69, 100, true, -1);

    for (int i = 0; i < 512; ++i)
    {
        ports.audioIn.channelData[0][i] = 0.5f;
        ports.audioIn.channelData[1][i] = -0.25f;
    }

    ports.mix.smoothed.setFirst (1.0f);
    ports.mix.smoothed.setWritten (false);
    tone.render (300);

    EXPECT_EQ (tone.getNote(), 69);
    EXPECT_TRUE (ports.lfoOut.isWritten());

    for (int i = 0; i < 300; ++i)
    {
        const float x = std::clamp (0.5f * lfo()[i] + 0.5f, 0.0f, 1.0f);
        ASSERT_EQ (ports.audioOut.channelData[0][i], ((std::sqrt (x) * sqrtTwo - 1.0f) * 1.0f + 1.0f) * 0.5f);
        ASSERT_EQ (ports.audioOut.channelData[1][i], ((std::sqrt (1.0f - x) * sqrtTwo - 1.0f) * 1.0f + 1.0f) * -0.25f);
    }
}

TEST_F (ToneTest, ANoteRestartsTheOscillatorAtPhaseZeroAndTheToneNeverFinishes)
{
    test::fillWave (ports.waveUnits[0], math, lopsidedWave);
    setHost (120.0);

    // For every speed type, 100 pieces of 512 samples leave the tone unfinished. noteOn then sets
    // the phase to 0, so the first sample is the wave read at position 0.
    for (int type : { Osc::beatRetrig, Osc::beatOneShot, Osc::fixedRetrig, Osc::fixedOneShot, Osc::noteSpeed })
    {
        SCOPED_TRACE (type);
        setSpeedType (type);

        for (int piece = 0; piece < 100; ++piece)
            tone.render (512);

        EXPECT_FALSE (tone.isFinished());

        tone.noteOn (64, 1, true, -1);
        EXPECT_EQ (osc.getPhase(), 0.0);
        tone.render (1);
        EXPECT_EQ (lfo()[0], catmullRomAt (0, Osc::levelForRate ((float) osc.updateRate()), 0.0));
    }
}
