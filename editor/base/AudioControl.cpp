/*
 * Implements the parameter-bound control: values and change gestures go to the editor, with each
 * open gesture recorded so the destructor can end it. MIDI learn is a protocol of events posted
 * through the dispatcher and answered in respond, where a click makes or drops the learn target
 * and broadcasts move the assigned controller. Subscriptions are made once in the constructor,
 * chosen by acceptsDrops and learnable. Paint draws a rounded overlay for drop highlight, drag
 * hover and learn mode.
 */
#include "editor/base/AudioControl.h"

#include <algorithm>
#include <iterator>

#include "editor/base/ControlHost.h"
#include "editor/look/Palette.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventIds.h"
#include "engine/events/MidiLearnEvent.h"

namespace zb
{

namespace
{
    // Radius of the rounded rectangles that paint fills and outlines.
    constexpr float cornerSize = 6.0f;
}

// A negative index turns learning off whatever the caller asks: index -1 with takesPartInLearn
// true gives learnable false.
AudioControl::AudioControl (ControlHost& owner, int index, const juce::String& help,
                            bool dropTarget, bool takesPartInLearn)
    : Control (owner, help),
      parameterIndex (index),
      editor (&owner),
      learnable (takesPartInLearn && index >= 0),
      acceptsDrops (dropTarget)
{
    if (acceptsDrops)
    {
        dispatcher->subscribe (this, EventType::action, ActionId::dropHighlightOn);
        dispatcher->subscribe (this, EventType::action, ActionId::dropHighlightOff);
    }

    // Learnable controls hear learn mode switching on and off and the four protocol messages that
    // set the controller or end a target.
    if (learnable)
    {
        dispatcher->subscribe (this, EventType::action, ActionId::midiLearnOn);
        dispatcher->subscribe (this, EventType::action, ActionId::midiLearnOff);
        dispatcher->subscribe (this, EventType::midiLearn, MidiLearnId::learned);
        dispatcher->subscribe (this, EventType::midiLearn, MidiLearnId::mappingRemoved);
        dispatcher->subscribe (this, EventType::midiLearn, MidiLearnId::existingMapping);
        dispatcher->subscribe (this, EventType::midiLearn, MidiLearnId::releaseLearnTarget);
    }
}

AudioControl::~AudioControl()
{
    // The last begun first, as a release would have ended them.
    while (! openGestures.empty())
    {
        const int index = openGestures.back();
        openGestures.pop_back();
        editor->endParameterEdit (index);
    }
}

//==============================================================================
void AudioControl::editParameter (float value)          { editor->editParameter (parameterIndex, value); }
void AudioControl::editParameter (int index, float value) { editor->editParameter (index, value); }
void AudioControl::beginParameterEdit()                  { beginParameterEdit (parameterIndex); }
void AudioControl::endParameterEdit()                    { endParameterEdit (parameterIndex); }

void AudioControl::beginParameterEdit (int index)
{
    // Recorded before the editor is told, so the destructor also ends a gesture the editor
    // ignored.
    openGestures.push_back (index);
    editor->beginParameterEdit (index);
}

void AudioControl::endParameterEdit (int index)
{
    // Searching from the back removes the latest entry of a repeated index: {3, 5, 3} ending 3
    // leaves {3, 5}. std::next(open).base() is the forward iterator to that same element.
    const auto open = std::find (openGestures.rbegin(), openGestures.rend(), index);

    if (open != openGestures.rend())
        openGestures.erase (std::next (open).base());

    // The editor hears the end even when no begin was recorded for the index.
    editor->endParameterEdit (index);
}

// The index is ignored, so the default shows any value delivered to this control, whatever
// parameter it came for; the setters below do nothing until overridden.
void AudioControl::parameterIntChanged (int, int value)     { setIntValue (value); }
void AudioControl::setIntValue (int) {}
void AudioControl::parameterFloatChanged (int, float value) { setFloatValue (value); }
void AudioControl::setFloatValue (float) {}
bool AudioControl::isMenuControl() const                    { return false; }

//==============================================================================
bool AudioControl::isInCellGroup() const
{
    const auto* parent = getParentComponent();
    // The group's ID is compared ignoring case.
    return parent != nullptr && parent->getComponentID().equalsIgnoreCase ("CellGroup");
}

void AudioControl::learnClick()
{
    // Outside learn mode a click does nothing at all, not even a repaint.
    if (! learnMode)
        return;

    if (! isLearnTarget)
    {
        // The 143 tells the previous target to let go; this control's own copy
        // comes back to it too, and learnPending makes it ignore that one.
        learnPending = true;
        postMidiLearn (MidiLearnId::releaseLearnTarget, this, assignedController, -1, parameterIndex, false);
        isLearnTarget = true;
        // The request names this control and its current controller, and the editor places the
        // learn popup over it.
        postMidiLearn (MidiLearnId::learnControl, this, assignedController, -1, parameterIndex, isInCellGroup());
    }
    else
    {
        // Posting learnControl with this control as source again lets the editor see its current
        // learnSource and hide the popup; the -1 values carry no mapping.
        isLearnTarget = false;
        postMidiLearn (MidiLearnId::releaseLearnTarget, this, assignedController, -1, parameterIndex, false);
        postMidiLearn (MidiLearnId::learnControl, this, -1, -1, -1, isInCellGroup());
    }

    repaint();
}

void AudioControl::mouseDown (const juce::MouseEvent&)
{
    learnClick();
}

void AudioControl::paint (juce::Graphics& g)
{
    // Inset by half a pixel so the 1-pixel outline lies on whole pixels inside the bounds.
    const auto area = juce::Rectangle<float> (0.5f, 0.5f, (float) getWidth() - 1.0f, (float) getHeight() - 1.0f);

    // Drag and drop wins over learn mode: a drop highlight alone only fills, hovering adds the
    // outline.
    if (dropHighlight || dragHover)
    {
        g.setColour (highlightColour.brighter (0.9f).withAlpha (0.1f));
        g.fillRoundedRectangle (area, cornerSize);

        if (dragHover)
        {
            g.setColour (highlightColour);
            g.drawRoundedRectangle (area, cornerSize, 1.0f);
        }
    }
    else if (learnMode)
    {
        g.setColour (learnColour.brighter (0.9f).withAlpha (0.1f));
        g.fillRoundedRectangle (area, cornerSize);

        // Among learn-mode controls only the current target is outlined.
        if (isLearnTarget)
        {
            g.setColour (highlightColour);
            g.drawRoundedRectangle (area, cornerSize, 1.0f);
        }
    }
}

//==============================================================================
void AudioControl::respond (const Event& event)
{
    switch (event.id)
    {
        case ActionId::dropHighlightOn:
            dropHighlight = true;
            repaint();
            break;

        case ActionId::dropHighlightOff:
            dropHighlight = false;
            repaint();
            break;

        case MidiLearnId::learned:
            // Only the target takes the learned controller; other controls ignore the broadcast.
            if (isLearnTarget)
                assignedController = static_cast<const MidiLearnEvent&> (event).controller;
            break;

        case MidiLearnId::mappingRemoved:
            // Cleared on the target and on every control bound to the removed mapping's parameter.
            if (isLearnTarget || static_cast<const MidiLearnEvent&> (event).parameterIndex == parameterIndex)
                assignedController = -1;
            break;

        case MidiLearnId::existingMapping:
            // Every control of the reported parameter takes that controller, target or not.
            if (static_cast<const MidiLearnEvent&> (event).parameterIndex == parameterIndex)
                assignedController = static_cast<const MidiLearnEvent&> (event).controller;
            break;

        case ActionId::midiLearnOn:
            learnMode = true;
            // Switching learn mode either way drops any target status.
            isLearnTarget = false;
            repaint();
            break;

        case ActionId::midiLearnOff:
            learnMode = false;
            isLearnTarget = false;
            repaint();
            break;

        case MidiLearnId::releaseLearnTarget:
            // learnPending swallows exactly one release; releases after it, from other controls'
            // clicks, clear this target and repaint.
            if (learnPending)
            {
                learnPending = false;
            }
            else if (isLearnTarget)
            {
                isLearnTarget = false;
                repaint();
            }
            break;

        default:
            break;
    }
}

//==============================================================================
bool AudioControl::isInterestedInDragSource (const SourceDetails&)
{
    // Fixed at construction, so a control that subscribed to no drop highlight also refuses every
    // drag.
    return acceptsDrops;
}

void AudioControl::itemDragEnter (const SourceDetails&)
{
    dragHover = true;
    repaint();
}

void AudioControl::itemDragExit (const SourceDetails&)
{
    dragHover = false;
    repaint();
}

void AudioControl::itemDropped (const SourceDetails& details)
{
    // Leading blanks and a sign are read; a text that is no number gives 0.
    postInt (IntId::controlDropped, details.description.toString().getIntValue(), parameterIndex);
    // Reuses the exit handler to clear the hover outline and repaint once the item has landed.
    itemDragExit (details);
}

} // namespace zb
