/*
 * Turns note messages into queued, sample-timed events and plays them through a pool of tones.
 * handleMidi queues note-on, note-off and all-notes-off events. processSubBlock splits each
 * sub-block at the positions of those events, renders every piece with renderSubBlock and handles
 * the events between pieces. Each event moves tones between four lists: free, active, releasing
 * and fading. takeTone decides which tone a new note gets once polyphony runs out. In mono and
 * legato modes the held-notes list lets a released key hand the sound back to the newest key still
 * held.
 */
#include "engine/processor/AudioProcessorNotesBase.h"

#include <algorithm>

#include "engine/math/AudioMath.h"
#include "engine/processor/AudioProcessorMixin.h"
#include "engine/processor/ToneBase.h"

namespace zb
{

namespace
{
    // Status texts for postStatus, one for each polyphony outcome in startNote and takeTone.
    const juce::String polyphonyReachedText ("Unable to play note. Maximum polyphony has been reached.");
    const juce::String fadedOutText ("Releasing note faded out. Maximum polyphony has been reached.");
    const juce::String cutOffText ("Releasing note cut off. Maximum polyphony has been reached.");

    // The MIDI control-change number for All Notes Off.
    constexpr int allNotesOffController = 123;
}

AudioProcessorNotesBase::AudioProcessorNotesBase() = default;

AudioProcessorNotesBase::~AudioProcessorNotesBase() = default;

void AudioProcessorNotesBase::registerTone (ToneBase* tone)
{
    if (tone == nullptr)
        return;

    // A tone is in one pool at a time, so each pool needs room for all of them.
    ++numTones;
    activeTones.reserve (numTones);
    freeTones.reserve (numTones);
    releasingTones.reserve (numTones);
    fadingTones.reserve (numTones);

    // playMode must already be set here. Modes 0–2 start each tone as free. Any other mode files
    // it as active under singleToneKey, where the single-tone branches of startNote, stopNote and
    // stopAllNotes look for it at index 0.
    if (playMode == polyphonicMode || playMode == monoMode || playMode == legatoMode)
        freeTones.pushBack (0, tone);
    else
        activeTones.insertSorted (singleToneKey, tone);
}

//==============================================================================
void AudioProcessorNotesBase::handleMidi (juce::MidiBuffer& midi)
{
    AudioProcessorBase::handleMidi (midi);

    if (midi.isEmpty())
        return;

    // The filter is read once per buffer, so a concurrent setNoteFilter cannot change it halfway
    // through the loop.
    const int filter = noteFilter.load (std::memory_order_relaxed);

    for (const auto metadata : midi)
    {
        // Two-byte messages such as program change are skipped before their missing third byte is
        // read.
        if (metadata.numBytes < 3)
            continue;

        // The channel nibble is masked off, so the same note on any channel is the same event.
        const int status = metadata.data[0] & 0xf0;
        const int number = metadata.data[1] & 0x7f;
        const int velocity = metadata.data[2] & 0x7f;
        // A filter of -1 lets every note through. Otherwise only the one note number passes, for
        // note-ons and note-offs alike.
        const bool passes = filter < 0 || filter == number;

        NoteEvent event;
        event.position = metadata.samplePosition;

        // By MIDI convention, a note-on with velocity 0 counts as a note-off.
        if (status == 0x80 || (status == 0x90 && velocity == 0))
        {
            if (! passes)
                continue;

            event.note = number;
            event.kind = NoteEvent::noteOff;
        }
        else if (status == 0x90)
        {
            if (! passes)
                continue;

            event.note = number;
            event.velocity = velocity;
            event.kind = NoteEvent::noteOn;
        }
        else if (status == 0xb0 && number == allNotesOffController)
        {
            // All-notes-off ignores the note filter and leaves note and velocity at their
            // defaults.
            event.kind = NoteEvent::allNotesOff;
        }
        else
        {
            continue;
        }

        // The position is relative to the start of this buffer, and processSubBlock consumes it.
        noteQueue.add (event);
    }
}

// Inline: every piece of every block comes through here.
inline void AudioProcessorNotesBase::renderSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int start, int length)
{
    // Order per piece: scope input, beforeTones, then the active, releasing and fading pools,
    // afterTones, and scope output last.
    auto* scope = getScopeProcessor();

    if (scope != nullptr)
        scope->scopeInput (buffer, start, length);

    beforeTones (length);

    // Most pools are empty most of the time (the product's one tone never leaves the active pool).
    if (! activeTones.isEmpty())
        renderPool (activeTones, buffer, start, length);

    if (! releasingTones.isEmpty())
        renderPool (releasingTones, buffer, start, length);

    if (! fadingTones.isEmpty())
        renderPool (fadingTones, buffer, start, length);

    afterTones (buffer, midi, start, length);

    if (scope != nullptr)
        scope->scopeOutput (buffer, midi, start, length);
}

inline void AudioProcessorNotesBase::renderPool (ToneList& pool, juce::AudioBuffer<float>& buffer, int start, int length)
{
    // i only advances when the tone stays. After a take, the same index is read again.
    for (int i = 0; i < pool.size();)
    {
        auto* tone = pool.toneAt (i);
        renderTone (tone, buffer, start, length);

        if (tone->isFinished())
            freeTones.pushBack (0, pool.take (i));
        else
            ++i;
    }
}

void AudioProcessorNotesBase::processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int start, int length)
{
    // Nearly every piece has no note in it.
    if (noteQueue.isEmpty())
    {
        renderSubBlock (buffer, midi, start, length);
        return;
    }

    // Worked example with length 256 and events at 0 and 100. The first pass renders an empty
    // piece, then handles the event at 0. The second pass renders 0–100, then handles the event at
    // 100. The rest, 100–256, is rendered after the loop. Events at 256 or later stay queued.
    int done = 0;

    while (! noteQueue.isEmpty() && noteQueue.front().position < length)
    {
        // The queue is in position order, so this never goes back.
        const int position = std::max (done, noteQueue.front().position);
        // This is 0 when an event sits exactly at done; the empty piece is still passed to
        // renderSubBlock.
        const int pieceLength = position - done;

        renderSubBlock (buffer, midi, start + done, pieceLength);

        // Every event at the same position is handled before the next piece is rendered.
        while (! noteQueue.isEmpty() && noteQueue.front().position <= position)
        {
            const NoteEvent event = noteQueue.front();
            noteQueue.popFront();
            handleEvent (event);
        }

        // The clock runs ahead piece by piece during this method. The rewind after the loop takes
        // it back by done, so the net change here is zero.
        math->advanceClock (pieceLength);
        done = position;
    }

    renderSubBlock (buffer, midi, start + done, length - done);

    // processBlock advances the clock by the whole sub-block afterwards.
    if (done > 0)
        math->advanceClock (-done);

    // Events left in the queue lie at or past length. They are shifted by length so they fit the
    // next sub-block.
    noteQueue.shiftPositions (length);
}

void AudioProcessorNotesBase::handleEvent (const NoteEvent& event)
{
    switch (event.kind)
    {
        case NoteEvent::noteOn:      startNote (event); break;
        case NoteEvent::noteOff:     stopNote (event); break;
        case NoteEvent::allNotesOff: stopAllNotes(); break;
        default: break;
    }
}

//==============================================================================
void AudioProcessorNotesBase::startNote (const NoteEvent& event)
{
    // Any note-on resets the scopes, in every mode.
    if (auto* scope = getScopeProcessor())
        scope->resetScopes();

    const int active = activeTones.size();
    const int releasing = releasingTones.size();
    const int fading = fadingTones.size();

    if (playMode == polyphonicMode)
    {
        // In polyphonic mode a full active list refuses the new note outright. It steals nothing.
        if (active >= maxPolyphony)
        {
            postStatus (polyphonyReachedText);
            return;
        }

        // Releasing tones count toward polyphony; fading ones only count toward maxTones.
        auto* tone = takeTone (releasing + active, fading + releasing + active);

        if (tone == nullptr)
            return;

        activeTones.insertSorted (event.note, tone);
        tone->noteOn (event.note, event.velocity, true, lastNote);
        lastNote = event.note;
    }
    else if (playMode == monoMode || playMode == legatoMode)
    {
        // A mono or legato tone already sounding is retriggered in place with the new note. The
        // note joins the held list, and no new tone is taken.
        if (active == 1)
        {
            activeTones.toneAt (0)->noteOn (event.note, event.velocity, false, -1);
            lastNote = event.note;
            holdNote (event);
            return;
        }

        // With no active tone, the held list is cleared so this note becomes its only entry. Only
        // releasing tones count as in use.
        numHeldNotes = 0;
        holdNote (event);

        auto* tone = takeTone (releasing, fading + releasing);

        if (tone == nullptr)
            return;

        activeTones.insertSorted (event.note, tone);
        // Mono passes the previous note along; legato passes -1.
        tone->noteOn (event.note, event.velocity, true, playMode == monoMode ? lastNote : -1);
        lastNote = event.note;
    }
    else
    {
        // Mode 3: every note-on retriggers the one permanent tone.
        if (! activeTones.isEmpty())
            activeTones.toneAt (0)->noteOn (event.note, event.velocity, true, -1);
    }
}

ToneBase* AudioProcessorNotesBase::takeTone (int inUse, int allInUse)
{
    // Example with maxPolyphony 4: an inUse of 3 takes a free tone directly.
    if (inUse < maxPolyphony)
        return freeTones.take (0);

    // Too many notes sound: one of the releasing ones gives up its tone.
    if (inUse > maxPolyphony)
        moveFront (releasingTones, freeTones);

    // Example with inUse 4, maxTones 6 and allInUse 4: the oldest releasing tone fades out in the
    // fading list, and a free tone is handed out.
    if (allInUse < maxTones)
    {
        if (! releasingTones.isEmpty())
        {
            auto* fadingTone = releasingTones.toneAt (0);
            moveFront (releasingTones, fadingTones);
            fadingTone->fadeOut();
        }

        postStatus (fadedOutText);
        return freeTones.take (0);
    }

    // No room at all: a fading tone, or failing that a releasing one, is reused directly and cut
    // off.
    auto* tone = ! fadingTones.isEmpty() ? fadingTones.take (0) : releasingTones.take (0);
    postStatus (cutOffText);
    return tone;
}

void AudioProcessorNotesBase::moveFront (ToneList& from, ToneList& to)
{
    if (from.isEmpty())
        return;

    // The moved tone keeps the note key it had, so a later stopNote can still find it by note.
    const int note = from.at (0).note;
    to.pushBack (note, from.take (0));
}

void AudioProcessorNotesBase::stopNote (const NoteEvent& event)
{
    const bool heldMode = playMode == monoMode || playMode == legatoMode;
    bool notesStillHeld = false;

    if (heldMode)
    {
        // Every entry of this key leaves the held list, not just the newest one.
        releaseHeldNote (event.note);

        if (numHeldNotes > 0)
        {
            notesStillHeld = true;
            // The newest key still held takes over. Example: press 60, then 64, and release 64.
            // The held list becomes [60], and 60 differs from lastNote 64, so the tones get
            // noteOff with note 60. Releasing 60 instead leaves [64], which equals lastNote, so
            // the tones get noteOff(-1, 0).
            const NoteEvent& last = heldNotes[(size_t) (numHeldNotes - 1)];

            for (int i = 0; i < activeTones.size(); ++i)
            {
                if (last.note != lastNote)
                    activeTones.toneAt (i)->noteOff (last.note, playMode == monoMode ? last.velocity : 0);
                else
                    activeTones.toneAt (i)->noteOff (-1, 0);
            }
        }
        else
        {
            // The last held key is gone, so every active tone moves to releasing.
            while (! activeTones.isEmpty())
            {
                auto* tone = activeTones.toneAt (0);
                moveFront (activeTones, releasingTones);
                tone->noteOff (-1, 0);
            }
        }
    }

    // Mode 3 only sends the single tone noteOff. It is never moved between pools here.
    if (playMode != polyphonicMode && ! heldMode)
    {
        if (! activeTones.isEmpty())
            activeTones.toneAt (0)->noteOff (-1, 0);

        return;
    }

    if (notesStillHeld)
        return;

    // Polyphonic mode releases every active tone filed under this note, so repeated strikes of one
    // key all release together.
    for (int i = 0; i < activeTones.size();)
    {
        if (activeTones.at (i).note == event.note)
        {
            auto* tone = activeTones.take (i);
            releasingTones.pushBack (event.note, tone);
            tone->noteOff (-1, 0);
        }
        else
        {
            ++i;
        }
    }
}

void AudioProcessorNotesBase::stopAllNotes()
{
    // Mode 3 keeps its tone active and only sends it noteOff.
    if (playMode != polyphonicMode && playMode != monoMode && playMode != legatoMode)
    {
        if (! activeTones.isEmpty())
            activeTones.toneAt (0)->noteOff (-1, 0);

        return;
    }

    // All active tones move to releasing through allNotesOff. The held list is left unchanged.
    while (! activeTones.isEmpty())
    {
        auto* tone = activeTones.toneAt (0);
        moveFront (activeTones, releasingTones);
        tone->allNotesOff();
    }
}

void AudioProcessorNotesBase::holdNote (const NoteEvent& event) noexcept
{
    // Only a key struck again and again without a release can fill the list;
    // a full list drops the new entry.
    if (numHeldNotes < heldNotesCapacity)
        heldNotes[(size_t) numHeldNotes++] = event;
}

void AudioProcessorNotesBase::releaseHeldNote (int note) noexcept
{
    // The list is compacted in place, and order is kept. Example: [60, 64, 60, 67] with 60
    // released becomes [64, 67].
    int kept = 0;

    for (int i = 0; i < numHeldNotes; ++i)
        if (heldNotes[(size_t) i].note != note)
            heldNotes[(size_t) kept++] = heldNotes[(size_t) i];

    numHeldNotes = kept;
}

} // namespace zb
