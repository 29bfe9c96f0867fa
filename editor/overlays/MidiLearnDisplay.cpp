/*
 * Keeps the learn popup in step with the learn events. The constructor centres the remove button
 * with the controller label beneath it and subscribes to the learned, learn-control and learn-off
 * events. respond updates the shown number and the remembered controller and parameter. A press on
 * the remove button posts a removal for that remembered pair.
 */
#include "editor/overlays/MidiLearnDisplay.h"

#include "editor/look/Font.h"
#include "editor/look/Palette.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/MidiLearnEvent.h"
#include "resources/EditorImages.h"

namespace zb
{

namespace
{
    const juce::String noController = "Off";
}

MidiLearnDisplay::MidiLearnDisplay (ControlEditor& editor)
    : Control (editor, {}),
      removeButton (editor, images::learnRemoveButtonImage, images::learnRemoveButtonImageSize,
                    0, 0, "Remove MIDI assignment.", 2, false, 0, 0),
      ccLabel (Font::labelSize, noController)
{
    setSize (width, height);
    setOpaque (false);

    // Centred in the 30-pixel-wide popup; a button wider than the popup gets a negative x.
    removeButton.setTopLeftPosition ((width - removeButton.getWidth()) / 2, 5);
    removeButton.addButtonListener (this);
    addAndMakeVisible (removeButton);

    ccLabel.setTextColour (juce::Colours::black);
    ccLabel.setJustificationType (juce::Justification::horizontallyCentred);
    // (30 - 30) / 2 puts the label at x 0, spanning the popup, 10 pixels below the button.
    ccLabel.setBounds ((width - 30) / 2, removeButton.getHeight() + 10, 30, 14);
    addAndMakeVisible (ccLabel);

    dispatcher->subscribe (this, EventType::action, ActionId::midiLearnOff);
    dispatcher->subscribe (this, EventType::midiLearn, MidiLearnId::learned);
    dispatcher->subscribe (this, EventType::midiLearn, MidiLearnId::learnControl);
}

MidiLearnDisplay::~MidiLearnDisplay() = default;

void MidiLearnDisplay::paint (juce::Graphics& g)
{
    g.setColour (learnColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
}

void MidiLearnDisplay::respond (const Event& event)
{
    switch (event.id)
    {
        case MidiLearnId::learned:
        case MidiLearnId::learnControl:
        {
            const auto& learn = static_cast<const MidiLearnEvent&> (event);
            // Controllers below 1 show as "Off": 0 shows "Off" and 7 shows "7". The raw number is
            // stored either way.
            ccLabel.setText (learn.controller < 1 ? noController : juce::String (learn.controller),
                             juce::dontSendNotification);
            controller = learn.controller;
            parameterIndex = learn.parameterIndex;
            break;
        }

        case ActionId::midiLearnOff:
            controller = 0;
            parameterIndex = 0;
            break;

        default:
            break;
    }
}

void MidiLearnDisplay::buttonClicked (juce::Button*)
{
    ccLabel.setText (noController, juce::dontSendNotification);
    // The removal carries the pair from the last learn event, or zeros once learn mode has been
    // turned off.
    postMidiLearn (MidiLearnId::mappingRemoved, nullptr, controller, -1, parameterIndex, false);
}

} // namespace zb
