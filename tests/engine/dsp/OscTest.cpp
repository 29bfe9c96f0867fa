/*
 * Tests the modulation oscillator Osc through the shared OscFixture: how each speed type and loop
 * length sets rate and phase from host tempo, position, time or the last note, which level from 0
 * to 10 a rate selects, and that rendered pieces equal the Catmull-Rom curve of that level at each
 * sample's phase. Further groups cover the one-shot types, which play once, glide to a snapped end
 * value and rest there, output that must not depend on the host's floating-point rounding mode,
 * and a used wave changed from another thread while pieces render. Each test sets fixture
 * parameters first, then calls updateRate, retrigger or render to apply them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

#include "support/OscFixture.h"

using namespace zb;
using zb::test::OscFixture;

namespace
{

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Steps of "Loop Length".
constexpr int loop128th = 0;
// Indices into the 18-step list checked below: step 6 is 32 units, step 10 is 128 and step 13 is
// 392.
constexpr int loopQuarter = 6;
constexpr int loopOneBar = 10;
constexpr int loopThreeBars = 13;

} // namespace

class OscRate : public OscFixture {};

TEST (OscLoopLength, UnitsOfEveryStepIncludingTheLongThreeBars)
{
    // Stored programs were made with "3 Bars" at 392 units, not 384.
    const int expected[] = { 1, 2, 4, 8, 16, 24, 32, 48, 64, 96, 128, 192, 256, 392, 512, 1024, 2048, 4096 };

    for (int step = 0; step < Osc::loopLengthSteps; ++step)
        EXPECT_EQ (Osc::loopLengthUnits (step), expected[step]) << "step " << step;
}

TEST_F (OscRate, EachSpeedTypeGivesItsRateAndSyncedTypesTakeThePhaseFromTheHost)
{
    // Each row gives host state and the rate and phase updateRate must leave after a retrigger at
    // phase 0.25.
    struct Case
    {
        const char* what;
        int type, loopStep;
        float speed;
        double bpm, ppq, seconds;
        double rate, phase;
    };

    // Beat rates are bpm / (units * 1.875); fixed rates 2^(18 speed) * 0.02 in
    // single precision; the retrigger and one-shot types keep the phase they
    // were restarted at (0.25 here).
    const Case cases[] = {
        { "1 Bar at 120 bpm, ppq 6", Osc::beatSynced, loopOneBar, 0.0f, 120.0, 6.0, 0.0, 0.5, 0.5 },
        { "3 Bars at 120 bpm", Osc::beatSynced, loopThreeBars, 0.0f, 120.0, 0.0, 0.0, 120.0 / (392.0 * 1.875), 0.0 },
        { "1/4 retriggered at 90 bpm", Osc::beatRetrig, loopQuarter, 0.0f, 90.0, 7.3, 0.0, 1.5, 0.25 },
        { "1/128 one-shot at 120 bpm", Osc::beatOneShot, loop128th, 0.0f, 120.0, 7.3, 0.0, 64.0, 0.25 },
        { "Fixed Synced 0.5, 1.25 s", Osc::fixedSynced, 0, 0.5f, 120.0, 0.0, 1.25, (double) 10.24f, (double) 10.24f * 1.25 },
        { "Fixed Retrig. 0", Osc::fixedRetrig, 0, 0.0f, 120.0, 0.0, 1.25, (double) 0.02f, 0.25 },
        { "Fixed 1-Shot 1", Osc::fixedOneShot, 0, 1.0f, 120.0, 0.0, 1.25, (double) 5242.88f, 0.25 },
    };

    // Worked first row: 120 / (128 × 1.875) = 0.5 Hz, and position 6 quarters × 32 / 128 = 1.5,
    // whose fraction 0.5 is the phase; the quarter at 90 bpm gives 90 / (32 × 1.875) = 1.5 Hz.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setSpeedType (c.type);
        setLoopLength (c.loopStep);
        setSpeed (c.speed);
        setHost (c.bpm, c.ppq, c.seconds);
        // The retrigger and one-shot rows must keep this 0.25; the synced rows must replace it
        // with the host-derived phase.
        osc.retrigger (0, 100, 0.25);

        EXPECT_DOUBLE_EQ (osc.updateRate(), c.rate);
        EXPECT_DOUBLE_EQ (osc.getPhase(), c.phase);
    }

    EXPECT_NEAR (120.0 / (392.0 * 1.875), 0.16327, 1e-5);
    EXPECT_NEAR ((double) 10.24f, 10.24, 1e-5);
}

TEST_F (OscRate, TheSyncedBeatPhaseIsTheFractionOfPositionOverLoopLengthToTheBit)
{
    // Defined with the division; every loop length and awkward positions,
    // tiny ones included, must give exactly that double.
    const double positions[] = { 6.0, 1234.5678901234567, 0.1, 1.0e-300, 5.0e-320, 98765432.123, 3.0 / 7.0 };

    for (int step = 0; step < Osc::loopLengthSteps; ++step)
    {
        for (double ppq : positions)
        {
            setSpeedType (Osc::beatSynced);
            setLoopLength (step);
            setHost (120.0, ppq, 0.0);
            osc.updateRate();

            // Quarter-note position times 32 units per quarter over the loop's units, then the
            // fraction by truncation, compared bit for bit; the tiny and subnormal positions must
            // come back as they went in.
            const double x = ppq * 32.0 / (double) Osc::loopLengthUnits (step);
            const double expected = x - std::trunc (x);
            const double phase = osc.getPhase();
            ASSERT_EQ (std::memcmp (&phase, &expected, sizeof (double)), 0) << "step " << step << ", ppq " << ppq;
        }
    }
}

TEST_F (OscRate, NoteFollowsTheLastNoteAndStartsAtNoteZero)
{
    setSpeedType (Osc::noteSpeed);
    // Before any note the rate is that of note 0, about 8.1758 Hz; note 69 gives exactly 440 and
    // restarts the phase at 0.
    EXPECT_NEAR (osc.updateRate(), 8.1758, 1e-4);

    tone.noteOn (69, 100, true, -1);
    EXPECT_EQ (osc.updateRate(), 440.0);
    EXPECT_EQ (Osc::levelForRate (440.0f), 6);
    EXPECT_EQ (osc.getPhase(), 0.0);
}

TEST (OscLevel, LevelBoundaries)
{
    const float nanF = std::numeric_limits<float>::quiet_NaN();
    const float infF = std::numeric_limits<float>::infinity();

    // The cases bracket level boundaries at 44100/8192 × 2^n: 5.38 is just below 44100/8192 and
    // gives 0, 5500 is just below 44100/8 and gives 9, 5512.5 equals it and gives 10; negatives
    // and NaN give 0, and higher rates up to infinity stay at 10.
    const struct { float rate; int level; } cases[] = {
        { 0.0f, 0 }, { -3.0f, 0 }, { 5.38f, 0 }, { 44100.0f / 8192.0f, 0 },
        { 10.77f, 1 }, { 440.0f, 6 }, { 5500.0f, 9 }, { 5512.5f, 10 }, { 12543.85f, 10 },
        { 1.0e9f, 10 }, { infF, 10 }, { nanF, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Osc::levelForRate (c.rate), c.level) << "rate " << c.rate;
}

class OscRender : public OscFixture
{
protected:
    void SetUp() override { test::fillWave (ports.waveUnits[0], math, lopsidedWave); }
};

TEST_F (OscRender, OutputIsTheCatmullRomCurveOfTheChosenLevelAtEachSamplesPhase)
{
    struct Case
    {
        const char* what;
        int type, loopStep;
        float speed;
        int note;
        double rate;
        int level;
    };

    // 64 Hz lies between 44100/8192 × 8 and × 16, hence level 3; a fixed speed of 0.8 gives about
    // 432 Hz, level 6.
    const Case cases[] = {
        { "Note 69", Osc::noteSpeed, 0, 0.0f, 69, 440.0, 6 },
        { "Note 127", Osc::noteSpeed, 0, 0.0f, 127, (double) 12543.854f, 10 },
        { "Fixed 0.5", Osc::fixedRetrig, 0, 0.5f, 60, (double) 10.24f, 0 },
        { "Fixed 0.8", Osc::fixedRetrig, 0, 0.8f, 60, (double) (std::pow (2.0f, 18.0f * 0.8f) * 0.02f), 6 },
        { "1/128 at 120 bpm", Osc::beatRetrig, loop128th, 0.0f, 60, 64.0, 3 },
    };

    // Odd piece lengths, as notes split them.
    const int pieces[] = { 512, 300, 1, 512, 77 };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setSpeedType (c.type);
        setLoopLength (c.loopStep);
        setSpeed (c.speed);
        setHost (120.0);
        tone.noteOn (c.note, 100, true, -1);
        ASSERT_EQ (osc.updateRate(), c.rate);
        ASSERT_EQ (Osc::levelForRate ((float) c.rate), c.level);

        // The reference phase grows by rate / 44100 per sample and is wrapped only at each piece
        // start, so phases past 1 within a piece are compared too, and the odd piece lengths check
        // that the phase carries across pieces.
        const double increment = c.rate / 44100.0;
        double phase = 0.0;

        for (int length : pieces)
        {
            render (length);
            phase -= std::floor (phase);

            for (int i = 0; i < length; ++i)
            {
                ASSERT_EQ (lfo()[i], catmullRomAt (0, c.level, phase)) << "sample " << i;
                phase += increment;
            }
        }
    }
}

TEST_F (OscRender, TempoZeroHoldsTheValueAtTheCurrentPhase)
{
    setSpeedType (Osc::beatRetrig);
    setHost (0.0);
    // With tempo 0 the beat rate is 0, so the phase 0.3 from the retrigger holds for each sample
    // of all three pieces.
    osc.retrigger (60, 100, 0.3);

    for (int piece = 0; piece < 3; ++piece)
    {
        render (512);

        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (lfo()[i], catmullRomAt (0, 0, 0.3));
    }
}

TEST_F (OscRender, AbsurdHostTempoAndPositionsGiveBoundedOutput)
{
    // Run under the sanitizer build: none of these may reach an undefined
    // conversion or a read outside the tables.
    const double tempos[] = { notANumber, infinity, -infinity, -120.0, 0.0, 1.0e300, -1.0e300, 1.0e-300 };
    const double positions[] = { 0.0, 1.0e300, 3.0e9 };

    // Runs each speed type from 0 through noteSpeed against each tempo and position at full speed
    // and the highest note; only a bound on the output is checked.
    for (int type = 0; type <= Osc::noteSpeed; ++type)
    {
        setSpeedType (type);
        setSpeed (1.0f);

        for (double bpm : tempos)
            for (double position : positions)
            {
                setHost (bpm, position, position);
                tone.noteOn (127, 100, true, -1);

                for (int piece = 0; piece < 3; ++piece)
                {
                    render (512);

                    for (int i = 0; i < 512; ++i)
                        ASSERT_TRUE (std::abs (lfo()[i]) <= 1.5f) << "type " << type << ", bpm " << bpm;
                }

                math.advanceClock (512);
            }
    }
}

TEST_F (OscRender, NegativeTempoPlaysBackwards)
{
    setSpeedType (Osc::beatRetrig);
    setLoopLength (loop128th);
    setHost (-120.0);
    tone.noteOn (60, 100, true, -1);
    render (100);

    // At -120 bpm the 1/128 loop runs at -64 Hz, so the expected curve is read at phases below 0
    // from the second sample on.
    const double increment = -64.0 / 44100.0;

    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (lfo()[i], catmullRomAt (0, 0, i * increment));
}

class OscOneShot : public OscFixture
{
protected:
    void SetUp() override
    {
        test::fillWave (ports.waveUnits[0], math, lopsidedWave);
        // Sets the shape sample that endValue reads to 0.98, past the snapping edge, so the
        // one-shot rests at 1.0.
        ports.waveUnits[0].shape.channelData[0][32764] = 0.98f;

        // 64 Hz: the one-shot ends once the phase reaches 63/64, after
        // ceil (0.984375 / (64 / 44100)) = 679 samples.
        setSpeedType (Osc::beatOneShot);
        setLoopLength (loop128th);
        setHost (120.0);

        // The renderer follows the speed type one piece later.
        render (512);
        tone.noteOn (60, 100, true, -1);
    }

    static constexpr int endSample = 679;
    // 0.2 s at 44100 Hz is 8820 samples.
    static constexpr int glideSamples = 8820;
};

TEST_F (OscOneShot, PlaysOnceThenGlidesInTwoTenthsOfASecondToTheSnappedEndValueAndRests)
{
    std::vector<float> out;

    // 22 pieces give 11264 samples: 679 played, 8820 gliding and 1765 resting.
    for (int piece = 0; piece < 22; ++piece)
    {
        render (512);
        out.insert (out.end(), lfo(), lfo() + 512);
    }

    const double increment = 64.0 / 44100.0;
    double phase = 0.0;

    for (int i = 0; i < endSample; ++i, phase += increment)
        ASSERT_EQ (out[(size_t) i], catmullRomAt (0, 3, phase)) << "sample " << i;

    // The glide starts on the sample after the end, inside the second piece.
    const float last = out[endSample - 1];
    // The glide is linear from the last played value to 1.0 and reaches it on its final sample, j
    // = 8819.
    const float step = (1.0f - last) / glideSamples;

    for (int j = 0; j < glideSamples; ++j)
        ASSERT_NEAR (out[(size_t) (endSample + j)], last + (j + 1) * step, 1.0e-4f) << "glide sample " << j;

    for (size_t i = endSample + glideSamples; i < out.size(); ++i)
        ASSERT_EQ (out[i], 1.0f) << "sample " << i;

    EXPECT_TRUE (osc.isFinished());
}

TEST_F (OscOneShot, ANewNoteRestartsIt)
{
    // 20 pieces, 10240 samples, pass the 679 + 8820 = 9499 it takes to finish.
    for (int piece = 0; piece < 20; ++piece)
        render (512);

    ASSERT_TRUE (osc.isFinished());
    tone.noteOn (62, 100, true, -1);
    EXPECT_FALSE (osc.isFinished());

    render (512);
    // The new note restarts the phase at 0, still on level 3 for 64 Hz.
    EXPECT_EQ (lfo()[0], catmullRomAt (0, 3, 0.0));
    EXPECT_EQ (lfo()[100], catmullRomAt (0, 3, 100 * (64.0 / 44100.0)));
}

TEST_F (OscOneShot, StaysFinishedBetweenTheOneShotTypesAndLoopsAgainOutsideThem)
{
    for (int piece = 0; piece < 20; ++piece)
        render (512);

    setSpeedType (Osc::fixedOneShot);
    render (512);
    EXPECT_TRUE (osc.isFinished());
    EXPECT_EQ (lfo()[511], 1.0f);

    setSpeedType (Osc::beatRetrig);
    // Two pieces, since the renderer takes up a new speed type one piece later; differing samples
    // then show the wave moves again.
    render (512);
    render (512);
    EXPECT_FALSE (osc.isFinished());
    EXPECT_FALSE (osc.isOneShot());
    EXPECT_NE (lfo()[0], lfo()[300]);
}

TEST_F (OscOneShot, TheRestingValueFollowsANewUsedWave)
{
    for (int piece = 0; piece < 20; ++piece)
        render (512);

    // Wave 3's end sample, -0.4, lies between the snapping bands, so it rests there unchanged once
    // the render binds wave 3.
    ports.waveUnits[3].shape.channelData[0][32764] = -0.4f;
    osc.setWaveUnit (3);
    render (512);

    EXPECT_EQ (osc.getBoundWave(), 3);
    EXPECT_EQ (lfo()[0], -0.4f);
    EXPECT_EQ (lfo()[511], -0.4f);
}

TEST_F (OscOneShot, EndValueSnapsToTheCentreAndTheEdges)
{
    // Magnitudes below 0.025 snap to 0 and those above 0.975 to ±1; 0.025 and 0.975 themselves
    // stay.
    const struct { float shape, rest; } cases[] = {
        { 0.0f, 0.0f }, { 0.024f, 0.0f }, { -0.024f, 0.0f }, { 0.025f, 0.025f }, { 0.5f, 0.5f },
        { 0.975f, 0.975f }, { 0.976f, 1.0f }, { -0.976f, -1.0f }, { -0.975f, -0.975f },
    };

    for (const auto& c : cases)
    {
        ports.waveUnits[0].shape.channelData[0][32764] = c.shape;
        EXPECT_EQ (osc.endValue(), c.rest) << "shape " << c.shape;
    }
}

// A host may leave another rounding mode on its audio thread: the oscillator
// reads the same table positions, phase for phase, and leaves the host's
// mode as it found it.
TEST_F (OscRender, EveryRoundingModeTheHostLeavesGivesTheSameValues)
{
    setSpeedType (Osc::fixedRetrig);
    setSpeed (0.77f);
    std::vector<float> atNearest;

    const struct { int mode; unsigned int bits; } modes[] = {
        { FE_TONEAREST, _MM_ROUND_NEAREST }, { FE_TOWARDZERO, _MM_ROUND_TOWARD_ZERO },
        { FE_UPWARD, _MM_ROUND_UP }, { FE_DOWNWARD, _MM_ROUND_DOWN },
    };

    const int hostMode = std::fegetround();

    for (const auto& m : modes)
    {
        SCOPED_TRACE (m.mode);
        osc.retrigger (60, 100, 0.123);
        std::vector<float> values;
        ASSERT_EQ (std::fesetround (m.mode), 0);

        for (int length : { 512, 77, 3 })
        {
            render (length);
            values.insert (values.end(), lfo(), lfo() + length);
            // After each render the SSE control register must still hold the rounding mode set
            // before it.
            EXPECT_EQ (_mm_getcsr() & _MM_ROUND_MASK, m.bits);
        }

        // Restored before the comparison so the assertions run under the host's mode.
        std::fesetround (hostMode);

        // The first mode is to-nearest, so its output becomes the reference the other three must
        // match bit for bit.
        if (atNearest.empty())
            atNearest = values;
        else
            ASSERT_EQ (std::memcmp (values.data(), atNearest.data(), values.size() * sizeof (float)), 0);
    }
}

TEST_F (OscRender, SyncedTypesIgnoreANoteAndFollowTheHost)
{
    setSpeedType (Osc::beatSynced);
    setLoopLength (loopOneBar);
    setHost (120.0, 6.0);
    tone.noteOn (60, 100, true, -1);
    render (10);

    // At position 6 quarters a one-bar loop has phase 0.5 whatever the note, and its 0.5 Hz rate
    // selects level 0.
    EXPECT_EQ (lfo()[0], catmullRomAt (0, 0, 0.5));
}

// Suite name holds "Concurrency": the ThreadSanitizer build runs it.
TEST (OscConcurrency, ChangingTheUsedWaveFromAnotherThreadNeverMixesTwoWavesInOnePiece)
{
    AudioNode root;
    ToneTolvane tone (&root);
    Osc& osc = tone.getOsc();

    // Each wave is the constant 0.1 × index, so a piece mixing two waves would show unequal
    // samples.
    for (int wave = 0; wave < AllPorts::numWaves; ++wave)
        test::fillConstantWave (root.ports->waveUnits[wave], 0.1f * (float) wave);

    root.ports->speedType.setFirst (StepRule::valueOf (Osc::noteSpeed, 7));
    tone.noteOn (127, 100, true, -1);

    std::atomic<bool> stop { false };
    std::thread automation ([&] {
        for (int i = 0; ! stop.load(); ++i)
            osc.setWaveUnit (i % AllPorts::numWaves);
    });

    const float* out = root.ports->lfoOut.channelData[0];
    float left[512] {}, right[512] {};

    for (int piece = 0; piece < 2000; ++piece)
    {
        tone.render (left, right, 512);

        // All samples of a piece must equal its first, and that value must belong to the wave the
        // oscillator reports as bound.
        for (int i = 1; i < 512; ++i)
            ASSERT_EQ (out[i], out[0]) << "piece " << piece;

        ASSERT_EQ (out[0], 0.1f * (float) osc.getBoundWave());
    }

    stop = true;
    automation.join();
}
