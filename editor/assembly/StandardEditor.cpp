/*
 * Provides the frame and the factory methods that a product editor builds its controls with. The
 * constructor makes the background panel, the info label and three dialogs sized to the whole
 * editor. A subclass then adds its controls through the add methods; each hands ownership to the
 * base through own() and makes the control a visible child of the background. Each add method
 * except addButton also registers its control for parameter values. completeEditor must come after
 * every control: it adds the dialogs and the MIDI learn display as overlays, runs the base's
 * completion and posts the about text.
 */
#include "editor/assembly/StandardEditor.h"

#include "editor/controls/ButtonControl.h"
#include "editor/controls/ButtonWithParameterControl.h"
#include "editor/controls/InfoLabel.h"
#include "editor/controls/KnobUnit.h"
#include "editor/controls/Menu.h"
#include "editor/controls/MenuControl.h"
#include "editor/controls/ParamDisplay.h"
#include "editor/look/Layout.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelLayout.h"
#include "editor/look/ProductTexts.h"
#include "editor/overlays/ImagePanel.h"
#include "editor/overlays/MessageBoxW.h"
#include "editor/overlays/MidiLearnDisplay.h"
#include "editor/overlays/OkCancelDialog.h"
#include "editor/overlays/TextDialog.h"
#include "engine/events/EventIds.h"

namespace zb
{

// The dialogs are made here at the editor's full size, but they are added only in completeEditor.
StandardEditor::StandardEditor (AudioProcessorBase& processor)
    : AudioEditorBase (processor)
{
    background = own (std::make_unique<ImagePanel> (*this));

    // With a top bar, the background sits below it, and the editor's height below includes the
    // bar.
    if (topBarHeight > 0)
        background->setTopLeftPosition (0, topBarHeight);

    addAndMakeVisible (background);

    // A blank, not an empty text: the first info text saves it to come back to.
    infoLabel = own (std::make_unique<InfoLabel> (*this, " "));
    background->addAndMakeVisible (infoLabel);

    // The editor is the background's size plus the top bar; with no top bar the two sizes match.
    setSize (background->getWidth(), background->getHeight() + topBarHeight);

    // Children only from completeEditor on, so they lie above every control.
    textDialog = own (std::make_unique<TextDialog> (*this, getWidth(), getHeight()));
    okCancelDialog = own (std::make_unique<OkCancelDialog> (*this, getWidth(), getHeight()));
    messageBox = own (std::make_unique<MessageBoxW> (*this, getWidth(), getHeight()));
}

// Must follow every control the subclass adds. The overlays are added first, then the base's
// completion runs, and the about text is posted last.
void StandardEditor::completeEditor()
{
    addOverlay (textDialog);
    addOverlay (okCancelDialog);
    addOverlay (messageBox);

    midiLearnDisplay = own (std::make_unique<MidiLearnDisplay> (*this));
    addOverlay (midiLearnDisplay);

    AudioEditorBase::completeEditor();

    // Shown when the editor's dispatcher next drains its queues.
    postString (StringId::info, aboutText);
}

//==============================================================================
template <typename ControlType>
ControlType* StandardEditor::addToBackground (std::unique_ptr<ControlType> control)
{
    // The editor base owns the control; the background only shows it, and the raw pointer is
    // returned to the caller.
    auto* added = own (std::move (control));
    background->addAndMakeVisible (added);
    return added;
}

// Returns the menu inside the control rather than the control itself, so the caller can add the
// items.
Menu* StandardEditor::addMenu (const ParameterPort& port, int x, int y, const void* imageData, int imageSize,
                               int numFrames, const juce::String& helpText)
{
    auto control = std::make_unique<MenuControl> (*this, port.parameterIndex, imageData, imageSize, numFrames, helpText);
    control->setTopLeftPosition (x, y);

    // Id 1 while the menu holds no item: it shows no text until its first
    // value arrives, and that value selects its item without an edit.
    auto* menu = control->getMenu();
    menu->setLookAndFeel (editorLayout.get());
    menu->setSelectedId (1, juce::dontSendNotification);

    auto* added = addToBackground (std::move (control));

    // In the look's text colour from its first paint on, not one paint later.
    Layout::updateMenuTextColour (*menu);

    // Registered so that the parameter's values select the menu's items.
    registerControl (added);
    return menu;
}

KnobUnit* StandardEditor::addKnobUnit (const ParameterPort& port, const juce::String& name,
                                       const juce::String& helpText, float defaultValue,
                                       int x, int y, ValueFormatter formatter)
{
    auto unit = std::make_unique<KnobUnit> (*this, port.parameterIndex, name, helpText, defaultValue,
                                            std::move (formatter));
    // Turns the asked position into the unit's top-left: asked (100, 50) places it at (91, 48).
    unit->setTopLeftPosition (x - 9, y - 2);

    auto* added = addToBackground (std::move (unit));
    registerControl (added);
    return added;
}

ParamDisplay* StandardEditor::addParamDisplay (const ParameterPort& port, const juce::String& helpText,
                                               float defaultValue)
{
    auto display = std::make_unique<ParamDisplay> (*this, port.parameterIndex, helpText, defaultValue, true, true);
    // The bounds are always the panel's Mix display box, whatever the port.
    display->setDisplayBounds (panel::mixDisplay.x, panel::mixDisplay.y, panel::mixDisplay.w, panel::mixDisplay.h);
    display->setValueFont();
    display->setColours (valueColour, hoverColour);
    display->setJustification (juce::Justification::bottomLeft);
    display->setFormatter (percentText);

    auto* added = addToBackground (std::move (display));
    registerControl (added);
    return added;
}

ButtonWithParameterControl* StandardEditor::addButtonWithParameter (int parameterIndex, float defaultValue,
                                                                    const juce::String& helpText)
{
    auto button = std::make_unique<ButtonWithParameterControl> (*this, parameterIndex, defaultValue, helpText);
    // Always placed at the panel's zoom button place, whatever the parameter.
    button->setTopLeftPosition (panel::zoomButton.x, panel::zoomButton.y);

    auto* added = addToBackground (std::move (button));
    registerControl (added);
    return added;
}

ButtonControl* StandardEditor::addButton (int x, int y, const void* imageData, int imageSize, int actionId,
                                          int shiftActionId, const juce::String& helpText, int numFrames,
                                          bool isToggle, int offStateId, int onStateId)
{
    auto button = std::make_unique<ButtonControl> (*this, imageData, imageSize, actionId, shiftActionId, helpText,
                                                   numFrames, isToggle, offStateId, onStateId);
    button->setTopLeftPosition (x, y);
    // Not registered: a plain button has no parameter index, only the actions it sends.
    return addToBackground (std::move (button));
}

} // namespace zb
