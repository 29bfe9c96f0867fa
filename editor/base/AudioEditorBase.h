#pragma once

#include <map>
#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/base/ControlEditor.h"
#include "editor/base/ParameterQueue.h"

namespace zb
{

class AudioControl;
class AudioProcessorBase;
class ImagePanel;
class InfoLabel;
class Layout;
class MessageBoxW;
class OkCancelDialog;
class ScrollableText;
class TextDialog;

// The window-side base of an editor: the parameter queue that brings the
// processor's values to the controls, the registry of controls by parameter,
// the way controls edit parameters (with the host told of each gesture), and
// the MIDI-learn popup's placement. The standard children (look, background,
// info box, dialogs, learn popup) are created by the assembly code further up.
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

    // The last step of a derived editor's constructor: its controls exist, so
    // values may flow.
    void completeEditor();

    // Put one item into the parameter queue. Any thread; a full queue drops.
    void pushIntParameter (int index, int step)     { parameterQueue.pushIntParameter (index, step); }
    void pushFloatParameter (int index, float value) { parameterQueue.pushFloatParameter (index, value); }
    void pushProgramChange()                         { parameterQueue.pushProgramChange(); }

    // A control receives every value of the index; registering it twice under
    // one index changes nothing.
    void registerControl (int index, AudioControl* control);
    void registerControl (AudioControl* control);

    void setParameterControlsEnabled (int index, bool enabled);

    void addScrollingText (ScrollableText* text);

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
    AudioControl* getLearnSource() const noexcept { return learnSource; }
    int getTopBarHeight() const noexcept { return topBarHeight; }

protected:
    AudioProcessorBase* const processorBase;

    // Children, owned by the component tree and deleted by the destructor.
    ImagePanel* background = nullptr;
    InfoLabel* infoLabel = nullptr;
    int topBarHeight = 0;

    // The look of the editor's menus, deleted after every child that uses it.
    std::unique_ptr<Layout> editorLayout;

    TextDialog* textDialog = nullptr;
    OkCancelDialog* okCancelDialog = nullptr;
    MessageBoxW* messageBox = nullptr;
    juce::Array<ScrollableText*> scrollingTexts;

    // The MIDI-learn popup, null until the assembly adds it, and the control
    // it stands over (null while it is hidden).
    juce::Component* midiLearnDisplay = nullptr;
    AudioControl* learnSource = nullptr;

private:
    void deliver (const QueuedParameter& item);
    void deliverCurrentValues();
    void deleteChildren();

    std::map<int, std::vector<AudioControl*>> controlsByParameter;
    ParameterQueue parameterQueue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioEditorBase)
};

} // namespace zb
