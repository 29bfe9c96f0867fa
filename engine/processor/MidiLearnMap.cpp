/*
 * Holds the controller-to-parameter table for MIDI learn. It keeps one atomic slot per controller,
 * where -1 means unmapped, plus an atomic learn target. Other threads change the map only through
 * requests pushed into a ring. applyWaitingRequests drains that ring on the audio thread, which
 * then writes the slots directly. Readers on any thread load the slots with relaxed order.
 * mappingsByParameter builds a sorted copy that keeps one controller per parameter.
 */
#include "engine/processor/MidiLearnMap.h"

#include <algorithm>

namespace zb
{

MidiLearnMap::MidiLearnMap() noexcept
{
    // Every controller starts unmapped.
    for (auto& entry : parameterOfController)
        entry.store (-1, std::memory_order_relaxed);
}

bool MidiLearnMap::requestLearnTarget (int parameter) noexcept
{
    Request request;
    request.kind = Request::setTarget;
    request.parameter = parameter;
    // The ring's push result is returned; false means the request was dropped.
    return requests.push (request);
}

bool MidiLearnMap::requestRemoval (int controller, int parameter) noexcept
{
    Request request;
    request.kind = Request::remove;
    request.controller = controller;
    request.parameter = parameter;
    return requests.push (request);
}

void MidiLearnMap::applyWaitingRequests() noexcept
{
    // Bounded by the ring: a request posted meanwhile waits for the next block.
    for (int i = 0; i < requestCapacity; ++i)
    {
        Request request;

        if (! requests.pop (request))
            return;

        if (request.kind == Request::setTarget)
            setLearnTarget (request.parameter);
        else
            remove (request.controller, request.parameter);
    }
}

void MidiLearnMap::remove (int controller, int parameter) noexcept
{
    if (isController (controller))
    {
        // A parameter of -1 removes the controller's mapping whatever it is. Otherwise the mapping
        // is removed only if it still points at that parameter.
        if (parameter < 0 || parameterFor (controller) == parameter)
            unmapController (controller);

        return;
    }

    // Without a valid controller, the lowest controller mapped to the parameter is unmapped.
    if (parameter >= 0)
        unmapController (controllerFor (parameter));
}

void MidiLearnMap::map (int controller, int parameter) noexcept
{
    if (isController (controller))
        parameterOfController[(std::size_t) controller].store (parameter < 0 ? -1 : parameter, std::memory_order_relaxed);
}

void MidiLearnMap::unmapController (int controller) noexcept
{
    if (isController (controller))
        parameterOfController[(std::size_t) controller].store (-1, std::memory_order_relaxed);
}

void MidiLearnMap::setLearnTarget (int parameter) noexcept
{
    target.store (parameter < 0 ? -1 : parameter, std::memory_order_relaxed);
}

int MidiLearnMap::parameterFor (int controller) const noexcept
{
    return isController (controller) ? parameterOfController[(std::size_t) controller].load (std::memory_order_relaxed) : -1;
}

int MidiLearnMap::mappingsByParameter (Mapping (&destination)[numControllers]) const noexcept
{
    int count = 0;

    // Example: controllers 1 and 7 map to parameter 3, and controller 10 to parameter 0. The
    // collected pairs sort to (0,10), (3,1), (3,7). Unique then keeps (0,10) and (3,1), and 2 is
    // returned.
    for (int c = 0; c < numControllers; ++c)
        if (const int p = parameterFor (c); p >= 0)
            destination[count++] = { p, c };

    // Of two controllers for one parameter the lower comes first and stays.
    std::sort (destination, destination + count, [] (const Mapping& a, const Mapping& b)
    {
        return a.parameter != b.parameter ? a.parameter < b.parameter : a.controller < b.controller;
    });

    const auto end = std::unique (destination, destination + count,
                                  [] (const Mapping& a, const Mapping& b) { return a.parameter == b.parameter; });
    return (int) (end - destination);
}

int MidiLearnMap::controllerFor (int parameter) const noexcept
{
    if (parameter < 0)
        return -1;

    // A linear scan that returns the lowest controller mapped to the parameter, or -1 if none is.
    for (int c = 0; c < numControllers; ++c)
        if (parameterOfController[(std::size_t) c].load (std::memory_order_relaxed) == parameter)
            return c;

    return -1;
}

} // namespace zb
