/*
 * Checks how the processor turns a block of audio and MIDI into rendered pieces and tone calls,
 * using a TestProcessor whose scope logs each piece's start, length and clock and whose tones log
 * every call. Each block is cut into sub-blocks of at most 512 samples, and each note event splits
 * its sub-block at its position. This lets the clock, the pieces and the order of tone calls be
 * checked against an AudioMath reference. Later sections cover the single-tone, polyphonic, mono
 * and legato play modes, the status texts sent when polyphony runs out, and NoteQueue's ordering
 * on its own.
 */
#include <gtest/gtest.h>

#include "engine/math/AudioMath.h"
#include "engine/processor/NoteQueue.h"
#include "support/EventRecorder.h"
#include "support/TestProcessor.h"

using namespace zb;
using namespace zb::test;

namespace
{

// Start and length of one rendered piece, compared field by field; the output operator lets gtest
// print mismatches.
struct Span
{
    int start;
    int length;

    bool operator== (const Span& other) const { return start == other.start && length == other.length; }
};

std::ostream& operator<< (std::ostream& out, const Span& p)
{
    return out << "(" << p.start << ", " << p.length << ")";
}

using Call = TestTone::Call;

// Runs blocks through a test processor and reads back what was rendered.
class NoteFixture : public ::testing::Test
{
protected:
    explicit NoteFixture (TestProcessor::Options options = {}) : processor (options)
    {
        // Only status text is recorded; the polyphony messages below arrive there.
        recorder.listen (*processor.dispatcher, EventType::text, StringId::status);
    }

    void run (int numSamples, const juce::MidiBuffer& midi = {}, int channels = 2)
    {
        juce::AudioBuffer<float> buffer (channels, numSamples);
        buffer.clear();
        // processBlock takes the MIDI buffer by reference, so it gets a copy and the caller's
        // buffer stays as built.
        juce::MidiBuffer copy (midi);
        processor.processBlock (buffer, copy);
    }

    std::vector<Span> takePieces()
    {
        std::vector<Span> result;

        // Reads every piece logged so far and then clears the log, so the next call sees only
        // later pieces.
        for (const auto& piece : processor.scope().pieces.entries())
            result.push_back ({ piece.start, piece.length });

        processor.scope().pieces.clear();
        return result;
    }

    std::vector<TestTone::Entry> calls (int tone = 0)
    {
        return processor.tone (tone).calls.entries();
    }

    static juce::MidiBuffer notes (std::initializer_list<std::pair<juce::MidiMessage, int>> events)
    {
        juce::MidiBuffer midi;

        for (const auto& [message, position] : events)
            midi.addEvent (message, position);

        return midi;
    }

    static juce::MidiMessage on (int note, int velocity = 100) { return juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity); }
    // Note-offs here always carry release velocity 64 on channel 1, like the note-ons.
    static juce::MidiMessage off (int note) { return juce::MidiMessage::noteOff (1, note, (juce::uint8) 64); }

    TestProcessor processor;
    EventRecorder recorder;
};

class NoteSplitting : public NoteFixture {};

} // namespace

TEST_F (NoteSplitting, ABlockIsRenderedInSubBlocksOf512AndTheClockAdvancesByEachOne)
{
    AudioMath reference;
    // 1300 samples split as 512 + 512 + 276, with the last sub-block taking the remainder.
    run (1300);

    const auto pieces = processor.scope().pieces.entries();
    ASSERT_EQ (pieces.size(), 3u);

    const Span expected[] = { { 0, 512 }, { 512, 512 }, { 1024, 276 } };

    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ ((Span { pieces[i].start, pieces[i].length }), expected[i]);
        // The clock holds the position of each piece's first sample.
        EXPECT_EQ (pieces[i].seconds, reference.getSeconds()) << i;
        EXPECT_EQ (pieces[i].ppq, reference.getPpq()) << i;
        // Each piece sees the clock at its own first sample, so the reference advances by each
        // piece's length in turn.
        reference.advanceClock (expected[i].length);
    }

    EXPECT_EQ (processor.math->getSeconds(), reference.getSeconds());
    EXPECT_EQ (processor.math->getPpq(), reference.getPpq());
    // The per-block work (begin, end, wave rebuild, MIDI merge and finish) runs once per
    // processBlock, not once per sub-block.
    EXPECT_EQ (processor.blocksBegun.load(), 1);
    EXPECT_EQ (processor.blocksEnded.load(), 1);
    EXPECT_EQ (processor.wave().rebuilds.load(), 1);
    EXPECT_EQ (processor.midiPorts().merges.load(), 1);
    EXPECT_EQ (processor.midiPorts().finishes.load(), 1);
}

TEST_F (NoteSplitting, ANoteSplitsItsSubBlockAtItsPosition)
{
    AudioMath reference;
    // A note at 700 lies in the second sub-block (512 to 1023), which splits into 188 samples
    // before it and 324 after it.
    run (1024, notes ({ { on (60, 90), 700 } }));

    const auto pieces = processor.scope().pieces.entries();
    ASSERT_EQ (pieces.size(), 3u);
    EXPECT_EQ ((Span { pieces[1].start, pieces[1].length }), (Span { 512, 188 }));
    EXPECT_EQ ((Span { pieces[2].start, pieces[2].length }), (Span { 700, 324 }));

    // During the piece after the note the clock holds the position of sample 700.
    reference.advanceClock (512);
    reference.advanceClock (188);
    EXPECT_EQ (pieces[2].seconds, reference.getSeconds());
    EXPECT_EQ (pieces[2].ppq, reference.getPpq());

    // Moved back by the pieces and forward by the whole sub-block, as processBlock does it.
    reference.advanceClock (-188);
    reference.advanceClock (512);
    EXPECT_EQ (processor.math->getSeconds(), reference.getSeconds());

    const auto toneCalls = calls();
    ASSERT_EQ (toneCalls.size(), 1u);
    EXPECT_EQ (toneCalls[0].call, TestTone::noteOnCall);
    EXPECT_EQ (toneCalls[0].note, 60);
    EXPECT_EQ (toneCalls[0].velocity, 90);
    EXPECT_TRUE (toneCalls[0].retrigger);
    EXPECT_EQ (toneCalls[0].previousNote, -1);
    // Two pieces, (0, 512) and (512, 188), were rendered before the note-on reached the tone.
    EXPECT_EQ (toneCalls[0].rendersBefore, 2);
    EXPECT_EQ (processor.scope().resets.load(), 1);
}

// In these cases a note at 0 leaves an empty piece before it, and two notes at one position share
// one split. Notes at 511 and 512 give a one-sample piece and then an empty piece at the start of
// the next sub-block, with three renders before the second note. An empty block renders and calls
// nothing.
TEST_F (NoteSplitting, PiecesAroundEventsInOneBlock)
{
    const struct
    {
        const char* what;
        std::vector<std::pair<int, int>> notesAt;   // (note, position)
        int blockSize;
        std::vector<Span> pieces;
        std::vector<long> rendersBeforeEachNote;
    } cases[] = {
        { "a note at 0", { { 60, 0 } }, 512, { { 0, 0 }, { 0, 512 } }, { 1 } },
        { "two notes at one position", { { 60, 300 }, { 62, 300 } }, 512, { { 0, 300 }, { 300, 212 } }, { 1, 1 } },
        { "notes at the end of a sub-block and the start of the next", { { 60, 511 }, { 62, 512 } }, 1024,
          { { 0, 511 }, { 511, 1 }, { 512, 0 }, { 512, 512 } }, { 1, 3 } },
        { "an empty block", { { 60, 0 } }, 0, {}, {} },
    };

    for (const auto& c : cases)
    {
        TestProcessor fresh;
        juce::MidiBuffer midi;

        for (const auto& [note, position] : c.notesAt)
            midi.addEvent (on (note), position);

        juce::AudioBuffer<float> buffer (2, c.blockSize);
        fresh.processBlock (buffer, midi);

        std::vector<Span> pieces;
        for (const auto& piece : fresh.scope().pieces.entries())
            pieces.push_back ({ piece.start, piece.length });

        EXPECT_EQ (pieces, c.pieces) << c.what;

        std::vector<long> renders;
        for (const auto& call : fresh.tone (0).calls.entries())
            renders.push_back (call.rendersBefore);

        EXPECT_EQ (renders, c.rendersBeforeEachNote) << c.what;
    }
}

TEST_F (NoteSplitting, AnEmptyBlockStillHandlesItsMidiAndTheNoteWaitsForAudio)
{
    // With zero samples no piece is rendered, but the per-block MIDI work still runs and the
    // note-on is held back.
    run (0, notes ({ { on (60), 0 }, { juce::MidiMessage::controllerEvent (1, 7, 10), 0 } }));

    EXPECT_TRUE (takePieces().empty());
    EXPECT_EQ (processor.wave().rebuilds.load(), 1);
    EXPECT_EQ (processor.midiPorts().finishes.load(), 1);
    EXPECT_TRUE (calls().empty());

    run (512);
    // The held note plays at position 0 of the next block, which leaves an empty piece before it.
    const std::vector<Span> expected = { { 0, 0 }, { 0, 512 } };
    EXPECT_EQ (takePieces(), expected);
    EXPECT_EQ (calls().size(), 1u);
}

TEST_F (NoteSplitting, ANoteBeyondTheBlockWaitsForTheNextOne)
{
    // 1100 is past this 1024-sample block, so the note is carried over to 1100 - 1024 = 76 in the
    // next block.
    run (1024, notes ({ { on (60), 1100 } }));

    const std::vector<Span> first = { { 0, 512 }, { 512, 512 } };
    EXPECT_EQ (takePieces(), first);
    EXPECT_TRUE (calls().empty());

    run (1024);
    const std::vector<Span> second = { { 0, 76 }, { 76, 436 }, { 512, 512 } };
    EXPECT_EQ (takePieces(), second);
    ASSERT_EQ (calls().size(), 1u);
    // The count spans blocks: two pieces from the first block and the (0, 76) piece of the second.
    EXPECT_EQ (calls()[0].rendersBefore, 3);
}

TEST_F (NoteSplitting, ACarriedOverNoteAfterANewEarlierOneKeepsPositionOrder)
{
    run (1024, notes ({ { on (50), 1100 } }));
    takePieces();

    // 50 waits at 76; 60 comes earlier at 10, and 70 at 76 comes after the waiting 50.
    run (1024, notes ({ { on (60), 10 }, { on (70), 76 } }));

    const std::vector<Span> expected = { { 0, 10 }, { 10, 66 }, { 76, 436 }, { 512, 512 } };
    EXPECT_EQ (takePieces(), expected);

    const auto toneCalls = calls();
    ASSERT_EQ (toneCalls.size(), 3u);
    EXPECT_EQ (toneCalls[0].note, 60);
    EXPECT_EQ (toneCalls[1].note, 50);
    EXPECT_EQ (toneCalls[2].note, 70);
    // 50 and 70 share position 76 with no piece between them, so both follow the same number of
    // renders.
    EXPECT_EQ (toneCalls[1].rendersBefore, toneCalls[2].rendersBefore);
}

TEST_F (NoteSplitting, DeviceMidiIsMergedBeforeTheNotesAreRead)
{
    // Queued device MIDI is merged before notes are read, so this note at 100 splits the first
    // sub-block.
    processor.midiPorts().queueDeviceMessage (on (64), 100);
    run (512);

    const std::vector<Span> expected = { { 0, 100 }, { 100, 412 } };
    EXPECT_EQ (takePieces(), expected);
    ASSERT_EQ (calls().size(), 1u);
    EXPECT_EQ (calls()[0].note, 64);
}

TEST_F (NoteSplitting, AnOpenMidiOutputShiftsTheClockByTheBlockDuringIt)
{
    AudioMath reference;
    processor.midiPorts().outputOpen = true;

    run (600);

    const auto pieces = processor.scope().pieces.entries();
    ASSERT_EQ (pieces.size(), 2u);
    reference.advanceClock (600);
    // With the output open, the clock runs one block ahead while the pieces render, so the first
    // piece sees it already advanced by 600.
    EXPECT_EQ (pieces[0].seconds, reference.getSeconds());

    reference.advanceClock (512);
    reference.advanceClock (88);
    reference.advanceClock (-600);
    // After the block the shift is taken back: 600 + 512 + 88 - 600 leaves the clock 600 samples
    // on, as without an open output.
    EXPECT_EQ (processor.math->getSeconds(), reference.getSeconds());
}

TEST_F (NoteSplitting, ABufferWithoutTwoChannelsPassesUntouched)
{
    juce::AudioBuffer<float> mono (1, 256);
    mono.clear();
    mono.setSample (0, 10, 0.5f);
    juce::MidiBuffer midi = notes ({ { on (60), 10 } });

    // Only a two-channel buffer is processed; this mono one keeps its sample at 10 and its MIDI
    // event, and nothing is rendered.
    processor.processBlock (mono, midi);

    EXPECT_TRUE (takePieces().empty());
    EXPECT_EQ (mono.getSample (0, 10), 0.5f);
    EXPECT_EQ (midi.getNumEvents(), 1);
    EXPECT_TRUE (calls().empty());
}

TEST_F (NoteSplitting, AFloodOfNotesIsCutAtTheQueueCapacityAndCounted)
{
    juce::MidiBuffer midi;

    // 3000 note-ons from 600 to 3599, all beyond the first 512-sample block, so every one has to
    // be queued.
    for (int i = 0; i < 3000; ++i)
        midi.addEvent (on (i % 128), 600 + i);

    run (512, midi);
    // Notes beyond NoteQueue::capacity are dropped and counted instead of stored.
    EXPECT_EQ (processor.droppedNoteEvents(), 3000 - NoteQueue::capacity);

    // Nine blocks in all cover 4608 samples, past every queued position, so each kept note gets
    // played.
    for (int block = 0; block < 8; ++block)
        run (512);

    // No piece may have a negative length while the carried notes are worked through.
    for (const auto& piece : takePieces())
        ASSERT_GE (piece.length, 0);

    EXPECT_EQ (processor.tone (0).calls.count(), NoteQueue::capacity);
}

//==============================================================================
namespace
{
class SingleToneMode : public NoteFixture {};
}

TEST_F (SingleToneMode, EveryNoteOnRestartsTheOneToneAndNoteOffsChangeNothing)
{
    // Note 62 is ended by a note-on with velocity 0 at 300.
    run (512, notes ({ { on (60), 0 }, { on (62), 100 }, { off (60), 200 },
                       { juce::MidiMessage::noteOn (1, 62, (juce::uint8) 0), 300 } }));

    const auto toneCalls = calls();
    ASSERT_EQ (toneCalls.size(), 4u);
    EXPECT_EQ (toneCalls[0].call, TestTone::noteOnCall);
    EXPECT_EQ (toneCalls[1].call, TestTone::noteOnCall);
    EXPECT_EQ (toneCalls[1].note, 62);
    // In this mode each note-on restarts the single tone, even while 60 is still held.
    EXPECT_TRUE (toneCalls[1].retrigger);

    // A note-off and a note-on of velocity 0 both arrive as noteOff (-1, 0).
    for (size_t i = 2; i < 4; ++i)
    {
        EXPECT_EQ (toneCalls[i].call, TestTone::noteOffCall);
        EXPECT_EQ (toneCalls[i].note, -1);
        EXPECT_EQ (toneCalls[i].velocity, 0);
    }

    EXPECT_TRUE (recorder.take().empty());
}

TEST_F (SingleToneMode, TheNoteFilterLetsOneNoteThroughButNeverStopsAllNotesOff)
{
    // Only note 60 passes the filter, so 61's note-on and note-off never reach the tone or split a
    // piece.
    processor.setNoteFilter (60);
    run (512, notes ({ { on (61), 10 }, { on (60), 20 }, { off (61), 30 },
                       { juce::MidiMessage::allNotesOff (3), 40 } }));

    const auto toneCalls = calls();
    ASSERT_EQ (toneCalls.size(), 2u);
    EXPECT_EQ (toneCalls[0].call, TestTone::noteOnCall);
    EXPECT_EQ (toneCalls[0].note, 60);
    EXPECT_EQ (toneCalls[1].call, TestTone::noteOffCall);

    // Pieces split only at 20 (note 60) and at 40 (all notes off, sent on channel 3).
    const std::vector<Span> expected = { { 0, 20 }, { 20, 20 }, { 40, 472 } };
    EXPECT_EQ (takePieces(), expected);
}

//==============================================================================
namespace
{

// Builds options for polyphonic play with the given tone count, polyphony limit and tone limit.
TestProcessor::Options polyphonic (int tones, int maxPolyphony, int maxTones)
{
    TestProcessor::Options options;
    options.playMode = AudioProcessorNotesBase::polyphonicMode;
    options.tones = tones;
    options.maxPolyphony = maxPolyphony;
    options.maxTones = maxTones;
    return options;
}

class PolyphonicMode : public NoteFixture
{
protected:
    // Three tones but a polyphony of 2, so a third note has to make room among the sounding or
    // releasing tones.
    PolyphonicMode() : NoteFixture (polyphonic (3, 2, 3)) {}
};

class SmallPolyphonicMode : public NoteFixture
{
protected:
    // One tone and a polyphony of 1: a second held note has nowhere to go.
    SmallPolyphonicMode() : NoteFixture (polyphonic (1, 1, 1)) {}
};

// Monophonic options with two tones, so a new note can start on the second tone while the first is
// still releasing.
TestProcessor::Options monophonic (int mode)
{
    TestProcessor::Options options;
    options.playMode = mode;
    options.tones = 2;
    options.maxPolyphony = 1;
    options.maxTones = 2;
    return options;
}

class MonoMode : public NoteFixture
{
protected:
    MonoMode() : NoteFixture (monophonic (AudioProcessorNotesBase::monoMode)) {}
};

class LegatoMode : public NoteFixture
{
protected:
    LegatoMode() : NoteFixture (monophonic (AudioProcessorNotesBase::legatoMode)) {}
};

// Status texts the processor is expected to post when polyphony runs out.
const juce::String refused ("Unable to play note. Maximum polyphony has been reached.");
const juce::String fadedOut ("Releasing note faded out. Maximum polyphony has been reached.");
const juce::String cutOff ("Releasing note cut off. Maximum polyphony has been reached.");

} // namespace

TEST_F (SmallPolyphonicMode, ASecondNoteBeyondThePolyphonyIsRefused)
{
    run (512, notes ({ { on (60), 0 }, { on (62), 10 } }));

    // 62 is refused: only 60 reaches the tone, and one refusal status is posted.
    ASSERT_EQ (calls().size(), 1u);
    EXPECT_EQ (calls()[0].note, 60);
    const std::vector<RecordedEvent> expected = { textEvent (StringId::status, refused) };
    EXPECT_EQ (recorder.take(), expected);
}

TEST_F (SmallPolyphonicMode, AFinishedToneReturnsToTheFreePool)
{
    run (512, notes ({ { on (60), 0 }, { off (60), 10 } }));
    // A tone reported finished during a block goes back to the free pool; the flag is cleared
    // before 64 takes that tone.
    processor.tone (0).finished = true;
    run (512);
    processor.tone (0).finished = false;

    run (512, notes ({ { on (64), 0 } }));

    const auto toneCalls = calls();
    ASSERT_EQ (toneCalls.size(), 3u);
    EXPECT_EQ (toneCalls[2].call, TestTone::noteOnCall);
    EXPECT_EQ (toneCalls[2].note, 64);
    // Even after going through the pool, the tone has 60 as its previous note.
    EXPECT_EQ (toneCalls[2].previousNote, 60);
    EXPECT_TRUE (recorder.take().empty());
}

TEST_F (PolyphonicMode, ReleasingTonesAreFadedOutAndThenCutOffWhenTheLimitsAreReached)
{
    // Notes 60 and 62 sound; 60 is released; 64 takes the third tone and fades 60 out.
    run (512, notes ({ { on (60), 0 }, { on (62), 1 }, { off (60), 2 }, { on (64), 3 } }));

    auto first = calls (0);
    ASSERT_EQ (first.size(), 3u);
    EXPECT_EQ (first[0].note, 60);
    // Releasing 60 sends noteOff (-1) to tone 0, which still counts toward the polyphony of 2.
    EXPECT_EQ (first[1].call, TestTone::noteOffCall);
    EXPECT_EQ (first[1].note, -1);
    // With 62 sounding and 60 releasing, 64 reaches the limit of 2, so tone 0 fades out and 64
    // takes tone 2.
    EXPECT_EQ (first[2].call, TestTone::fadeOutCall);
    EXPECT_EQ (calls (1)[0].note, 62);
    EXPECT_EQ (calls (1)[0].previousNote, 60);
    ASSERT_EQ (calls (2).size(), 1u);
    EXPECT_EQ (calls (2)[0].note, 64);
    // Each new tone's previous note is the note started just before it: 60 for 62, and 62 for 64.
    EXPECT_EQ (calls (2)[0].previousNote, 62);

    // 62 is released; 65 finds every tone in use and cuts off the fading one.
    run (512, notes ({ { off (62), 0 }, { on (65), 1 } }));

    first = calls (0);
    ASSERT_EQ (first.size(), 4u);
    // The fading tone 0 is cut off and reused for 65, which has 64 as its previous note.
    EXPECT_EQ (first[3].call, TestTone::noteOnCall);
    EXPECT_EQ (first[3].note, 65);
    EXPECT_EQ (first[3].previousNote, 64);

    const std::vector<RecordedEvent> expected = { textEvent (StringId::status, fadedOut),
                                                  textEvent (StringId::status, cutOff) };
    // One status for the fade in the first block, and one for the cut-off in the second.
    EXPECT_EQ (recorder.take(), expected);
}

TEST_F (PolyphonicMode, AllNotesOffReleasesEveryActiveTone)
{
    run (512, notes ({ { on (60), 0 }, { on (62), 1 }, { juce::MidiMessage::allNotesOff (1), 2 } }));

    for (int tone = 0; tone < 2; ++tone)
    {
        const auto toneCalls = calls (tone);
        ASSERT_EQ (toneCalls.size(), 2u) << tone;
        // All notes off reaches each of the two tones that were sounding.
        EXPECT_EQ (toneCalls[1].call, TestTone::allNotesOffCall);
    }

    // Released tones still count against the polyphony until they finish.
    run (512, notes ({ { on (70), 0 } }));
    // Both released tones still count against the limit of 2, so tone 0 fades out and 70 starts on
    // the free tone 2.
    EXPECT_EQ (calls (0).back().call, TestTone::fadeOutCall);
    EXPECT_EQ (calls (2).at (0).note, 70);
    const std::vector<RecordedEvent> expected = { textEvent (StringId::status, fadedOut) };
    EXPECT_EQ (recorder.take(), expected);
}

TEST_F (MonoMode, AHeldNoteMovesTheOneToneAndReleasesFallBackToTheLastHeldNote)
{
    // 60 and then 62 are held; 62 and then 60 are released.
    run (512, notes ({ { on (60, 80), 0 }, { on (62, 90), 10 }, { off (62), 20 }, { off (60), 30 } }));

    const auto toneCalls = calls (0);
    ASSERT_EQ (toneCalls.size(), 4u);
    EXPECT_EQ (toneCalls[0].call, TestTone::noteOnCall);
    EXPECT_TRUE (toneCalls[0].retrigger);
    EXPECT_EQ (toneCalls[0].previousNote, -1);

    // The second note while one sounds: the same tone, no retrigger.
    EXPECT_EQ (toneCalls[1].call, TestTone::noteOnCall);
    EXPECT_EQ (toneCalls[1].note, 62);
    EXPECT_FALSE (toneCalls[1].retrigger);

    // Releasing 62 goes back to the held 60 with its velocity.
    EXPECT_EQ (toneCalls[2].call, TestTone::noteOffCall);
    EXPECT_EQ (toneCalls[2].note, 60);
    EXPECT_EQ (toneCalls[2].velocity, 80);

    // Nothing held any more: the tone is released.
    EXPECT_EQ (toneCalls[3].call, TestTone::noteOffCall);
    EXPECT_EQ (toneCalls[3].note, -1);

    // A new note takes a free tone and learns the last note.
    run (512, notes ({ { on (67), 0 } }));
    ASSERT_EQ (calls (1).size(), 1u);
    // Tone 0 is still releasing, so 67 starts on tone 1 and gets 62, the last note played, as its
    // previous note.
    EXPECT_EQ (calls (1)[0].previousNote, 62);
}

TEST_F (LegatoMode, FallingBackToAHeldNoteCarriesNoVelocityAndNewTonesNoPreviousNote)
{
    run (512, notes ({ { on (60, 80), 0 }, { on (62, 90), 10 }, { off (62), 20 }, { off (60), 30 } }));

    const auto toneCalls = calls (0);
    ASSERT_EQ (toneCalls.size(), 4u);
    EXPECT_EQ (toneCalls[2].note, 60);
    // Unlike mono mode, falling back to 60 carries velocity 0, not 60's 80.
    EXPECT_EQ (toneCalls[2].velocity, 0);

    run (512, notes ({ { on (67), 0 } }));
    ASSERT_EQ (calls (1).size(), 1u);
    // In legato mode a new tone gets no previous note.
    EXPECT_EQ (calls (1)[0].previousNote, -1);
}

//==============================================================================
TEST (NoteQueue, KeepsPositionOrderAndArrivalOrderWithinAPosition)
{
    // Entries are sorted by position and, within one position, by arrival; the negative position
    // is stored as 0.
    NoteQueue queue;
    const int positions[] = { 50, 10, 50, -3, 20 };

    for (int i = 0; i < 5; ++i)
        queue.add ({ positions[i], i, 0, NoteEvent::noteOn });

    const int expectedNotes[] = { 3, 1, 4, 0, 2 };
    const int expectedPositions[] = { 0, 10, 20, 50, 50 };

    ASSERT_EQ (queue.size(), 5);

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (queue.at (i).note, expectedNotes[i]);
        EXPECT_EQ (queue.at (i).position, expectedPositions[i]);
    }

    queue.popFront();
    // After popFront, shiftPositions (10) subtracts 10 from each position: note 1 at 10 moves to
    // 0, and the last 50 moves to 40.
    queue.shiftPositions (10);
    EXPECT_EQ (queue.front().position, 0);
    EXPECT_EQ (queue.at (3).position, 40);
}
