#pragma once

namespace zb
{

// Where the processor reports every parameter value it sets while an editor is
// open: the editor's parameter queue. The editor implements it and attaches
// itself to the processor (AudioProcessorBase::setParameterSink).
//
// Threads: pushes come from every thread that sets parameters (the audio
// thread, host threads, the message thread), possibly at once. An
// implementation never blocks and never allocates; a full queue drops the item.
class ParameterSink
{
public:
    virtual ~ParameterSink() = default;

    // A stepped parameter now selects this step.
    virtual void pushIntParameter (int index, int step) = 0;

    // A continuous parameter now holds this normalised value.
    virtual void pushFloatParameter (int index, float value) = 0;

    // Another program's values follow (a program switch, a program or state
    // load): what the editor keeps about the old program's edits, such as an
    // undo history, no longer applies. Pushed before the first loaded value.
    virtual void pushProgramChange() {}
};

} // namespace zb
