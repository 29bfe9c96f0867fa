#include "editor/base/AudioEditorBase.h"

#include "editor/base/AudioControl.h"
#include "editor/base/LearnPopupPlacement.h"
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
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventIds.h"
#include "engine/events/IntEvent.h"
#include "engine/events/MidiLearnEvent.h"
#include "engine/processor/AudioProcessorBase.h"

namespace zb
{

AudioEditorBase::AudioEditorBase (AudioProcessorBase& processor)
    : juce::AudioProcessorEditor (processor),
      ControlEditor (*processor.dispatcher),
      processorBase (&processor),
      editorLayout (std::make_unique<Layout>())
{
    background = std::make_unique<ImagePanel> (*this);

    if (topBarHeight > 0)
        background->setTopLeftPosition (0, topBarHeight);

    addAndMakeVisible (*background);

    // A blank, not an empty text: the first info text saves it to come back to.
    infoLabel = std::make_unique<InfoLabel> (*this, " ");
    background->addAndMakeVisible (*infoLabel);

    setSize (background->getWidth(), background->getHeight() + topBarHeight);

    // Children only from completeEditor on, so they lie above every control.
    textDialog = std::make_unique<TextDialog> (*this, getWidth(), getHeight());
    okCancelDialog = std::make_unique<OkCancelDialog> (*this, getWidth(), getHeight());
    messageBox = std::make_unique<MessageBoxW> (*this, getWidth(), getHeight());

    auto* own = getDispatcher();
    own->subscribe (this, EventType::integer, IntId::parameterControlsEnabled);
    own->subscribe (this, EventType::integer, IntId::parameterControlsDisabled);
    own->subscribe (this, EventType::action, ActionId::midiLearnOff);
    own->subscribe (this, EventType::midiLearn, MidiLearnId::learnControl);

    // From here on every value the processor sets waits in the queue until
    // the timer runs.
    processor.setParameterSink (&parameterQueue);
}

AudioEditorBase::~AudioEditorBase()
{
    // Before anything goes: once this returns, no thread pushes any more.
    // (Another editor may have taken the link over; it keeps it then.)
    if (processorBase->getParameterSink() == &parameterQueue)
        processorBase->setParameterSink (nullptr);

    stopTimer();

    // An open popup menu still uses the menus' look, and children use it.
    juce::PopupMenu::dismissAllActiveMenus();
    deleteChildren();
    editorLayout.reset();
}

void AudioEditorBase::deleteChildren()
{
    // The overlays first, the last added first, while the background (and
    // with it every control) still stands.
    midiLearnDisplay = nullptr;
    learnSource = nullptr;
    learnDisplay.reset();
    messageBox.reset();
    okCancelDialog.reset();
    textDialog.reset();

    // What nobody owns: children a derived editor added and left to the editor.
    if (background != nullptr)
        removeChildComponent (background.get());

    for (int i = getNumChildComponents(); --i >= 0;)
    {
        auto* child = getChildComponent (i);

        // JUCE's own editor keeps and deletes its resizer corner itself.
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr)
            delete child;

        // A child's destructor may have taken siblings with it.
        i = juce::jmin (i, getNumChildComponents());
    }

    // Last the background with the standard controls on it.
    while (! standardControls.empty())
        standardControls.pop_back();

    infoLabel.reset();
    background.reset();
}

void AudioEditorBase::completeEditor()
{
    addOverlay (textDialog.get());
    addOverlay (okCancelDialog.get());
    addOverlay (messageBox.get());

    learnDisplay = std::make_unique<MidiLearnDisplay> (*this);
    midiLearnDisplay = learnDisplay.get();
    addOverlay (learnDisplay.get());

    startTimer (tickMilliseconds);

    // Shown when the editor's dispatcher next drains its queues.
    postString (StringId::info, aboutText);
}

//==============================================================================
template <typename ControlType>
ControlType* AudioEditorBase::addStandardControl (std::unique_ptr<ControlType> control)
{
    auto* added = control.get();
    background->addAndMakeVisible (*added);
    standardControls.push_back (std::move (control));
    return added;
}

Menu* AudioEditorBase::addMenu (const ParameterPort& port, int x, int y, const void* imageData, int imageSize,
                                int numFrames, const juce::String& helpText)
{
    auto control = std::make_unique<MenuControl> (*this, port.parameterIndex, imageData, imageSize, numFrames, helpText);
    control->setTopLeftPosition (x, y);

    // Id 1 while the menu holds no item: it shows no text until its first
    // value arrives, and that value selects its item without an edit.
    auto* menu = control->getMenu();
    menu->setLookAndFeel (editorLayout.get());
    menu->setSelectedId (1, juce::dontSendNotification);

    auto* added = addStandardControl (std::move (control));

    // In the look's text colour from its first paint on, not one paint later.
    Layout::updateMenuTextColour (*menu);

    registerControl (added);
    return menu;
}

KnobUnit* AudioEditorBase::addKnobUnit (const ParameterPort& port, const juce::String& name,
                                        const juce::String& helpText, float defaultValue,
                                        int x, int y, ValueFormatter formatter)
{
    auto unit = std::make_unique<KnobUnit> (*this, port.parameterIndex, name, helpText, defaultValue,
                                            std::move (formatter));
    unit->setTopLeftPosition (x - 9, y - 2);

    auto* added = addStandardControl (std::move (unit));
    registerControl (added);
    return added;
}

ParamDisplay* AudioEditorBase::addParamDisplay (const ParameterPort& port, const juce::String& helpText,
                                                float defaultValue)
{
    auto display = std::make_unique<ParamDisplay> (*this, port.parameterIndex, helpText, defaultValue, true, true);
    display->setDisplayBounds (panel::mixDisplay.x, panel::mixDisplay.y, panel::mixDisplay.w, panel::mixDisplay.h);
    display->setValueFont();
    display->setColours (valueColour, hoverColour);
    display->setJustification (juce::Justification::bottomLeft);
    display->setFormatter (percentText);

    auto* added = addStandardControl (std::move (display));
    registerControl (added);
    return added;
}

ButtonWithParameterControl* AudioEditorBase::addButtonWithParameter (int parameterIndex, float defaultValue,
                                                                     const juce::String& helpText)
{
    auto button = std::make_unique<ButtonWithParameterControl> (*this, parameterIndex, defaultValue, helpText);
    button->setTopLeftPosition (panel::zoomButton.x, panel::zoomButton.y);

    auto* added = addStandardControl (std::move (button));
    registerControl (added);
    return added;
}

ButtonControl* AudioEditorBase::addButton (int x, int y, const void* imageData, int imageSize, int actionId,
                                           int shiftActionId, const juce::String& helpText, int numFrames,
                                           bool isToggle, int offStateId, int onStateId)
{
    auto button = std::make_unique<ButtonControl> (*this, imageData, imageSize, actionId, shiftActionId, helpText,
                                                   numFrames, isToggle, offStateId, onStateId);
    button->setTopLeftPosition (x, y);
    return addStandardControl (std::move (button));
}

//==============================================================================
void AudioEditorBase::registerControl (int index, AudioControl* control)
{
    if (control == nullptr)
        return;

    auto& list = controlsByParameter[index];

    if (std::find (list.begin(), list.end(), control) == list.end())
        list.push_back (control);
}

void AudioEditorBase::registerControl (AudioControl* control)
{
    if (control != nullptr)
        registerControl (control->getParameterIndex(), control);
}

const std::vector<AudioControl*>& AudioEditorBase::getControls (int index) const
{
    static const std::vector<AudioControl*> none;
    const auto found = controlsByParameter.find (index);
    return found != controlsByParameter.end() ? found->second : none;
}

void AudioEditorBase::setParameterControlsEnabled (int index, bool enabled)
{
    for (auto* control : getControls (index))
        control->setEnabled (enabled);
}

void AudioEditorBase::addScrollingText (ScrollableText* text)
{
    scrollingTexts.add (text);
}

void AudioEditorBase::removeScrollingText (ScrollableText* text)
{
    scrollingTexts.removeAllInstancesOf (text);
}

void AudioEditorBase::addOverlay (juce::Component* overlay)
{
    if (overlay == nullptr)
        return;

    if (topBarHeight > 0)
        overlay->setTopLeftPosition (overlay->getX(), overlay->getY() + topBarHeight);

    addChildComponent (overlay);
}

//==============================================================================
void AudioEditorBase::parameterIntChanged (int, int) {}
void AudioEditorBase::parameterFloatChanged (int, float) {}
void AudioEditorBase::programChanged() {}

void AudioEditorBase::editParameter (int index, float value)
{
    const auto& parameters = processorBase->getParameters();

    // The processor sets the value, then the host hears of it.
    if (juce::isPositiveAndBelow (index, parameters.size()))
        parameters[index]->setValueNotifyingHost (value);
}

void AudioEditorBase::beginParameterEdit (int index)
{
    const auto& parameters = processorBase->getParameters();

    if (juce::isPositiveAndBelow (index, parameters.size()))
        parameters[index]->beginChangeGesture();
}

void AudioEditorBase::endParameterEdit (int index)
{
    const auto& parameters = processorBase->getParameters();

    if (juce::isPositiveAndBelow (index, parameters.size()))
        parameters[index]->endChangeGesture();
}

//==============================================================================
void AudioEditorBase::timerCallback()
{
    const int drops = parameterQueue.takeDrops();

    // What waited plus as much again pushed meanwhile: threads that keep
    // setting parameters cannot hold the message thread here for ever.
    constexpr int maxPerTick = 2 * ParameterQueue::capacity;
    QueuedParameter item;
    int delivered = 0;

    while (delivered < maxPerTick && parameterQueue.pop (item))
    {
        deliver (item);
        ++delivered;
    }

    if (drops != ParameterQueue::noDrops)
    {
        // Items may still wait behind the bound: they are older than the
        // processor's values, so the fresh read waits until they are out.
        if (delivered == maxPerTick)
        {
            parameterQueue.restoreDrops (drops);
        }
        else
        {
            if ((drops & ParameterQueue::programChangeDropped) != 0)
                programChanged();

            deliverCurrentValues();
        }
    }

    for (auto* text : scrollingTexts)
        text->scrollTick();
}

void AudioEditorBase::deliver (const QueuedParameter& item)
{
    if (item.isProgramChange)
    {
        programChanged();
        return;
    }

    const int index = item.parameterIndex;
    const auto found = controlsByParameter.find (index);

    if (item.isInt)
    {
        if (found != controlsByParameter.end())
            for (size_t i = 0; i < found->second.size(); ++i)
                found->second[i]->parameterIntChanged (index, item.intValue);

        parameterIntChanged (index, item.intValue);
    }
    else
    {
        if (found != controlsByParameter.end())
            for (size_t i = 0; i < found->second.size(); ++i)
                found->second[i]->parameterFloatChanged (index, item.floatValue);

        parameterFloatChanged (index, item.floatValue);
    }
}

void AudioEditorBase::deliverCurrentValues()
{
    // Some value never reached the queue: read every parameter as the
    // processor holds it now, as an opening editor is primed.
    const int count = processorBase->getParameterCount();

    for (int index = 0; index < count; ++index)
    {
        const auto* port = processorBase->portAt (index);

        if (port->steps > 0)
            deliver (QueuedParameter::intItem (index, port->stepIndex()));
        else
            deliver (QueuedParameter::floatItem (index, port->getValue()));
    }
}

//==============================================================================
void AudioEditorBase::respond (const Event& event)
{
    switch (event.id)
    {
        case IntId::parameterControlsEnabled:
            setParameterControlsEnabled (static_cast<const IntEvent&> (event).valueA, true);
            break;

        case IntId::parameterControlsDisabled:
            setParameterControlsEnabled (static_cast<const IntEvent&> (event).valueA, false);
            break;

        case ActionId::midiLearnOff:
            if (midiLearnDisplay != nullptr)
                midiLearnDisplay->setVisible (false);

            learnSource = nullptr;
            break;

        case MidiLearnId::learnControl:
        {
            auto* source = static_cast<const MidiLearnEvent&> (event).source;
            const bool inCellGroup = static_cast<const MidiLearnEvent&> (event).inCellGroup;

            // A second click on the same control closes the popup; so does a
            // learn request that names no control.
            if (source == learnSource || source == nullptr)
            {
                if (midiLearnDisplay != nullptr)
                    midiLearnDisplay->setVisible (false);

                learnSource = nullptr;
                break;
            }

            learnSource = source;

            if (midiLearnDisplay != nullptr)
            {
                const auto* group = source->getParentComponent();
                const auto groupPosition = group != nullptr ? group->getPosition() : juce::Point<int>();

                midiLearnDisplay->setBounds (LearnPopupPlacement::place (source->getBounds(), groupPosition, inCellGroup,
                                                                         midiLearnDisplay->getWidth(),
                                                                         midiLearnDisplay->getHeight(),
                                                                         getWidth(), getHeight()));
                midiLearnDisplay->setVisible (true);
            }

            break;
        }

        default:
            break;
    }
}

void AudioEditorBase::paint (juce::Graphics& g)
{
    // Without a top bar the background panel covers the whole editor.
    if (topBarHeight > 0)
    {
        g.setColour (juce::Colour (0xff000000));
        g.fillRect (0, 0, getWidth(), topBarHeight);
    }
}

} // namespace zb
