/*
 * Checks the port types from a fresh state: a new port reads -1 through getValue, holds only zero
 * samples and has no step count unless one comes from the template or the constructor. It then
 * checks that a stereo port keeps its channels back to back in one buffer, that the accessors
 * return what was stored, and that one AllPorts store is large enough for all its buffers.
 */
#include <gtest/gtest.h>

#include "engine/ports/AllPorts.h"
#include "engine/ports/Port.h"
#include "engine/ports/PortUnit.h"

using namespace zb;

namespace
{

// Compares every sample of every channel with 0.0f; because -0.0f compares equal to 0.0f, a
// negative zero also passes.
template <int channels, int frames>
bool allZero (const PortBase<channels, frames>& port)
{
    for (int channel = 0; channel < channels; ++channel)
        for (int frame = 0; frame < frames; ++frame)
            if (port.channelData[channel][frame] != 0.0f)
                return false;

    return true;
}

} // namespace

TEST (Port, ANewPortReadsMinusOneAndZerosAndIsNoParameterYet)
{
    // The 32,768-frame buffer is 131,072 bytes of floats, so this port is made on the heap.
    auto signal = std::make_unique<Port<1, 32768, 0>>();
    EXPECT_EQ (signal->getValue(), -1.0f);
    EXPECT_TRUE (allZero (*signal));
    EXPECT_EQ (signal->steps, 0);
    EXPECT_EQ (signal->offset, 0.0f);
    EXPECT_FALSE (signal->isWritten());
    EXPECT_EQ (signal->kind, 0);
    EXPECT_EQ (signal->parameterIndex, -1);
    EXPECT_TRUE (signal->name.isEmpty());
    EXPECT_EQ (signal->waveIndex, 0);

    // Here the step count comes from the constructor argument instead of the third template
    // argument.
    PortBase<1, 1> runtimeStepped (7);
    EXPECT_EQ (runtimeStepped.steps, 7);
    EXPECT_EQ (runtimeStepped.first(), 0.0f);

    Port<1, 1, 8192> pointX;
    EXPECT_EQ (pointX.steps, 8192);
}

TEST (Port, AMonoPortHasNoSecondChannelAndAStereoOnesStartsOneChannelLater)
{
    Port<1, 512, 0> mono;
    Port<2, 512, 0> stereo;

    EXPECT_EQ (mono.channelData[1], nullptr);
    ASSERT_NE (stereo.channelData[1], nullptr);
    // Channel 1 begins exactly 512 floats after channel 0, so both channels share one contiguous
    // block.
    EXPECT_EQ (stereo.channelData[1], stereo.channelData[0] + 512);

    stereo.channelData[1][0] = 0.25f;
    stereo.channelData[0][511] = 0.75f;
    // Writing the first sample of channel 1 and the last of channel 0 leaves first(), channel 0's
    // sample 0, at zero.
    EXPECT_EQ (stereo.first(), 0.0f) << "channels do not overlap";
    EXPECT_EQ (stereo.channelData[1][0], 0.25f);
}

TEST (Port, TheAccessorsReadWhatWasStored)
{
    Port<1, 1, 0> parameter;
    parameter.setValue (0.3f);
    parameter.setFirst (0.4f);
    parameter.setWritten (true);

    EXPECT_EQ (parameter.getValue(), 0.3f);
    EXPECT_EQ (parameter.first(), 0.4f);
    EXPECT_EQ (parameter.channelData[0][0], 0.4f);
    EXPECT_TRUE (parameter.isWritten());
}

TEST (Port, TheStoreHoldsEveryPortAtItsZeroStartAndTheWaveBuffersInFull)
{
    std::unique_ptr<AllPorts> ports (new AllPorts());

    // 10 × (40 × 3 + 32,768 + 16,380 + 524,160) + 2 × 1,024 + 2 × 512 + 6 floats of port data.
    const size_t floats = 10u * (40u * 3u + 32768u + 16380u + 524160u) + 2u * 1024u + 2u * 512u + 6u;
    // A lower bound only: the type may hold more than the port data counted above.
    EXPECT_GE (sizeof (AllPorts), floats * sizeof (float));

    const auto& wave = ports->waveUnits[9];
    EXPECT_EQ (wave.shape.bufferSize, 32768);
    EXPECT_EQ (wave.levels.bufferSize, 16380);
    EXPECT_EQ (wave.tables.bufferSize, 524160);
    EXPECT_TRUE (allZero (wave.tables));
    EXPECT_TRUE (allZero (ports->audioOut));
    EXPECT_EQ (wave.points[39].x.steps, 8192);
    EXPECT_EQ (wave.points[39].type.steps, 4);
    EXPECT_EQ (wave.points[39].y.getValue(), -1.0f);
    EXPECT_EQ (ports->oscMode.steps, 5);
    EXPECT_EQ (ports->loopLength.steps, 18);
    EXPECT_EQ (ports->speedType.steps, 7);
    EXPECT_EQ (ports->mix.value.getValue(), -1.0f);
    EXPECT_EQ (ports->mix.smoothed.bufferSize, 512);
}
