/*
 * Tests the oscilloscope that the product's AudioProcessor owns, driving it through processBlock
 * as a host would. The fixture sets the tone parameters, records every scopeDataReady action on
 * the processor's dispatcher, attaches a TestSink as the parameter sink, and fills a stereo buffer
 * with a sine and a cosine. runBlocks calls scopeNoticeTaken between blocks unless told not to,
 * which lets a test decide whether the editor keeps up. picture() flattens the min and max of
 * every slot of the four traces, so two states can be compared whole. The tests cover notices,
 * freeze and zoom, clearing on notes, the fold's start phase, one-shots, allocations, and a run
 * with two threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/dsp/ToneTolvane.h"
#include "engine/events/ActionEvent.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/StepRule.h"
#include "engine/product/AudioProcessor.h"
#include "engine/scope/OscilloscopeProcessor.h"
#include "support/AllocationTrap.h"
#include "support/EventRecorder.h"
#include "support/TestSink.h"

using namespace zb;

namespace
{

// The scope on the product's processor, as the deliverables build it.
class ScopeProcessorTest : public ::testing::Test
{
protected:
    // The destructor body runs before any member is destroyed, and editor is declared after
    // processor, so editor is destroyed first. Detaching here keeps the processor from holding a
    // pointer to a destroyed sink while it is torn down.
    ~ScopeProcessorTest() override { processor.setParameterSink (nullptr); }

    ScopeProcessorTest()
    {
        // "2 Bars" beat synced at the 120 bpm of no play head: a quarter
        // hertz, a few columns a block; full "Mix".
        setParameter (processor.loopLengthPort, 12.0f / 18.0f, true);
        setParameter (processor.speedTypePort, StepRule::valueOf (Osc::beatSynced, 7), true);
        setParameter (processor.speedPort, 0.0f, true);
        setParameter (processor.scopeZoomPort, 5.0f / 13.0f, true);
        setParameter (processor.mixPort, 1.0f, true);

        // Only scopeDataReady actions are recorded, so scopeNotices() counts scope notices and
        // nothing else.
        recorder.listen (*processor.dispatcher, EventType::action, ActionId::scopeDataReady);
        // These tests treat a non-null parameter sink as an open editor;
        // FoldsAndTellsOnlyWhileAnEditorIsOpen detaches it to show the scope going idle.
        processor.setParameterSink (&editor);

        // The two channels get different waveforms at different rates, so the left and right
        // traces differ. Both are non-zero at almost every sample, so a folded picture is never
        // blank.
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            buffer.setSample (0, i, std::sin (0.02f * (float) i));
            buffer.setSample (1, i, std::cos (0.03f * (float) i));
        }
    }

    // Values go through the port's parameterIndex into setParameterValue, the same index-based
    // path a host uses.
    void setParameter (AudioProcessor::ParameterPort* port, float value, bool force = false)
    {
        processor.setParameterValue (port->parameterIndex, value, force);
    }

    void setSpeedType (int type) { setParameter (processor.speedTypePort, StepRule::valueOf (type, 7)); }

    // Gives direct access to the oscillator, so tests can retrigger it at a chosen phase or ask
    // whether a one-shot has finished.
    Osc& osc() { return processor.getTone().getOsc(); }

    // Between two blocks the view takes the notice, as an editor whose
    // message thread keeps up does, unless the test says it does not.
    void runBlocks (int count, int length = 1024, bool viewTakesNotices = true)
    {
        for (int block = 0; block < count; ++block)
        {
            // Keeping the existing content means a shorter block reuses the start of the filled
            // signal. A length of 0 gives the empty block that TellsTheEditorOncePerHostBlock
            // uses.
            buffer.setSize (2, length, true, false, true);
            processor.processBlock (buffer, midi);
            // Notes added with noteOnAt apply to the next block only; clearing here keeps them
            // from being played again.
            midi.clear();

            if (viewTakesNotices)
                scope.scopeNoticeTaken();
        }
    }

    // The position is a sample offset within the next processed block, and it splits that block at
    // that offset.
    void noteOnAt (int position, int note = 60)
    {
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), position);
    }

    // Every slot of the four traces.
    std::vector<float> picture() const
    {
        // Order is in-left, in-right, out-left, out-right, with min then max for each slot. Two
        // pictures are equal only when every slot of every trace matches.
        std::vector<float> values;

        for (auto* data : { scope.scopeInLeft(), scope.scopeInRight(), scope.scopeOutLeft(), scope.scopeOutRight() })
            for (int slot = 0; slot < OscilloscopeData::maxColumns; ++slot)
            {
                values.push_back (data->getMin (slot));
                values.push_back (data->getMax (slot));
            }

        return values;
    }

    static bool isBlank (const std::vector<float>& values)
    {
        // Exact zeros count as blank, which is the state of a cleared scope or of one that has
        // never folded.
        return std::all_of (values.begin(), values.end(), [] (float v) { return v == 0.0f; });
    }

    void toggleFreeze()   { processor.dispatcher->post (ActionEvent (ActionId::freezeToggled), false); }
    void clickZoom()      { processor.dispatcher->post (ActionEvent (ActionId::zoomClicked), false); }

    int scopeNotices() { return recorder.countOf (EventType::action, ActionId::scopeDataReady); }

    AudioProcessor processor;
    // Declared after processor, so it binds once the processor exists; the cast relies on the
    // scope processor being an OscilloscopeProcessor.
    OscilloscopeProcessor& scope = static_cast<OscilloscopeProcessor&> (*processor.getScopeProcessor());
    test::TestSink editor;
    test::EventRecorder recorder;
    // The buffer is two channels of 1024 samples, the length runBlocks uses by default.
    juce::AudioBuffer<float> buffer { 2, 1024 };
    juce::MidiBuffer midi;
};

} // namespace

TEST_F (ScopeProcessorTest, RegistersOscilloscopeZoomAsAnOrdinaryParameterOnTheStorePort)
{
    // Looks the port up by its index, so the test also checks that the index maps back to the same
    // port object.
    const auto* port = processor.portAt (processor.scopeZoomPort->parameterIndex);
    ASSERT_EQ (port, &processor.ports->scopeZoom);
    EXPECT_EQ (processor.scopeZoomPort, port);
    EXPECT_EQ (port->name, "Oscilloscope Zoom");
    EXPECT_EQ (port->kind, AudioProcessorBase::ordinaryKind);
    // Zero steps, unlike the stepped speed type parameter.
    EXPECT_EQ (port->steps, 0);
    // The zoom value set in the fixture gives a factor of exactly 1 on the traces.
    EXPECT_EQ (scope.scopeInLeft()->zoomFactor(), 1.0f);
}

TEST_F (ScopeProcessorTest, TellsTheEditorOncePerHostBlockHoweverManyPiecesItHas)
{
    // 2,048 samples split by notes: seven pieces, one notice.
    for (int position : { 3, 100, 101, 700, 1500 })
        noteOnAt (position);

    // However many pieces the notes cut this block into, it yields a single notice.
    runBlocks (1, 2048);
    EXPECT_EQ (scopeNotices(), 1);

    // Each of the three 64-sample blocks adds one notice, because the view takes each notice
    // before the next block.
    runBlocks (3, 64);
    EXPECT_EQ (scopeNotices(), 4);

    // An empty block renders no piece and has nothing new to show.
    runBlocks (1, 0);
    EXPECT_EQ (scopeNotices(), 4);
}

TEST_F (ScopeProcessorTest, SendsNoNewNoticeWhileTheLastOneWaitsToBeTaken)
{
    // A stalled message thread, or blocks of one frame: the notice carries
    // no data, so one waiting says all there is to say.
    runBlocks (600, 1, false);
    // Out of 600 blocks, only the first one notifies, since nothing ever takes the notice.
    EXPECT_EQ (scopeNotices(), 1);
    EXPECT_TRUE (scope.isNoticeWaiting());

    scope.scopeNoticeTaken();
    // Once taken, the next block sends one notice. The two blocks after it add none because that
    // notice is left waiting, so the total is 2, not 4.
    runBlocks (3, 1, false);
    EXPECT_EQ (scopeNotices(), 2);
}

TEST_F (ScopeProcessorTest, ANoticeAFullQueueDroppedIsSentAgainAtTheNextBlock)
{
    // The editor's dispatcher with its action queue filled by others.
    EventDispatcher editorSide (EventDispatcher::queued);
    // With its timer stopped, the editor side never drains its queue unless the test calls
    // timerCallback.
    editorSide.stopTimer();
    test::EventRecorder arrivals;
    arrivals.listen (editorSide, EventType::action, ActionId::scopeDataReady);
    processor.dispatcher->setLinked (&editorSide);

    // Fills the queue to capacity, so the first scope notice cannot be queued.
    for (int i = 0; i < EventDispatcher::queueCapacity; ++i)
        editorSide.post (ActionEvent (ActionId::waveRebuilt), false);

    runBlocks (1, 64, false);
    // A rejected notice must not stay marked as waiting, or no later block would ever send one.
    EXPECT_FALSE (scope.isNoticeWaiting()) << "dropped: nobody will ever take it";

    // Draining the queue by hand makes room. The next block sends again, and the second drain
    // delivers exactly one scope notice.
    editorSide.timerCallback();
    runBlocks (1, 64, false);
    editorSide.timerCallback();
    EXPECT_EQ (arrivals.countOf (EventType::action, ActionId::scopeDataReady), 1);

    // editorSide is a local that dies at the end of the test while the fixture's processor lives
    // on, so the link is cleared first.
    processor.dispatcher->setLinked (nullptr);
}

TEST_F (ScopeProcessorTest, FoldsAndTellsOnlyWhileAnEditorIsOpen)
{
    processor.setParameterSink (nullptr);
    runBlocks (4);
    // Without a sink, four blocks leave every slot at zero and send no notice.
    EXPECT_TRUE (isBlank (picture()));
    EXPECT_EQ (scopeNotices(), 0);

    processor.setParameterSink (&editor);
    runBlocks (1);
    // Attaching a sink makes the very next block fold.
    EXPECT_FALSE (isBlank (picture()));
}

TEST_F (ScopeProcessorTest, FreezeHoldsThePictureUntilPressedAgainOrTheZoomButtonIsClicked)
{
    runBlocks (2);
    toggleFreeze();
    ASSERT_TRUE (scope.isFrozen());

    const auto held = picture();
    runBlocks (3);
    EXPECT_EQ (picture(), held);
    // Two blocks before the freeze plus three while frozen make 5: notices keep coming while the
    // picture is held.
    EXPECT_EQ (scopeNotices(), 5);

    toggleFreeze();
    EXPECT_FALSE (scope.isFrozen());
    runBlocks (1);
    // Once unfrozen, one block is enough to change the held picture.
    EXPECT_NE (picture(), held);

    toggleFreeze();
    // A zoom click ends the freeze. A second click while unfrozen leaves it unfrozen, so zoom does
    // not toggle freeze.
    clickZoom();
    EXPECT_FALSE (scope.isFrozen());
    clickZoom();
    EXPECT_FALSE (scope.isFrozen());
}

TEST_F (ScopeProcessorTest, ANoteClearsTheTracesExceptForTheSyncedSpeedTypes)
{
    // In these cases only beatSynced and fixedSynced keep their traces; every retrig, one-shot and
    // note-speed type clears.
    const struct { int type; bool clears; } cases[] = {
        { Osc::beatSynced, false }, { Osc::beatRetrig, true }, { Osc::beatOneShot, true },
        { Osc::fixedSynced, false }, { Osc::fixedRetrig, true }, { Osc::fixedOneShot, true },
        { Osc::noteSpeed, true },
    };

    // 1/4 at 120 bpm and Speed 0.5: 2 Hz and 10.24 Hz, a few columns a block.
    setParameter (processor.loopLengthPort, 6.0f / 18.0f);
    setParameter (processor.speedPort, 0.5f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        setSpeedType (c.type);
        // Retriggering at phase 0 starts the oscillator for each case, so the one-shot types are
        // running while the two blocks fold.
        osc().retrigger (60, 100, 0.0);
        runBlocks (2);
        ASSERT_FALSE (isBlank (picture()));

        // Called directly, so the outcome depends only on the current speed type.
        scope.resetScopes();
        EXPECT_EQ (isBlank (picture()), c.clears);
    }
}

TEST_F (ScopeProcessorTest, TheFoldStartsAtTheFractionOfTheOscillatorsPhase)
{
    setSpeedType (Osc::beatRetrig);

    // Each phase has a fractional part of 0.75 once negatives wrap upward: -0.25 becomes 0.75, and
    // 1.75 loses its whole turn.
    for (double phase : { -0.25, 1.75, 0.75 })
    {
        osc().retrigger (60, 100, phase);
        // Folds the first 16 samples straight into the scope, so no block or note runs between the
        // retrigger and the fold.
        scope.scopeInput (buffer, 0, 16);

        for (auto* data : { scope.scopeInLeft(), scope.scopeInRight(), scope.scopeOutLeft(), scope.scopeOutRight() })
        {
            EXPECT_EQ (data->getStartPhase(), 0.75f) << "phase " << phase;
            // All four traces share the same start phase and rate.
            EXPECT_EQ (data->getRate(), 0.25f);
        }
    }
}

TEST_F (ScopeProcessorTest, AFinishedOneShotKeepsItsPictureUntilTheNextNote)
{
    // 1/128 at 120 bpm: 64 Hz, so a one-shot is over within a block.
    setParameter (processor.loopLengthPort, 0.0f);
    setSpeedType (Osc::beatOneShot);
    // A first block runs before the note, so the one-shot starts inside an already running stream.
    runBlocks (1);
    noteOnAt (10);
    runBlocks (2);
    ASSERT_TRUE (osc().isFinished());

    const auto held = picture();
    ASSERT_FALSE (isBlank (held));
    runBlocks (2);
    // Two more blocks leave the finished one-shot's picture unchanged.
    EXPECT_EQ (picture(), held);

    // 679 samples at 64 Hz until the next end.
    noteOnAt (0);
    // A 512-sample block ends before the 679 samples, so the oscillator is still running when the
    // test checks it.
    runBlocks (1, 512);
    EXPECT_FALSE (osc().isFinished());
    EXPECT_NE (picture(), held);
}

TEST_F (ScopeProcessorTest, AHostBlockAllocatesNothingWithTheScopeFolding)
{
    if (! test::AllocationTrap::isAvailable())
        GTEST_SKIP() << "the allocation trap is not installed in sanitizer builds";

    // Reserves room for the MIDI events ahead of time.
    midi.ensureSize (4096);
    setSpeedType (Osc::noteSpeed);
    // Four warm-up blocks run before counting, so any allocation on first use is not counted.
    runBlocks (4);

    long allocations = 0;

    for (int block = 0; block < 16; ++block)
    {
        midi.clear();
        // Each block gets a different note at a different offset (0 to 750, inside 1024 samples),
        // so every counted block is split by a note.
        noteOnAt (block * 50, 40 + block);
        // Mix alternates between 0 and 1, so both ends are covered while counting.
        setParameter (processor.mixPort, (float) (block % 2));

        // Only processBlock runs inside the trap; the MIDI and parameter set-up before it is not
        // counted.
        test::AllocationTrap trap;
        processor.processBlock (buffer, midi);
        allocations += trap.count();
    }

    EXPECT_EQ (allocations, 0);
}

// Suite name holds "Concurrency": the ThreadSanitizer build runs it.
TEST (ScopeProcessorConcurrency, FreezeAndTheEditorLinkChangeWhileBlocksAreProcessed)
{
    AudioProcessor processor;
    test::TestSink editor;
    std::atomic<bool> stop { false };
    auto& scope = static_cast<OscilloscopeProcessor&> (*processor.getScopeProcessor());
    test::EventRecorder recorder;
    recorder.listen (*processor.dispatcher, EventType::action, ActionId::scopeDataReady);
    int clicks = 0;

    // Each pass posts a zoom click when i is a multiple of 3 and a freeze toggle otherwise, and
    // attaches or detaches the sink on alternate passes. clicks is read only after join, which
    // orders that read after the thread's writes.
    std::thread messageThread ([&] {
        for (int i = 0; ! stop.load(); ++i)
        {
            processor.dispatcher->post (ActionEvent (i % 3 == 0 ? ActionId::zoomClicked : ActionId::freezeToggled), false);
            processor.setParameterSink (i % 2 == 0 ? &editor : nullptr);
            clicks = i + 1;
        }

        // Ends detached, whichever pass the stop landed on.
        processor.setParameterSink (nullptr);
    });

    juce::AudioBuffer<float> buffer (2, 1024);
    juce::MidiBuffer midi;

    for (int block = 0; block < 500; ++block)
    {
        // Writes a ramp into one channel, switching channel each block, so the input keeps
        // changing.
        for (int i = 0; i < 1024; ++i)
            buffer.setSample (block % 2, i, (float) i / 1024.0f);

        processor.processBlock (buffer, midi);
    }

    stop = true;
    messageThread.join();

    // No click was lost on the way to the audio thread's flag: it ends where
    // the clicks, replayed in order, put it. The link ends detached, and the
    // editor heard of new data at most once a block.
    bool frozen = false;

    // Replays the clicks: a zoom click unfreezes and a toggle flips. With 4 clicks, i = 0 gives
    // false, 1 gives true, 2 gives false, and 3 (a zoom) gives false.
    for (int i = 0; i < clicks; ++i)
        frozen = i % 3 == 0 ? false : ! frozen;

    EXPECT_EQ (scope.isFrozen(), frozen) << clicks << " clicks";
    EXPECT_EQ (processor.getParameterSink(), nullptr);
    // At most one notice per block over 500 blocks.
    EXPECT_LE (recorder.countOf (EventType::action, ActionId::scopeDataReady), 500);
    // Empties the record, so the counts below start from zero, as the expected 4 shows.
    recorder.take();

    // And the scope still works: running, it folds a steady input into whole
    // columns; frozen, it holds every column and still tells the editor each
    // block (whose view takes each notice before the next block).
    const auto steadyBlocks = [&] (float level) {
        // Each block is filled with one constant level on both channels, and the notice is taken
        // before the block, so every block may notify.
        for (int block = 0; block < 4; ++block)
        {
            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), level, 1024);

            scope.scopeNoticeTaken();
            processor.processBlock (buffer, midi);
        }
    };
    const auto columns = [&] {
        std::vector<float> values;

        for (auto* data : { scope.scopeInLeft(), scope.scopeInRight(), scope.scopeOutLeft(), scope.scopeOutRight() })
            for (int slot = 0; slot < OscilloscopeData::maxColumns; ++slot)
                values.insert (values.end(), { data->getMin (slot), data->getMax (slot) });

        return values;
    };
    // A slot whose min and max both equal the level can only come from a column folded entirely
    // from the steady input.
    const auto hasColumnOf = [] (const OscilloscopeData& data, float level) {
        for (int slot = 0; slot < OscilloscopeData::maxColumns; ++slot)
            if (data.getMin (slot) == level && data.getMax (slot) == level)
                return true;

        return false;
    };

    processor.setParameterSink (&editor);
    // Whatever state the replay left, a zoom click ensures the scope is running.
    processor.dispatcher->post (ActionEvent (ActionId::zoomClicked), false);
    steadyBlocks (-0.625f);
    EXPECT_TRUE (hasColumnOf (*scope.scopeInLeft(), -0.625f));
    EXPECT_TRUE (hasColumnOf (*scope.scopeInRight(), -0.625f));
    EXPECT_EQ (recorder.countOf (EventType::action, ActionId::scopeDataReady), 4);

    processor.dispatcher->post (ActionEvent (ActionId::freezeToggled), false);
    const auto held = columns();
    steadyBlocks (0.375f);
    // Frozen, the four blocks at a new level change no slot but still add four notices.
    EXPECT_EQ (columns(), held);
    EXPECT_EQ (recorder.countOf (EventType::action, ActionId::scopeDataReady), 8);

    processor.setParameterSink (nullptr);
}
