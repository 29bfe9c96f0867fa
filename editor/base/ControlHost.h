#pragma once

#include "editor/base/ControlEditor.h"

namespace zb
{

class AudioControl;
class AudioProcessorBase;

// The editor as its controls, overlays and waveform view see it: the
// dispatcher they post and subscribe on (the ControlEditor part), the way a
// control changes a parameter, the registry through which the editor's timer
// brings a control its values, the texts that timer scrolls, and the
// processor whose data the view shows. The editor base implements it; the
// controls and the view need no more of the editor than this, the overlays
// only its ControlEditor part.
//
// Threads: message thread only.
class ControlHost : public ControlEditor
{
public:
    // A text the editor's timer advances one step at every tick.
    class ScrollingText
    {
    public:
        virtual ~ScrollingText() = default;
        virtual void scrollTick() = 0;
    };

    using ControlEditor::ControlEditor;

    // The processor sets the value and the host is told, inside a gesture
    // that begin and end mark. An index the processor does not have is ignored.
    virtual void editParameter (int index, float value) = 0;
    virtual void beginParameterEdit (int index) = 0;
    virtual void endParameterEdit (int index) = 0;

    // From the next tick on, the control receives every value of the index;
    // registering it twice under one index changes nothing.
    virtual void registerControl (int index, AudioControl* control) = 0;

    // A text adds itself when it is made and removes itself when it goes.
    virtual void addScrollingText (ScrollingText* text) = 0;
    virtual void removeScrollingText (ScrollingText* text) = 0;

    virtual AudioProcessorBase& getProcessorBase() const = 0;
};

} // namespace zb
