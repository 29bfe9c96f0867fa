#pragma once

#include <map>
#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/base/ControlHost.h"
#include "editor/base/ParameterQueue.h"

namespace zb
{

class AudioControl;
class AudioProcessorBase;
class Layout;

// The window-side base of an editor: the parameter queue that brings the
// processor's values to the controls, the registry of controls by parameter,
// the way controls edit parameters (with the host told of each gesture), the
// texts its timer scrolls, the menus' look and the MIDI-learn popup's
// placement. The standard children and the operations that make the standard
// controls belong to StandardEditor, which builds on the controls.
//
// The editor owns every component that it or a derived editor makes, handed
// over with own(). The destructor deletes them from the top of the window
// down: the components the editor holds directly (the overlays above
// everything, the background at the bottom) the last added first, each one's
// owned children before itself, so the controls go before the background
// that carries them; then what never was in the window; the look last.
//
// Threads: everything runs on the message thread except the queue's pushes,
// which come from every thread that sets a parameter. The queue is attached to
// the processor as its editor link when it exists and detached first in the
// destructor; the processor's detach waits until no push is still running, so
// nothing reaches the queue while it goes.
class AudioEditorBase : public juce::AudioProcessorEditor,
                        public ControlHost,
                        public juce::Timer
{
public:
    static constexpr int tickMilliseconds = 50;

    explicit AudioEditorBase (AudioProcessorBase& processor);
    ~AudioEditorBase() override;

    // The last step of a derived editor's constructor: starts the timer,
    // and values flow from its first tick.
    virtual void completeEditor();

    // The editor deletes the component with its other children; the caller
    // places it and adds it where it goes.
    template <typename ComponentType>
    ComponentType* own (std::unique_ptr<ComponentType> component)
    {
        auto* owned = component.get();
        ownedComponents.push_back (std::move (component));
        return owned;
    }

    // Put one item into the parameter queue. Any thread; a full queue drops.
    void pushIntParameter (int index, int step)     { parameterQueue.pushIntParameter (index, step); }
    void pushFloatParameter (int index, float value) { parameterQueue.pushFloatParameter (index, value); }
    void pushProgramChange()                         { parameterQueue.pushProgramChange(); }

    void registerControl (int index, AudioControl* control) override;
    void registerControl (AudioControl* control);

    void setParameterControlsEnabled (int index, bool enabled);

    void addScrollingText (ScrollingText* text) override;
    void removeScrollingText (ScrollingText* text) override;

    // Adds a component that covers part of the editor (a dialog, the learn
    // popup) as a hidden child of the editor itself.
    void addOverlay (juce::Component* overlay);

    // A value arrived from the queue for a parameter; after the controls of
    // the index have had it, the editor has it too.
    virtual void parameterIntChanged (int index, int step);
    virtual void parameterFloatChanged (int index, float value);

    void editParameter (int index, float value) override;
    void beginParameterEdit (int index) override;
    void endParameterEdit (int index) override;

    // The queue reached a program switch or load: the values that follow are
    // another program's. Called in order with the values; does nothing here.
    virtual void programChanged();

    // 134 / 135: a parameter's controls enabled / disabled. 141: learn mode
    // off. 142: the learn popup over the control being learned.
    void respond (const Event& event) override;

    // Delivers the waiting values, then advances the scrolling texts.
    void timerCallback() override;

    void paint (juce::Graphics& g) override;

    AudioProcessorBase& getProcessorBase() const override { return *processorBase; }
    Layout& getLayout() const noexcept { return *editorLayout; }
    ParameterSink& getParameterSink() noexcept { return parameterQueue; }
    const std::vector<AudioControl*>& getControls (int index) const;

    juce::Component* getMidiLearnDisplay() const noexcept { return midiLearnDisplay; }
    AudioControl* getLearnSource() const noexcept { return learnSource; }
    int getTopBarHeight() const noexcept { return topBarHeight; }

protected:
    AudioProcessorBase* const processorBase;
    int topBarHeight = 0;

    // The look-and-feel of the editor's menus: it outlives every child.
    std::unique_ptr<Layout> editorLayout;

    // The MIDI-learn popup, one of the overlays (null until the derived
    // editor sets it), and the control it stands over (null while it is hidden).
    juce::Component* midiLearnDisplay = nullptr;
    AudioControl* learnSource = nullptr;

private:
    void deliver (const QueuedParameter& item);
    void deliverCurrentValues();
    void deleteOwnedComponents();
    void deleteOwnedWithin (juce::Component& parent);

    std::map<int, std::vector<AudioControl*>> controlsByParameter;
    juce::Array<ScrollingText*> scrollingTexts;
    std::vector<std::unique_ptr<juce::Component>> ownedComponents;
    ParameterQueue parameterQueue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioEditorBase)
};

} // namespace zb
