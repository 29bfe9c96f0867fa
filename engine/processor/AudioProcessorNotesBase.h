#pragma once

#include <array>
#include <atomic>
#include <memory>

#include "engine/processor/AudioProcessorBase.h"
#include "engine/processor/NoteEvent.h"
#include "engine/processor/NoteQueue.h"
#include "engine/processor/ToneList.h"

namespace zb
{

class ToneBase;

// The note layer between MIDI and sound: note messages become timed events,
// every sub-block is split at their sample positions, and the events start
// and stop tones through pools chosen by the play mode. Mode 3 (one tone that
// every note-on retriggers) is what the product runs; modes 0 (polyphonic),
// 1 (mono) and 2 (legato) share the same pools.
//
// Threads: the queue, the pools, the held notes and the mode belong to the
// audio thread (processBlock) once construction is over. noteFilter is
// written by whichever thread sets the MIDI input parameters and read by the
// audio thread (relaxed atomic).
class AudioProcessorNotesBase : public AudioProcessorBase
{
public:
    static constexpr int polyphonicMode = 0;
    static constexpr int monoMode = 1;
    static constexpr int legatoMode = 2;
    static constexpr int singleToneMode = 3;

    // The key under which mode 3 keeps its one tone.
    static constexpr int singleToneKey = 64;
    static constexpr int heldNotesCapacity = 256;

    AudioProcessorNotesBase();
    ~AudioProcessorNotesBase() override;

    // -1 lets every note through; otherwise only this note number.
    void setNoteFilter (int note) noexcept { noteFilter.store (note, std::memory_order_relaxed); }
    int getNoteFilter() const noexcept     { return noteFilter.load (std::memory_order_relaxed); }

    // Construction time: hands a tone to the pools. Not owned: whoever made it deletes it.
    void registerTone (ToneBase* tone);

    int getPlayMode() const noexcept { return playMode; }

    // Note events that found the queue full since construction (MIDI floods).
    int droppedNoteEvents() const noexcept { return noteQueue.droppedCount(); }

protected:
    // Construction time, before any tone is registered.
    void setPlayMode (int mode) noexcept          { playMode = mode; }
    void setMaxPolyphony (int count) noexcept     { maxPolyphony = count; }
    void setMaxTones (int count) noexcept         { maxTones = count; }

    void handleMidi (juce::MidiBuffer& midi) override;
    void processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int start, int length) override;

    virtual void beforeTones (int /*length*/) {}
    virtual void renderTone (ToneBase* tone, juce::AudioBuffer<float>& buffer, int start, int length) = 0;
    virtual void afterTones (juce::AudioBuffer<float>&, juce::MidiBuffer&, int /*start*/, int /*length*/) {}

    // One piece with no event inside.
    void renderSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int start, int length);

    void startNote (const NoteEvent& event);
    void stopNote (const NoteEvent& event);
    void stopAllNotes();

private:
    void handleEvent (const NoteEvent& event);
    void renderPool (ToneList& pool, juce::AudioBuffer<float>& buffer, int start, int length);
    ToneBase* takeTone (int inUse, int allInUse);
    void moveFront (ToneList& from, ToneList& to);
    void holdNote (const NoteEvent& event) noexcept;
    void releaseHeldNote (int note) noexcept;

    int maxPolyphony = 1;
    int maxTones = 1;
    NoteQueue noteQueue;
    ToneList activeTones;
    ToneList freeTones;
    ToneList releasingTones;
    ToneList fadingTones;
    int numTones = 0;
    int playMode = singleToneMode;
    int lastNote = -1;
    std::array<NoteEvent, heldNotesCapacity> heldNotes {};
    int numHeldNotes = 0;
    std::atomic<int> noteFilter { -1 };
};

} // namespace zb
