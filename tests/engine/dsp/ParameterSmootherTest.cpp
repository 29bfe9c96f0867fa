#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/dsp/ParameterSmoother.h"
#include "engine/math/AudioMath.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/AudioNode.h"

using namespace zb;

namespace
{

class SmootherTest : public ::testing::Test
{
protected:
    SmootherTest() { smoother.restartSmoothing(); }

    // One piece as the processor runs it: the target into the first sample,
    // the written flag cleared, then smooth. Appends what the pan stage would
    // read and returns whether the piece was smoothed.
    bool piece (float target, int length)
    {
        port.setFirst (target);
        port.setWritten (false);
        smoother.smooth (length);

        for (int i = 0; i < length; ++i)
            out.push_back (port.isWritten() ? port.channelData[0][i] : port.first());

        return port.isWritten();
    }

    AudioNode root;
    Port<1, 512, 0>& port = root.ports->mix.smoothed;
    ParameterSmoother smoother { &root, port, -0.25f };
    std::vector<float> out;
};

} // namespace

TEST_F (SmootherTest, TheFirstPieceStartsAtTheLoadedValueWithoutAGlide)
{
    EXPECT_FALSE (piece (0.7f, 512));
    EXPECT_EQ (smoother.getState(), ParameterSmoother::running);
    EXPECT_EQ (port.first(), 0.7f);
    EXPECT_FALSE (piece (0.7f, 512));
}

TEST_F (SmootherTest, MixOneToZeroStopsAtTheNineteenthPieceAndThenReadsExactlyZero)
{
    piece (1.0f, 512);
    out.clear();

    int smoothedPieces = 0;

    while (piece (0.0f, 512))
        ++smoothedPieces;

    EXPECT_EQ (smoothedPieces, 18);
    EXPECT_EQ (smoothedPieces * 512, 9216);
    EXPECT_EQ (port.first(), 0.0f);
    EXPECT_EQ (smoother.getOutput(), 0.0);

    EXPECT_TRUE (std::is_sorted (out.rbegin(), out.rend()));
    EXPECT_GE (out.back(), 0.0f);

    // Three stages of 1/72.021 s each: after 83 ms (six time constants) the
    // rest is e^-5.978 (1 + 5.978 + 5.978^2 / 2) = 0.0629 of the step.
    EXPECT_NEAR (out[3660], 0.0629, 0.002);

    EXPECT_FALSE (piece (0.0f, 512));
}

TEST_F (SmootherTest, TheTimeConstantIsTheSameAtEverySampleRate)
{
    // After 50 ms the rest of a step is e^-3.601 (1 + 3.601 + 3.601^2 / 2) = 0.3026.
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        root.math->setSampleRate (rate);
        smoother.restartSmoothing();
        piece (1.0f, 1);
        out.clear();

        const int fiftyMs = (int) (rate / 20.0);
        const int length = (int) (rate / 200.0);

        while ((int) out.size() < fiftyMs)
            piece (0.0f, std::min (length, fiftyMs - (int) out.size()));

        EXPECT_NEAR (out.back(), 0.3026, 0.002);
    }
}

TEST_F (SmootherTest, AfterStoppingMidGlideASmallChangeMovesOnlyBetweenTheTwoValues)
{
    piece (0.0f, 512);
    piece (1.0f, 512);
    piece (1.0f, 512);

    // Stop the glide where the output is: the stages ahead of it must not
    // carry the next small change far past its target.
    const float held = out.back();
    ASSERT_GT (held, 0.1f);
    ASSERT_LT (held, 0.5f);
    ASSERT_FALSE (piece (held, 512));

    out.clear();
    const float target = held + 0.01f;

    for (int i = 0; i < 30; ++i)
        piece (target, 512);

    EXPECT_GE (*std::min_element (out.begin(), out.end()), held);
    EXPECT_LE (*std::max_element (out.begin(), out.end()), target);
    EXPECT_EQ (out.back(), target);
}

// Every piece, whether the smoother settles, stays settled, glides or
// restarts, is what the three stages give when they are worked through in
// full for that piece: a settled smoother that skips its work must leave
// exactly what the work would have left.
TEST_F (SmootherTest, EveryPieceIsWhatTheThreeStagesGiveWorkedThroughInFull)
{
    // The stages written out: restart, settle within the tolerance (all three
    // stages onto the target), or glide the whole piece.
    struct Reference
    {
        bool restart = true;
        double y1 = 0.0, y2 = 0.0, y3 = 0.0;

        bool piece (float target, int length, double smoothBase, float* out)
        {
            if (restart)
            {
                y1 = y2 = y3 = target;
                restart = false;
            }

            if (std::abs ((double) target - y3) <= ParameterSmoother::tolerance)
            {
                y1 = y2 = y3 = target;
                return false;
            }

            const double k = std::exp (-2.0 * smoothBase * std::exp ((double) -0.25f * smoothExponent));

            for (int i = 0; i < length; ++i)
            {
                y1 = target * (1.0 - k) + y1 * k + (double) 1.0e-14f;
                y2 = y1 * (1.0 - k) + y2 * k;
                y3 = y2 * (1.0 - k) + y3 * k;
                out[i] = (float) y3;
            }

            return true;
        }
    };

    const struct { float target; int length; bool restartFirst; } pieces[] = {
        { 0.5f, 512, false }, { 0.5f, 32, false }, { 0.5f, 1, false },           // settled from the start
        { 0.8f, 64, false }, { 0.8f, 512, false }, { 0.8f, 7, false },           // a glide
        { 0.5f, 512, false },                                                     // turned round mid-glide
        { 0.5f + 3.0e-5f, 32, false }, { 0.5f + 3.0e-5f, 32, false },             // moves within the tolerance
        { 0.0f, 512, false }, { -0.0f, 512, false }, { 0.0f, 32, false },         // signed zeros
        { 1.0f, 100, true }, { 1.0f, 100, false }, { 1.0f, 50, true },           // a restart jumps, also onto its own value
        { 0.25f, 0, false },                                                      // an empty piece
    };

    Reference reference;
    float expected[512];

    for (int i = 0; i < (int) std::size (pieces); ++i)
    {
        const auto& p = pieces[i];
        SCOPED_TRACE (testing::Message() << "piece " << i << ", target " << p.target);

        if (p.restartFirst)
        {
            smoother.restartSmoothing();
            reference.restart = true;
        }

        for (int settle = 0; settle < 40; ++settle)
        {
            const bool glides = reference.piece (p.target, p.length, root.math->smoothBase, expected);
            out.clear();
            ASSERT_EQ (piece (p.target, p.length), glides);

            if (! glides)
            {
                ASSERT_EQ (std::memcmp (&out[0], &p.target, sizeof (float)), 0);
            }

            for (int s = 0; glides && s < p.length; ++s)
                ASSERT_EQ (std::memcmp (&out[(size_t) s], &expected[s], sizeof (float)), 0) << "sample " << s;

            const double output = smoother.getOutput();
            EXPECT_EQ (std::memcmp (&reference.y3, &output, sizeof (double)), 0);
            EXPECT_EQ (smoother.getState(), ParameterSmoother::running);

            // Held until settled, then one more piece settled.
            if (! glides)
                break;
        }
    }
}
