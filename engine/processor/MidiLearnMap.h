#pragma once

#include <array>
#include <atomic>

#include "engine/events/MultiProducerFifo.h"

namespace zb
{

// Which MIDI controller sets which parameter, and which parameter the next
// controller is learned for. A controller maps to at most one parameter; the
// parameter -> controller direction is read off the same table, so the two
// directions can never disagree.
//
// Threads: the audio thread is the only writer of the table and of the learn
// target. Other threads (the message thread forwarding the editor's learn
// events) hand their changes over as requests through a fixed ring that the
// audio thread applies at the start of each block (applyRequests); a full
// ring drops the request. Everybody may read the table and the target
// (relaxed atomics): a reader may see a state one block old.
class MidiLearnMap
{
public:
    static constexpr int numControllers = 128;
    static constexpr int requestCapacity = 256;

    MidiLearnMap() noexcept;
    virtual ~MidiLearnMap() = default;

    MidiLearnMap (const MidiLearnMap&) = delete;
    MidiLearnMap& operator= (const MidiLearnMap&) = delete;

    // Any thread. -1 switches learning off.
    bool requestLearnTarget (int parameter) noexcept;

    // Any thread. Removes the mapping controller -> parameter if it still
    // exists when the request is applied: a mapping that a later learn already
    // replaced stays. -1 for one side removes whatever mapping the other side has.
    bool requestRemoval (int controller, int parameter) noexcept;

    // Audio thread: applies the waiting requests in the order they came.
    // Nearly every block has none, which this answers inline.
    void applyRequests() noexcept
    {
        if (requests.hasItem())
            applyWaitingRequests();
    }

    // Audio thread.
    void map (int controller, int parameter) noexcept;
    void unmapController (int controller) noexcept;
    void setLearnTarget (int parameter) noexcept;

    struct Mapping
    {
        int parameter;
        int controller;
    };

    // Any thread: every mapping in ascending parameter order, each parameter
    // once; returns how many were written. Each entry of the table is read
    // exactly once, so a learn that the audio thread makes meanwhile shows
    // wholly, partly or not at all. Should a parameter show under its old and
    // its new controller, only the lower controller is given: the editor never
    // sees one parameter mapped twice.
    int mappingsByParameter (Mapping (&destination)[numControllers]) const noexcept;

    // Any thread. -1 = none.
    int parameterFor (int controller) const noexcept;
    int controllerFor (int parameter) const noexcept;
    int learnTarget() const noexcept { return target.load (std::memory_order_relaxed); }

    static bool isController (int controller) noexcept { return controller >= 0 && controller < numControllers; }

private:
    struct Request
    {
        static constexpr int setTarget = 0;
        static constexpr int remove = 1;

        int kind = setTarget;
        int controller = -1;
        int parameter = -1;
    };

    void applyWaitingRequests() noexcept;
    void remove (int controller, int parameter) noexcept;

    std::array<std::atomic<int>, numControllers> parameterOfController;
    std::atomic<int> target { -1 };
    MultiProducerFifo<Request, requestCapacity> requests;
};

} // namespace zb
