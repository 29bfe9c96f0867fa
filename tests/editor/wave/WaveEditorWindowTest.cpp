#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "WaveTestEditor.h"
#include "editor/base/FakePointer.h"
#include "engine/product/ParameterIndex.h"
#include "engine/wave/WaveProcessor.h"

using namespace zb;
using namespace zb::test;

// The waveform editor in a real window (the test command runs under
// xvfb-run), with the product's processor rendering behind it: mouse input
// comes through the window's peer as JUCE delivers it, with its own
// double-click detection, and the processor renders a block whenever the test
// says so, as a host's audio thread would between two editor ticks.
namespace
{

bool haveDisplay()
{
    const char* display = std::getenv ("DISPLAY");
    return display != nullptr && *display != 0;
}

class WaveEditorWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! haveDisplay())
            GTEST_SKIP() << "no X display";

        processor.prepareToPlay (44100.0, blockSize);
        processor.addListener (&host);
        editor = std::make_unique<WaveTestEditor> (processor);
        processor.primeEditor();

        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);
        peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);

        // Wave 1 is used and shown; let every wave of program 0 finish its rebuild.
        processor.setParameterValue (ParameterIndex::usedWave, 0.0f, false);
        processor.setParameterValue (ParameterIndex::visibleWave, 0.0f, false);
        runBlocks (3 * WaveProcessor::numWaves);
        editor->tick();
    }

    void TearDown() override
    {
        if (editor != nullptr)
            editor->removeFromDesktop();

        editor.reset();
        processor.removeListener (&host);
    }

    // A constant input, so that the output of each channel is its gain.
    void runBlocks (int count)
    {
        for (int block = 0; block < count; ++block)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;

            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 1.0f, blockSize);

            processor.processBlock (buffer, midi);
            left = buffer.getSample (0, blockSize - 1);
            right = buffer.getSample (1, blockSize - 1);
        }
    }

    // The view's pixel (v across, t down) in the window.
    juce::Point<float> at (int t, int v) const
    {
        return { (float) (WaveControl::defaultX + v), (float) (WaveControl::defaultY + t) };
    }

    void send (int t, int v, juce::ModifierKeys mods)
    {
        time += 30;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at (t, v), mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, time);
    }

    // The system pointer is where the button goes down.
    void down (int t, int v)
    {
        pointer.position = peer->localToGlobal (at (t, v)).roundToInt();
        send (t, v, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    }

    void dragTo (int t, int v) { send (t, v, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)); }
    void up (int t, int v)    { send (t, v, {}); }

    void click (int t, int v)
    {
        down (t, v);
        up (t, v);
    }

    int index (int slot, int field) const
    {
        return ParameterIndex::firstPoint + WaveProcessor::pointParameterOffset (0, slot, field);
    }

    float value (int slot, int field) { return processor.getParameterValue (index (slot, field)); }

    const WavePointBlock& points() { return editor->model().getTable().waves[0]; }

    static constexpr int blockSize = 512;

    FakePointer pointer;
    AudioProcessor processor;
    HostRecorder host;
    std::unique_ptr<WaveTestEditor> editor;
    juce::ComponentPeer* peer = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis() - 100000;
    float left = 0.0f, right = 0.0f;
};

} // namespace

TEST_F (WaveEditorWindow, DrawingReachesTheProcessorAsGesturesAndTheSoundTwoBlocksLater)
{
    // A flat wave at the centre: both channels alike.
    editor->wave->postAction (ActionId::shapeFlatCentre);
    editor->tick();
    runBlocks (3);
    ASSERT_NEAR (left, right, 1.0e-4f);

    // A click on the period's middle at fully left makes a smooth point there.
    host.calls.clear();
    click (318, 7);

    EXPECT_EQ (host.gestures(), (std::vector<std::pair<int, float>> { { index (0, 0), 0.5f }, { index (0, 1), 1.0f },
                                                                        { index (0, 2), 0.25f } }));
    EXPECT_FALSE (pointer.hidden) << "shown again after the click";

    // One point alone: the wave is fully left everywhere, from the second block on.
    runBlocks (1);
    EXPECT_NEAR (left, right, 1.0e-4f) << "the first block renders the shape only";
    runBlocks (1);
    EXPECT_GT (left, 0.9f);
    EXPECT_LT (right, 0.1f);
    editor->tick();
    EXPECT_EQ (points().x[0], 4096);

    // A neighbour later in the period, at 6144 (t 441).
    click (441, 140);
    ASSERT_EQ (points().x[1], 6144);

    // Drag the first point down onto the neighbour and 10 pixels beyond: it
    // stops just before it; 11 pixels: it jumps past and holds four moves,
    // the last of which puts the pointer back on the point.
    down (318, 7);
    EXPECT_TRUE (pointer.hidden);

    const struct { int t; int x; } moves[] = {
        { 441, 6143 }, { 451, 6143 }, { 452, 6145 }, { 470, 6145 }, { 490, 6145 }, { 510, 6145 }, { 530, 6145 },
    };

    for (const auto& m : moves)
    {
        pointer.moves.clear();
        dragTo (m.t, 7);
        EXPECT_EQ (points().x[0], m.x) << "t " << m.t;
        EXPECT_EQ (value (0, 0), (float) m.x / 8192.0f) << "t " << m.t;
    }

    ASSERT_EQ (pointer.moves.size(), 1u) << "the fourth held move";
    EXPECT_EQ (pointer.moves[0], peer->localToGlobal (at (editor->model().getGeometry().timeOf (6145), 7)).roundToInt());

    dragTo (540, 7);
    EXPECT_EQ (points().x[0], editor->model().getGeometry().xAt (540));
    up (540, 7);
    EXPECT_FALSE (pointer.hidden);

    // A double click on the neighbour makes it a softer corner (type 2).
    host.calls.clear();
    const int t1 = editor->model().getGeometry().timeOf (6144);
    click (t1, 140);
    click (t1, 140);
    EXPECT_EQ (points().type[1], 2);
    EXPECT_EQ (value (1, 2), 0.5f);
    ASSERT_FALSE (host.gestures().empty());
    EXPECT_EQ (host.gestures().back(), (std::pair<int, float> { index (1, 2), 0.5f }));

    // Undo and redo go to the processor and come back through the queue.
    editor->tick();
    editor->wave->postAction (ActionId::undo);
    editor->tick();
    EXPECT_EQ (value (1, 2), 0.25f);
    editor->tick();
    EXPECT_EQ (points().type[1], 1);

    editor->wave->postAction (ActionId::redo);
    editor->tick();
    EXPECT_EQ (value (1, 2), 0.5f);
    editor->tick();
    EXPECT_EQ (points().type[1], 2);
}
