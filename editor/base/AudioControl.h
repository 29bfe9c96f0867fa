#pragma once

#include <vector>

#include "editor/base/Control.h"

namespace zb
{

class ControlHost;

// A control bound to one processor parameter. The editor's timer brings it
// every value of that parameter; it changes the parameter through the editor
// base. It also plays its part in MIDI learn (a click in learn mode makes it
// the learn target; the controller assigned to its parameter) and can be a
// drop target of the editor's drag and drop.
//
// Threads: message thread only.
class AudioControl : public Control,
                     public juce::DragAndDropTarget
{
public:
    AudioControl (ControlHost& editor, int parameterIndex, const juce::String& helpText,
                  bool acceptsDrops, bool learnable);
    ~AudioControl() override;

    int getParameterIndex() const noexcept { return parameterIndex; }
    ControlHost& getEditor() const noexcept { return *editor; }

    // Through the editor base, for this control's parameter or another one.
    // A gesture begun and not yet ended when the control goes (the window
    // closed while the mouse button is held) is ended then: a host in touch
    // or latch automation would otherwise keep the parameter touched.
    void editParameter (float value);
    void editParameter (int index, float value);
    void beginParameterEdit();
    void beginParameterEdit (int index);
    void endParameterEdit();
    void endParameterEdit (int index);

    // The MIDI-learn click: in learn mode, makes this control the learn target
    // or, when it already is, ends learning for it.
    void learnClick();

    // A stepped parameter's new step; by default shown with setIntValue.
    virtual void parameterIntChanged (int index, int value);
    virtual void setIntValue (int value);

    // A continuous parameter's new value; by default shown with setFloatValue.
    virtual void parameterFloatChanged (int index, float value);
    virtual void setFloatValue (float value);

    virtual bool isMenuControl() const;

    bool isLearnable() const noexcept          { return learnable; }
    bool isDropTarget() const noexcept         { return acceptsDrops; }
    bool inLearnMode() const noexcept          { return learnMode; }
    bool isCurrentLearnTarget() const noexcept { return isLearnTarget; }
    int getAssignedController() const noexcept { return assignedController; }
    bool showsDropHighlight() const noexcept   { return dropHighlight; }
    bool isDragHovering() const noexcept       { return dragHover; }

    // Whether the control's parent is a group component ("CellGroup"), which
    // the learn popup's placement has to know.
    bool isInCellGroup() const;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    // Drop highlight (130, 131), learn mode (140, 141) and the learn protocol
    // (137, 138, 139, 143).
    void respond (const Event& event) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

protected:
    const int parameterIndex;
    ControlHost* const editor;

    bool dragHover = false;
    int assignedController = -1;
    bool learnMode = false;
    bool isLearnTarget = false;
    bool learnPending = false;
    const bool learnable;
    bool dropHighlight = false;
    const bool acceptsDrops;

private:
    // Parameter indices of the gestures begun and not yet ended, in order.
    std::vector<int> openGestures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioControl)
};

} // namespace zb
