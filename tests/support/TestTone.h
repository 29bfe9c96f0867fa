/*
 * A tone that logs each note call together with how many pieces it had rendered by then and counts
 * its renders; tests set finished to control what isFinished reports.
 */
#pragma once

#include "FixedLog.h"
#include "engine/processor/ToneBase.h"

namespace zb::test
{

// A tone that records what the note layer tells it.
class TestTone : public ToneBase
{
public:
    enum Call { noteOnCall, noteOffCall, allNotesOffCall, fadeOutCall };

    // One logged call; fields that a call does not use stay 0 or false.
    struct Entry
    {
        Call call = noteOnCall;
        int note = 0;
        int velocity = 0;
        bool retrigger = false;
        int previousNote = 0;
        long rendersBefore = 0;   // pieces this tone had rendered when the call came
    };

    TestTone (AudioNode* parentNode, int toneId) : ToneBase (parentNode), id (toneId) {}

    void noteOn (int newNote, int velocity, bool retrigger, int previousNote) override
    {
        // The base noteOn runs before the call is logged, while the other calls only log.
        ToneBase::noteOn (newNote, velocity, retrigger, previousNote);
        calls.add ({ noteOnCall, newNote, velocity, retrigger, previousNote, renders });
    }

    void noteOff (int offNote, int velocity) override { calls.add ({ noteOffCall, offNote, velocity, false, 0, renders }); }
    void allNotesOff() override                       { calls.add ({ allNotesOffCall, 0, 0, false, 0, renders }); }
    void fadeOut() override                           { calls.add ({ fadeOutCall, 0, 0, false, 0, renders }); }
    bool isFinished() override                        { return finished; }
    // The output pointers are ignored, and each call counts as one rendered piece.
    void render (float*, float*, int) override        { ++renders; }

    const int id;
    bool finished = false;
    long renders = 0;
    FixedLog<Entry, 256> calls;
};

} // namespace zb::test
