#include <cmath>
#include <random>

#include "tests/integration/PluginFixture.h"
#include "tools/vsthost/DemoSignal.h"

namespace
{
    constexpr float inputLevel = 0.5f;

    // The oscillator value w (+1 fully left, -1 fully right) behind an output
    // sample at "Mix" 1: the left gain is sqrt ((w + 1) / 2) * sqrt (2).
    float oscillatorValue (const zb::WavFile& out, int sample)
    {
        const float gain = out.channels[0][(std::size_t) sample] / inputLevel;
        return gain * gain - 1.0f;
    }

    // Program 0, "Left to Right", draws six points of type 1 on wave 1 (X step,
    // Y): (1037, 1), (2039, 1), (3076, 1), (5098, 0), (6152, 0), (7172, 0). Its
    // shape is the periodic uniform cubic B-spline through them, which at each
    // control point's knot sits at ((X[k-1] + 4 X[k] + X[k+1]) / 6,
    // (Y[k-1] + 4 Y[k] + Y[k+1]) / 6); the phases are those X / 8192 and the
    // values 2Y - 1.
    struct Knot { double phase; float value; };
    const Knot programZeroKnots[] = {
        {  5167.0 / 6.0 / 8192.0,  2.0f / 3.0f },
        { 12269.0 / 6.0 / 8192.0,  1.0f },
        { 19441.0 / 6.0 / 8192.0,  2.0f / 3.0f },
        { 29620.0 / 6.0 / 8192.0, -2.0f / 3.0f },
        { 36878.0 / 6.0 / 8192.0, -1.0f },
        { 44069.0 / 6.0 / 8192.0, -2.0f / 3.0f },
    };

    // "2 Bars (8/4)" at 120 bpm: one period of the waveform every 4 seconds.
    constexpr double periodSeconds = 4.0;

    // The decimated, interpolated table the oscillator reads stays this close
    // to the drawn shape.
    constexpr float shapeTolerance = 0.03f;
}

class AudioTest : public PluginFixture
{
protected:
    zb::WavFile render (double sampleRate, double seconds, int blockSize)
    {
        plugin->prepare (sampleRate, std::max (blockSize, 1));
        const auto input = zb::DemoSignal::constant (sampleRate, (int) std::lround (sampleRate * seconds), inputLevel);
        return zb::OfflineRender::run (*plugin, input, blockSize);
    }

    void expectProgramZeroShape (const zb::WavFile& out, int periods)
    {
        for (int period = 0; period < periods; ++period)
        {
            for (const auto& knot : programZeroKnots)
            {
                const int sample = (int) std::lround ((period + knot.phase) * periodSeconds * out.sampleRate);
                ASSERT_LT (sample, out.numSamples());
                EXPECT_NEAR (oscillatorValue (out, sample), knot.value, shapeTolerance)
                    << "period " << period << ", phase " << knot.phase << ", rate " << out.sampleRate;

                // At "Mix" 1 the two gains keep equal power.
                const float left = out.channels[0][(std::size_t) sample] / inputLevel;
                const float right = out.channels[1][(std::size_t) sample] / inputLevel;
                EXPECT_NEAR (left * left + right * right, 2.0f, 1e-4f);
            }
        }
    }
};

TEST_F (AudioTest, PansAlongProgramZerosWaveAtTheHostTempo)
{
    const auto out = render (44100.0, 2 * periodSeconds + 0.1, 512);
    expectProgramZeroShape (out, 2);
}

TEST_F (AudioTest, WithoutHostTimeItRunsAt120Bpm)
{
    plugin->transport.tempoKnown = false;
    const auto out = render (44100.0, periodSeconds + 0.1, 512);
    expectProgramZeroShape (out, 1);
}

TEST_F (AudioTest, EveryBlockSizeAndSampleRateWorks)
{
    const struct { double rate; int block; } cases[] = {
        { 44100.0, 1 }, { 44100.0, 511 }, { 44100.0, 513 }, { 44100.0, 4096 },
        { 22050.0, 512 }, { 48000.0, 480 }, { 88200.0, 1024 }, { 96000.0, 512 },
        { 176400.0, 2048 }, { 192000.0, 4096 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, blocks of " << c.block);
        plugin = loadPlugin();
        ASSERT_NE (plugin, nullptr);
        const auto out = render (c.rate, periodSeconds + 0.1, c.block);
        ASSERT_TRUE (allFinite (out));
        expectProgramZeroShape (out, 1);
    }
}

TEST_F (AudioTest, EmptyBlocksBetweenOthersChangeNothing)
{
    plugin->prepare (44100.0, 512);
    const auto input = zb::DemoSignal::constant (44100.0, 512, inputLevel);
    zb::WavFile out = input;
    const float* in[2] = { input.channels[0].data(), input.channels[1].data() };
    float* outs[2] = { out.channels[0].data(), out.channels[1].data() };

    for (int i = 0; i < 100; ++i)
    {
        plugin->process (in, outs, 0);
        plugin->process (in, outs, 512);
    }

    EXPECT_TRUE (allFinite (out));
    EXPECT_NEAR (out.channels[0][0] / inputLevel * out.channels[0][0] / inputLevel
                     + out.channels[1][0] / inputLevel * out.channels[1][0] / inputLevel, 2.0f, 1e-4f);
}

TEST_F (AudioTest, ABlockOf1000SoundsLikeTheSameSamplesInBlocksOf512And488)
{
    // A signal that differs at every sample shows a piece copied to the wrong place.
    zb::WavFile input = zb::DemoSignal::constant (44100.0, 20000, 0.0f);

    for (int i = 0; i < input.numSamples(); ++i)
    {
        input.channels[0][(std::size_t) i] = 0.25f + 0.2f * std::sin (0.01f * i);
        input.channels[1][(std::size_t) i] = 0.25f + 0.2f * std::cos (0.013f * i);
    }

    plugin->prepare (44100.0, 1000);
    const auto whole = zb::OfflineRender::run (*plugin, input, 1000);

    auto pieces = loadPlugin();
    ASSERT_NE (pieces, nullptr);
    pieces->prepare (44100.0, 1000);
    zb::WavFile split = input;

    for (int start = 0; start < input.numSamples(); start += 1000)
    {
        for (auto piece : { std::pair<int, int> { 0, 512 }, std::pair<int, int> { 512, 488 } })
        {
            const int offset = start + piece.first;
            const float* in[2] = { input.channels[0].data() + offset, input.channels[1].data() + offset };
            float* out[2] = { split.channels[0].data() + offset, split.channels[1].data() + offset };
            pieces->process (in, out, piece.second);
        }
    }

    // The wave in use is built over the first two host blocks, which end at
    // different samples in the two runs: compare from the third block on.
    for (int c = 0; c < 2; ++c)
        for (int i = 2000; i < input.numSamples(); ++i)
            ASSERT_NEAR (whole.channels[(std::size_t) c][(std::size_t) i], split.channels[(std::size_t) c][(std::size_t) i], 1e-5f)
                << "channel " << c << ", sample " << i;
}

TEST_F (AudioTest, UsedWaveSelectsTheWaveTheOscillatorReads)
{
    // Wave 4 gets one point of type 1 at Y 1.0: a constant, fully left.
    constexpr int wave4Point1 = 24 + 60 * 3;
    plugin->setParameter (wave4Point1 + 1, 1.0f);
    plugin->setParameter (wave4Point1 + 2, 0.25f);

    plugin->setParameter (1, 0.35f);
    EXPECT_FLOAT_EQ (plugin->getParameter (1), 0.3f);

    // A changed wave is rebuilt over two blocks.
    auto out = render (44100.0, 0.1, 512);
    const int last = out.numSamples() - 1;
    EXPECT_NEAR (out.channels[0][(std::size_t) last] / inputLevel, std::sqrt (2.0f), 1e-5f);
    EXPECT_NEAR (out.channels[1][(std::size_t) last] / inputLevel, 0.0f, 1e-5f);

    // Still step 3: nothing changes.
    plugin->setParameter (1, 0.34f);
    EXPECT_FLOAT_EQ (plugin->getParameter (1), 0.3f);
    out = render (44100.0, 0.1, 512);
    EXPECT_NEAR (out.channels[0][(std::size_t) last] / inputLevel, std::sqrt (2.0f), 1e-5f);
    EXPECT_NEAR (out.channels[1][(std::size_t) last] / inputLevel, 0.0f, 1e-5f);
}

TEST_F (AudioTest, NaNAutomationAndMidiFloodsGiveFiniteOutput)
{
    plugin->prepare (44100.0, 512);
    const auto input = zb::DemoSignal::chord (44100.0, 2.0);
    zb::WavFile out = input;
    std::mt19937 random (7);

    for (int start = 0; start + 512 <= input.numSamples(); start += 512)
    {
        const float bad[] = { std::nanf (""), INFINITY, -INFINITY, 1e30f, -1e30f };
        plugin->setParameter ((int) (random() % numParameters), bad[random() % 5]);

        for (int e = 0; e < 600; ++e)
        {
            zb::VstPlugin::MidiEvent event;
            event.position = (int) (random() % 512);
            const std::uint8_t statuses[] = { 0x90, 0x80, 0xb0, 0xe0, 0xc0 };
            event.bytes[0] = (std::uint8_t) (statuses[random() % 5] | (random() % 16));
            event.bytes[1] = (std::uint8_t) (random() % 128);
            event.bytes[2] = (std::uint8_t) (random() % 128);
            plugin->queueMidi (event);
        }

        const float* in[2] = { input.channels[0].data() + start, input.channels[1].data() + start };
        float* outs[2] = { out.channels[0].data() + start, out.channels[1].data() + start };
        plugin->process (in, outs, 512);
    }

    for (int i = 0; i < numParameters; ++i)
        plugin->setParameter (i, std::nanf (""));

    const auto rest = zb::OfflineRender::run (*plugin, input, 512);
    EXPECT_TRUE (allFinite (out));
    EXPECT_TRUE (allFinite (rest));
}
