#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "engine/math/AudioMath.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/AudioNode.h"
#include "engine/scope/OscilloscopeData.h"

using namespace zb;

namespace
{

constexpr int slots = OscilloscopeData::maxColumns;

// The fold stored run by run, every sample, exactly as the view expects it:
// the reference for the fold that stores each slot once per piece.
class ReferenceFold
{
public:
    void collect (const float* samples, int n, double sampleRate)
    {
        const double step = (double) rate * width / sampleRate;
        double pos = width * (double) startPhase;

        for (int s = 0; s < n; ++s)
        {
            const float v = samples[s];
            const int k = ! (pos > 0.0) ? 0 : pos >= slots - 1 ? slots - 1 : (int) pos;

            if (k == column)
            {
                columnMin = std::min (columnMin, v);
                columnMax = std::max (columnMax, v);
            }
            else
            {
                if (step > 1.0)
                    for (int j = column + 1; j <= k; ++j)
                        store (j);
                else
                    store (k);

                column = k;
                columnMin = columnMax = v;
            }

            pos += step;

            if (pos >= width)
            {
                column = -1;
                pos -= width;
            }
        }
    }

    void store (int slot)
    {
        mins[slot] = columnMin;
        maxs[slot] = columnMax;
    }

    float mins[slots] {}, maxs[slots] {};
    int width = OscilloscopeData::defaultWidth;
    float startPhase = 0.0f, rate = 0.0f;
    int column = -1;
    float columnMin = 0.0f, columnMax = 0.0f;
};

class ScopeTest : public ::testing::Test
{
protected:
    // Folds a run of samples in pieces, with the phase at each piece's start
    // as the oscillator would report it.
    void foldPeriodically (const std::vector<float>& samples, float rate, int pieceLength)
    {
        for (size_t start = 0; start < samples.size(); start += (size_t) pieceLength)
        {
            const double phase = rate * (double) start / 44100.0;
            scope.setTiming ((float) (phase - std::floor (phase)), rate);
            scope.collectColumns (samples.data() + start, (int) std::min (samples.size() - start, (size_t) pieceLength));
        }
    }

    static std::vector<float> sampleNumbers (int count)
    {
        std::vector<float> samples ((size_t) count);

        for (int i = 0; i < count; ++i)
            samples[(size_t) i] = (float) i;

        return samples;
    }

    AudioNode root;
    OscilloscopeData scope { &root, root.ports->scopeZoom };
};

} // namespace

TEST_F (ScopeTest, OneHertzOverWidth492GathersAbout90SamplesPerColumnAndTheLastColumnLandsInSlotZero)
{
    // step = 492 / 44100 = 0.0111565 columns per sample: 89.6 samples per column.
    // One period and the first samples of the next: the first column change
    // stores the last column of the period.
    const auto samples = sampleNumbers (44100 + 3);
    foldPeriodically (samples, 1.0f, 512);

    for (int slot = 1; slot < 492; ++slot)
    {
        const float count = scope.getMax (slot) - scope.getMin (slot) + 1.0f;
        ASSERT_GE (count, 89.0f) << "slot " << slot;
        ASSERT_LE (count, 90.0f) << "slot " << slot;

        if (slot > 1)
        {
            ASSERT_EQ (scope.getMin (slot), scope.getMax (slot - 1) + 1.0f) << "slot " << slot;
        }
    }

    // Slot k shows column k - 1; column 491 went into slot 0 of the next period.
    EXPECT_EQ (scope.getMin (1), 0.0f);
    EXPECT_EQ (scope.getMin (0), scope.getMax (491) + 1.0f);
    EXPECT_GE (scope.getMax (0), 44099.0f);
}

TEST_F (ScopeTest, TwoKilohertzOverWidth636FillsRunsOfAbout29SlotsWithOneSampleEach)
{
    // step = 2000 * 636 / 44100 = 28.84 columns per sample: 20 samples sweep
    // 577 slots of one period, each sample's value stored into the run of
    // slots up to the next sample's column.
    scope.setWidth (636);
    const auto samples = sampleNumbers (20);
    scope.setTiming (0.0f, 2000.0f);
    scope.collectColumns (samples.data(), 20);

    // Sample 0 fills the first run with the pair gathered before it (none).
    int slot = 0;

    while (scope.getMax (slot) == 0.0f)
        ++slot;

    for (float value = 1.0f; value < 19.0f; value += 1.0f)
    {
        int length = 0;

        for (; scope.getMin (slot) == value; ++slot, ++length)
            ASSERT_EQ (scope.getMax (slot), value);

        EXPECT_TRUE (length == 28 || length == 29) << "sample " << value << " fills " << length;
    }

    EXPECT_LE (slot, 577);
}

TEST_F (ScopeTest, StoringEachSlotOncePerPieceEndsWithTheSamePictureAsStoringEveryRun)
{
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();

    const struct { float rate; int width; } cases[] = {
        { 1.0f, 492 }, { 44100.0f / 492.0f, 492 }, { 2000.0f, 636 }, { 700.0f, 348 },
        { 5242.88f, 212 }, { 12543.85f, 636 }, { 150000.0f, 212 }, { 1.0e9f, 636 },
        { -2000.0f, 492 }, { notANumber, 492 }, { infinity, 348 },
    };

    juce::Random random (11);
    std::vector<float> samples (512);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "rate " << c.rate << ", width " << c.width);
        AudioNode node;
        OscilloscopeData folded (&node, node.ports->scopeZoom);
        ReferenceFold reference;
        folded.setWidth (c.width);
        reference.width = c.width;

        const int lengths[] = { 512, 37, 512, 1, 300, 512, 512, 129 };
        double phase = 0.3;

        for (int length : lengths)
        {
            for (auto& v : samples)
                v = random.nextFloat() * 2.0f - 1.0f;

            const float start = (float) (phase - std::floor (phase));
            folded.setTiming (start, c.rate);
            reference.startPhase = start;
            reference.rate = c.rate;

            folded.collectColumns (samples.data(), length);
            reference.collect (samples.data(), length, 44100.0);

            for (int slot = 0; slot < slots; ++slot)
            {
                ASSERT_EQ (folded.getMin (slot), reference.mins[slot]) << "slot " << slot;
                ASSERT_EQ (folded.getMax (slot), reference.maxs[slot]) << "slot " << slot;
            }

            // Now and then the phase jumps, as a synced oscillator's does.
            phase += std::isfinite (c.rate) ? c.rate * length / 44100.0 + (length == 1 ? 0.37 : 0.0) : 0.1;
        }
    }
}

TEST_F (ScopeTest, ANewWidthClearsTheTraceAndTheSameWidthKeepsIt)
{
    const auto samples = sampleNumbers (512);
    scope.setTiming (0.0f, 100.0f);
    scope.collectColumns (samples.data(), 512);
    ASSERT_NE (scope.getMax (5), 0.0f);

    scope.setWidth (OscilloscopeData::defaultWidth);
    EXPECT_NE (scope.getMax (5), 0.0f);

    scope.setWidth (212);
    EXPECT_EQ (scope.getWidth(), 212);

    for (int slot = 0; slot < slots; ++slot)
        ASSERT_EQ (scope.getMax (slot), 0.0f);

    scope.setWidth (5000);
    EXPECT_EQ (scope.getWidth(), slots);
}

TEST_F (ScopeTest, ZoomFactorSpansOneThirtySecondTo256AndIsOneAtTheDefault)
{
    const struct { float value, factor; } cases[] = {
        { 5.0f / 13.0f, 1.0f }, { 0.0f, 1.0f / 32.0f }, { 1.0f, 256.0f }, { 0.5f, 2.828427f },
    };

    for (const auto& c : cases)
    {
        root.ports->scopeZoom.setValue (c.value);
        EXPECT_NEAR (scope.zoomFactor(), c.factor, c.factor * 1.0e-5f) << "value " << c.value;
    }
}

// Suite name holds "Concurrency": the ThreadSanitizer build runs it.
TEST (ScopeConcurrency, TheViewReadsAndResizesWhileTheAudioThreadFolds)
{
    AudioNode root;
    OscilloscopeData scope (&root, root.ports->scopeZoom);
    std::atomic<bool> stop { false };
    int lastWidth = 0;

    std::thread view ([&] {
        const int widths[] = { 492, 636, 212, 348 };
        float sum = 0.0f;

        for (int i = 0; ! stop.load(); ++i)
        {
            lastWidth = widths[i % 4];
            scope.setWidth (lastWidth);

            for (int slot = 0; slot < scope.getWidth(); ++slot)
                sum += scope.getMax (slot) - scope.getMin (slot);
        }

        EXPECT_TRUE (std::isfinite (sum));
    });

    float samples[512];

    for (int i = 0; i < 512; ++i)
        samples[i] = std::sin (0.05f * (float) i);

    for (int piece = 0; piece < 3000; ++piece)
    {
        scope.setTiming ((float) (piece % 10) / 10.0f, piece % 2 == 0 ? 3.0f : 2000.0f);
        scope.collectColumns (samples, 512);
    }

    stop = true;
    view.join();

    // The width is the one the view set last, and every column holds a pair
    // the fold of those samples can make (or the cleared zeros): nothing torn.
    EXPECT_EQ (scope.getWidth(), lastWidth);

    for (int slot = 0; slot < OscilloscopeData::maxColumns; ++slot)
    {
        ASSERT_LE (scope.getMin (slot), scope.getMax (slot)) << "slot " << slot;
        ASSERT_GE (scope.getMin (slot), -1.0f) << "slot " << slot;
        ASSERT_LE (scope.getMax (slot), 1.0f) << "slot " << slot;
    }

    // Afterwards the trace folds as ever: a steady level over two periods,
    // slower than a column a sample, shows in every column of the new width.
    scope.setWidth (lastWidth == 492 ? 348 : 492);
    const int width = scope.getWidth();
    const float rate = 44.0f;
    std::vector<float> steady (512, 0.5f);
    const int periodSamples = (int) (44100.0f / rate) + 1;

    for (int start = 0; start < 2 * periodSamples + 512; start += 512)
    {
        const double phase = rate * (double) start / 44100.0;
        scope.setTiming ((float) (phase - std::floor (phase)), rate);
        scope.collectColumns (steady.data(), 512);
    }

    for (int slot = 0; slot < width; ++slot)
    {
        ASSERT_EQ (scope.getMin (slot), 0.5f) << "slot " << slot << " of " << width;
        ASSERT_EQ (scope.getMax (slot), 0.5f) << "slot " << slot << " of " << width;
    }
}

// The oscilloscope folds its four traces in one pass; each trace must come
// out exactly as folded on its own, sample by sample: slow and fast rates,
// every width the view sets, ragged pieces, NaN and signed zeros in the
// samples (min and max keep the first of equals), and traces whose widths
// differ for a while (the view sets them one after another).
TEST (ScopeFourTraces, FoldTogetherExactlyAsEachOnItsOwn)
{
    AudioNode root;
    std::vector<std::unique_ptr<OscilloscopeData>> traces;
    ReferenceFold references[4];
    OscilloscopeData::ColumnChange runs[OscilloscopeData::maxPieceLength];

    for (int t = 0; t < 4; ++t)
        traces.push_back (std::make_unique<OscilloscopeData> (&root, root.ports->scopeZoom));

    OscilloscopeData* const four[4] = { traces[0].get(), traces[1].get(), traces[2].get(), traces[3].get() };

    const float rates[] = { 0.3f, 1.0f, 97.0f, 440.0f, 2000.0f, 12543.0f, 100000.0f };
    const int widths[] = { 492, 636, 212, 348 };
    const int lengths[] = { 512, 31, 1, 0, 200, 4, 511 };
    std::vector<float> samples[4];
    const float specials[] = { std::numeric_limits<float>::quiet_NaN(), 0.0f, -0.0f, 0.25f };

    for (int t = 0; t < 4; ++t)
        samples[t].resize (512);

    int piece = 0;

    for (float rate : rates)
    {
        for (int w = 0; w < 4; ++w)
        {
            // One trace changes width a piece before the others.
            for (int lag = 0; lag < 2; ++lag)
            {
                for (int t = 0; t < 4; ++t)
                {
                    const int width = (lag == 0 && t != 2) ? widths[(w + 3) % 4] : widths[w];
                    traces[(size_t) t]->setWidth (width);

                    // A new width clears the trace and keeps where the fold is.
                    if (references[t].width != width)
                    {
                        std::fill (std::begin (references[t].mins), std::end (references[t].mins), 0.0f);
                        std::fill (std::begin (references[t].maxs), std::end (references[t].maxs), 0.0f);
                        references[t].width = width;
                    }
                }

                for (int repeat = 0; repeat < 3; ++repeat, ++piece)
                {
                    const int length = lengths[piece % 7];
                    const float phase = (float) ((piece * 37) % 100) / 100.0f;

                    for (int t = 0; t < 4; ++t)
                    {
                        for (int i = 0; i < length; ++i)
                            samples[t][(size_t) i] = (i % 53 == 7) ? specials[(i + t) % 4]
                                                                   : std::sin (0.01f * (float) (i * (t + 1) + piece));

                        traces[(size_t) t]->setTiming (phase, rate);
                        references[t].startPhase = phase;
                        references[t].rate = rate;
                        references[t].collect (samples[t].data(), length, root.math->sampleRate);
                    }

                    const float* const pointers[4] = { samples[0].data(), samples[1].data(), samples[2].data(), samples[3].data() };
                    OscilloscopeData::collectFour (four, pointers, length, runs);

                    for (int t = 0; t < 4; ++t)
                        for (int slot = 0; slot < slots; ++slot)
                        {
                            const float low = traces[(size_t) t]->getMin (slot), high = traces[(size_t) t]->getMax (slot);
                            ASSERT_EQ (std::memcmp (&low, &references[t].mins[slot], 4), 0) << "rate " << rate << ", piece " << piece << ", trace " << t << ", slot " << slot;
                            ASSERT_EQ (std::memcmp (&high, &references[t].maxs[slot], 4), 0) << "rate " << rate << ", piece " << piece << ", trace " << t << ", slot " << slot;
                        }
                }
            }
        }
    }
}
