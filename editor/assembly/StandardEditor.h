#pragma once

#include "editor/base/AudioEditorBase.h"
#include "editor/controls/ValueFormatters.h"
#include "engine/ports/PortBase.h"

namespace zb
{

class ButtonControl;
class ButtonWithParameterControl;
class ImagePanel;
class InfoLabel;
class KnobUnit;
class Menu;
class MessageBoxW;
class OkCancelDialog;
class ParamDisplay;
class TextDialog;

// An editor base with the standard children every editor of the product has:
// the background panel that carries every control, the info box on it, three
// dialogs and (from completeEditor) the MIDI-learn popup; and the operations
// that make the standard controls on the background. The editor base owns
// all of them, as it owns every component the editor makes.
//
// Threads: message thread only, as the editor base.
class StandardEditor : public AudioEditorBase
{
public:
    explicit StandardEditor (AudioProcessorBase& processor);

    // Adds the dialogs and the learn popup above everything else, starts the
    // timer (values flow from its first tick) and posts the about text as
    // the first info text.
    void completeEditor() override;

    using ParameterPort = PortBase<1, 1>;

    // The standard controls, made visible on the background and registered
    // for the port's parameter (the button is bound to none). The caller adds
    // the returned menu's items; it shows no text until its first value.
    Menu* addMenu (const ParameterPort& port, int x, int y, const void* imageData, int imageSize,
                   int numFrames, const juce::String& helpText);

    // Placed at (x - 9, y - 2): the position asked for is the knob's, not the unit's.
    KnobUnit* addKnobUnit (const ParameterPort& port, const juce::String& name, const juce::String& helpText,
                           float defaultValue, int x, int y, ValueFormatter formatter);

    // The Mix display: 40 x 16 at (373, 177), a percentage in the label font.
    ParamDisplay* addParamDisplay (const ParameterPort& port, const juce::String& helpText, float defaultValue);

    // The oscilloscope zoom button at (310, 20).
    ButtonWithParameterControl* addButtonWithParameter (int parameterIndex, float defaultValue,
                                                        const juce::String& helpText);

    ButtonControl* addButton (int x, int y, const void* imageData, int imageSize, int actionId,
                              int shiftActionId, const juce::String& helpText, int numFrames,
                              bool isToggle, int offStateId, int onStateId);

    ImagePanel* getBackground() const noexcept         { return background; }
    InfoLabel* getInfoLabel() const noexcept           { return infoLabel; }
    MessageBoxW* getMessageBox() const noexcept        { return messageBox; }
    TextDialog* getTextDialog() const noexcept         { return textDialog; }
    OkCancelDialog* getOkCancelDialog() const noexcept { return okCancelDialog; }

protected:
    ImagePanel* background = nullptr;
    InfoLabel* infoLabel = nullptr;
    TextDialog* textDialog = nullptr;
    OkCancelDialog* okCancelDialog = nullptr;
    MessageBoxW* messageBox = nullptr;

private:
    template <typename ControlType>
    ControlType* addToBackground (std::unique_ptr<ControlType> control);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandardEditor)
};

} // namespace zb
