#include "editor/base/AudioEditorBase.h"

#include <algorithm>

#include "editor/base/AudioControl.h"
#include "editor/base/LearnPopupPlacement.h"
#include "editor/look/Layout.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventIds.h"
#include "engine/events/IntEvent.h"
#include "engine/events/MidiLearnEvent.h"
#include "engine/processor/AudioProcessorBase.h"

namespace zb
{

AudioEditorBase::AudioEditorBase (AudioProcessorBase& processor)
    : juce::AudioProcessorEditor (processor),
      ControlHost (*processor.dispatcher),
      processorBase (&processor),
      editorLayout (std::make_unique<Layout>())
{
    auto* events = getDispatcher();
    events->subscribe (this, EventType::integer, IntId::parameterControlsEnabled);
    events->subscribe (this, EventType::integer, IntId::parameterControlsDisabled);
    events->subscribe (this, EventType::action, ActionId::midiLearnOff);
    events->subscribe (this, EventType::midiLearn, MidiLearnId::learnControl);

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

    // An open popup menu still uses the menus' look and its menu.
    juce::PopupMenu::dismissAllActiveMenus();

    midiLearnDisplay = nullptr;
    learnSource = nullptr;
    deleteOwnedComponents();
    editorLayout.reset();
}

void AudioEditorBase::deleteOwnedComponents()
{
    deleteOwnedWithin (*this);

    // Made but never put into the window, or taken out of it again.
    while (! ownedComponents.empty())
    {
        auto doomed = std::move (ownedComponents.back());
        ownedComponents.pop_back();
    }
}

void AudioEditorBase::deleteOwnedWithin (juce::Component& parent)
{
    for (int i = parent.getNumChildComponents(); --i >= 0;)
    {
        auto* child = parent.getChildComponent (i);
        deleteOwnedWithin (*child);

        const auto found = std::find_if (ownedComponents.begin(), ownedComponents.end(),
                                         [child] (const auto& owned) { return owned.get() == child; });

        if (found != ownedComponents.end())
        {
            // Out of the list before it goes: its destructor may call back
            // into the editor.
            auto doomed = std::move (*found);
            ownedComponents.erase (found);
            doomed.reset();
        }

        // A child's destructor may have taken siblings with it.
        i = juce::jmin (i, parent.getNumChildComponents());
    }
}

void AudioEditorBase::completeEditor()
{
    startTimer (tickMilliseconds);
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

void AudioEditorBase::addScrollingText (ScrollingText* text)
{
    scrollingTexts.add (text);
}

void AudioEditorBase::removeScrollingText (ScrollingText* text)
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
