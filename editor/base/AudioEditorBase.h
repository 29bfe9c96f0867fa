#pragma once

#include <map>
#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/base/ControlEditor.h"
#include "editor/base/ParameterQueue.h"
#include "editor/controls/ValueFormatters.h"
#include "engine/ports/PortBase.h"

namespace zb
{

class AudioControl;
class AudioProcessorBase;
class ButtonControl;
class ButtonWithParameterControl;
class KnobUnit;
class ImagePanel;
class InfoLabel;
class Layout;
class Menu;
class MessageBoxW;
class MidiLearnDisplay;
class OkCancelDialog;
class ParamDisplay;
class ScrollableText;
class TextDialog;

// The window-side base of an editor: the parameter queue that brings the
// processor's values to the controls, the registry of controls by parameter,
// the way controls edit parameters (with the host told of each gesture), and
// the MIDI-learn popup's placement.
//
// Every editor built on it has the same standard children, which it owns as
// members: the menus' look, the background panel that carries every control,
// the info box on it, three dialogs and (from completeEditor) the MIDI-learn
// popup. The add operations create the standard controls on the background
// and own them too. Controls and overlays a derived editor creates itself
// are its own to own; direct children of the editor that nobody owns are
// deleted by the destructor, the last added first.
//
// Threads: everything runs on the message thread except the queue's pushes,
// which come from every thread that sets a parameter. The queue is attached to
// the processor as its editor link when it exists and detached first in the
// destructor; the processor's detach waits until no push is still running, so
// nothing reaches the queue while it goes.
class AudioEditorBase : public juce::AudioProcessorEditor,
                        public ControlEditor,
                        public juce::Timer
{
public:
    static constexpr int tickMilliseconds = 50;

    explicit AudioEditorBase (AudioProcessorBase& processor);
    ~AudioEditorBase() override;

    // The last step of a derived editor's constructor: adds the dialogs and
    // the learn popup above everything else, starts the timer (values flow
    // from its first tick) and posts the about text as the first info text.
    void completeEditor();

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

    // Put one item into the parameter queue. Any thread; a full queue drops.
    void pushIntParameter (int index, int step)     { parameterQueue.pushIntParameter (index, step); }
    void pushFloatParameter (int index, float value) { parameterQueue.pushFloatParameter (index, value); }
    void pushProgramChange()                         { parameterQueue.pushProgramChange(); }

    // A control receives every value of the index; registering it twice under
    // one index changes nothing.
    void registerControl (int index, AudioControl* control);
    void registerControl (AudioControl* control);

    void setParameterControlsEnabled (int index, bool enabled);

    // The texts the timer advances; each text adds itself when it is made
    // and removes itself when it goes.
    void addScrollingText (ScrollableText* text);
    void removeScrollingText (ScrollableText* text);

    // Adds a component that covers part of the editor (a dialog, the learn
    // popup) as a hidden child of the editor itself.
    void addOverlay (juce::Component* overlay);

    // A value arrived from the queue for a parameter; after the controls of
    // the index have had it, the editor has it too.
    virtual void parameterIntChanged (int index, int step);
    virtual void parameterFloatChanged (int index, float value);

    // How controls change a parameter: the processor sets it and the host is
    // told, inside a gesture that begin and end mark.
    virtual void editParameter (int index, float value);
    virtual void beginParameterEdit (int index);
    virtual void endParameterEdit (int index);

    // The queue reached a program switch or load: the values that follow are
    // another program's. Called in order with the values; does nothing here.
    virtual void programChanged();

    // 134 / 135: a parameter's controls enabled / disabled. 141: learn mode
    // off. 142: the learn popup over the control being learned.
    void respond (const Event& event) override;

    // Delivers the waiting values, then advances the scrolling texts.
    void timerCallback() override;

    void paint (juce::Graphics& g) override;

    AudioProcessorBase& getProcessorBase() const noexcept { return *processorBase; }
    Layout& getLayout() const noexcept { return *editorLayout; }
    ParameterSink& getParameterSink() noexcept { return parameterQueue; }
    const std::vector<AudioControl*>& getControls (int index) const;

    juce::Component* getMidiLearnDisplay() const noexcept { return midiLearnDisplay; }
    ImagePanel* getBackground() const noexcept     { return background.get(); }
    InfoLabel* getInfoLabel() const noexcept       { return infoLabel.get(); }
    MessageBoxW* getMessageBox() const noexcept    { return messageBox.get(); }
    TextDialog* getTextDialog() const noexcept     { return textDialog.get(); }
    OkCancelDialog* getOkCancelDialog() const noexcept { return okCancelDialog.get(); }
    AudioControl* getLearnSource() const noexcept { return learnSource; }
    int getTopBarHeight() const noexcept { return topBarHeight; }

protected:
    AudioProcessorBase* const processorBase;
    int topBarHeight = 0;

    // The standard children, in the order they are made; the destructor
    // deletes them the other way round, the look after every child that uses it.
    std::unique_ptr<Layout> editorLayout;
    std::unique_ptr<ImagePanel> background;
    std::unique_ptr<InfoLabel> infoLabel;
    std::vector<std::unique_ptr<juce::Component>> standardControls;
    std::unique_ptr<TextDialog> textDialog;
    std::unique_ptr<OkCancelDialog> okCancelDialog;
    std::unique_ptr<MessageBoxW> messageBox;
    std::unique_ptr<MidiLearnDisplay> learnDisplay;

    juce::Array<ScrollableText*> scrollingTexts;

    // The MIDI-learn popup (the learn display once completeEditor made it),
    // and the control it stands over (null while it is hidden).
    juce::Component* midiLearnDisplay = nullptr;
    AudioControl* learnSource = nullptr;

private:
    template <typename ControlType>
    ControlType* addStandardControl (std::unique_ptr<ControlType> control);

    void deliver (const QueuedParameter& item);
    void deliverCurrentValues();
    void deleteChildren();

    std::map<int, std::vector<AudioControl*>> controlsByParameter;
    ParameterQueue parameterQueue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioEditorBase)
};

} // namespace zb
