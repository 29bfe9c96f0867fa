#pragma once

#include "engine/ports/AudioNode.h"

namespace zb
{

// A voice of the note handling. The note layer starts, stops and renders
// tones; what a tone sounds like is its subclass's business.
//
// Threads: audio thread only.
class ToneBase : public AudioNode
{
public:
    explicit ToneBase (AudioNode* parentNode) : AudioNode (parentNode) {}
    ~ToneBase() override = default;

    // retrigger and previousNote serve the polyphonic, mono and legato modes.
    virtual void noteOn (int newNote, int /*velocity*/, bool /*retrigger*/, int /*previousNote*/) { note = newNote; }
    virtual void noteOff (int /*note*/, int /*velocity*/) {}
    virtual void allNotesOff() {}
    virtual void fadeOut() {}
    virtual int getNote() const { return note; }
    virtual bool isFinished() = 0;

    // One piece, rendered in place into the host's stereo buffer.
    virtual void render (float* left, float* right, int numSamples) = 0;

    int note = 0;
};

} // namespace zb
