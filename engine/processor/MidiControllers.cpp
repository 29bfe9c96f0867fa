/*
 * Applies MIDI control changes to mapped parameters and runs MIDI learn. Once per block, handle
 * first applies the editor's queued requests to the map. It then passes each control-change
 * message to handleController. handleController either sets the mapped parameter or, while a learn
 * target exists, remaps the moving controller onto the target. Each set goes both to the processor
 * and to the HostNotifier for the host. respond turns the editor's events into map requests, and
 * postOwnLearnEvent marks this object's own removal events so respond does not queue them a second
 * time.
 */
#include "engine/processor/MidiControllers.h"

#include "engine/events/ActionEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/MidiLearnEvent.h"
#include "engine/processor/AudioProcessorBase.h"

namespace zb
{

MidiControllers::MidiControllers (AudioProcessorBase& owner)
    : AudioNode (&owner), processor (owner), hostNotifier (owner)
{
    dispatcher->subscribe (this, EventType::midiLearn, MidiLearnId::learnControl);
    dispatcher->subscribe (this, EventType::midiLearn, MidiLearnId::mappingRemoved);
    dispatcher->subscribe (this, EventType::action, ActionId::midiLearnOff);
}

void MidiControllers::handle (const juce::MidiBuffer& midi)
{
    map.applyRequests();

    if (midi.isEmpty())
        return;

    for (const auto metadata : midi)
    {
        // Only control-change messages of at least three bytes count; the channel is ignored.
        if (metadata.numBytes >= 3 && (metadata.data[0] & 0xf0) == 0xb0)
            handleController (metadata.data[1] & 0x7f, metadata.data[2] & 0x7f);
    }
}

void MidiControllers::handleController (int controller, int value)
{
    const int target = map.learnTarget();
    const int mapped = map.parameterFor (controller);
    // Example: 127 gives 1.0, 64 gives about 0.504, and 0 gives 0.
    const float normalised = (float) value / 127.0f;

    // A controller already mapped to the target, or any mapped controller while nothing is being
    // learned, just sets its parameter.
    if (mapped >= 0 && (mapped == target || target < 0))
    {
        setParameter (mapped, normalised);
        return;
    }

    // An unmapped controller with no learn target does nothing.
    if (target < 0)
        return;

    // Learn: the target lets go of its old controller, and the controller of its old parameter.
    if (const int previous = map.controllerFor (target); previous >= 0)
    {
        map.unmapController (previous);
        postOwnLearnEvent (MidiLearnId::mappingRemoved, previous, -1, target);
    }

    // A controller moved while mapped to some other parameter is taken from that parameter first.
    // The editor is told with a removal event.
    if (mapped >= 0)
    {
        map.unmapController (controller);
        postOwnLearnEvent (MidiLearnId::mappingRemoved, controller, -1, mapped);
    }

    // The target stays set, so the next moving controller can replace this mapping.
    map.map (controller, target);
    setParameter (target, normalised);
    postOwnLearnEvent (MidiLearnId::learned, controller, value, target);
}

void MidiControllers::setParameter (int index, float value)
{
    processor.setParameterValue (index, value, false);
    hostNotifier.post (index, value);
}

void MidiControllers::postOwnLearnEvent (int id, int controller, int ccValue, int parameter)
{
    // respond, running on this same thread while the event is posted, sees its own id and does not
    // request the removal again.
    ownLearnPoster.store (std::this_thread::get_id(), std::memory_order_relaxed);
    postMidiLearn (id, nullptr, controller, ccValue, parameter, false);
    ownLearnPoster.store (std::thread::id(), std::memory_order_relaxed);
}

void MidiControllers::postExistingMappings()
{
    // The audio thread may be learning meanwhile: the map hands out a copy.
    MidiLearnMap::Mapping mappings[MidiLearnMap::numControllers];
    // The count is after duplicates are dropped, so each parameter is posted once.
    const int numMappings = map.mappingsByParameter (mappings);

    for (int i = 0; i < numMappings; ++i)
        postMidiLearn (MidiLearnId::existingMapping, nullptr, mappings[i].controller, -1, mappings[i].parameter, false);
}

void MidiControllers::respond (const Event& event)
{
    if (event.type == EventType::midiLearn)
    {
        const auto& learnEvent = static_cast<const MidiLearnEvent&> (event);

        if (event.id == MidiLearnId::learnControl)
        {
            // A click that names no registered parameter ends learning.
            const int target = processor.portAt (learnEvent.parameterIndex) != nullptr ? learnEvent.parameterIndex : -1;
            map.requestLearnTarget (target);

            // Controllers can only start to move parameters once something is learned.
            if (target >= 0 && juce::MessageManager::existsAndIsCurrentThread())
                hostNotifier.start();
        }
        else if (event.id == MidiLearnId::mappingRemoved)
        {
            // Only this thread writes ownLearnPoster as its own id, so the test is exact.
            if (ownLearnPoster.load (std::memory_order_relaxed) != std::this_thread::get_id())
                map.requestRemoval (learnEvent.controller, learnEvent.parameterIndex);
        }
    }
    else if (event.type == EventType::action && event.id == ActionId::midiLearnOff)
    {
        // Learning ends when the next block applies this request.
        map.requestLearnTarget (-1);
    }
}

} // namespace zb
