#pragma once

#include <atomic>

#include "editor/base/QueuedParameter.h"
#include "engine/events/MultiProducerFifo.h"
#include "engine/processor/ParameterSink.h"

namespace zb
{

// The values the processor sets, on their way to the editor's controls. The
// processor pushes into it through its editor link; the editor's timer takes
// them out. A push that finds the queue full drops its item and leaves a mark,
// so that the reader knows its picture of the parameters is stale and reads
// them afresh instead of showing old values until they change again.
//
// Threads: pushes come from any thread at once (automation on the audio
// thread, program loads on host threads, edits on the message thread) and
// never wait or allocate: a multi-producer ring and an atomic mark. pop and
// takeDrops belong to the one reader, the message thread.
class ParameterQueue final : public ParameterSink
{
public:
    // Items that can wait between two ticks: more than the 1,224 values an
    // opening editor is primed with.
    static constexpr int capacity = 2224;

    // What the pushes dropped since the reader last asked.
    enum Drops
    {
        noDrops = 0,
        valueDropped = 1,
        programChangeDropped = 2
    };

    ParameterQueue() = default;

    void pushIntParameter (int index, int step) override;
    void pushFloatParameter (int index, float value) override;
    void pushProgramChange() override;

    // Reader: the oldest waiting item, false when none is waiting.
    bool pop (QueuedParameter& item) noexcept { return fifo.pop (item); }

    // Reader: the Drops flags set since the last call, cleared by the call.
    int takeDrops() noexcept { return drops.exchange (noDrops, std::memory_order_acq_rel); }

    // Reader: hands marks back that it could not act on yet.
    void restoreDrops (int flags) noexcept { drops.fetch_or (flags, std::memory_order_acq_rel); }

private:
    void push (const QueuedParameter& item, int dropFlag) noexcept;

    MultiProducerFifo<QueuedParameter, capacity> fifo;
    std::atomic<int> drops { noDrops };
};

} // namespace zb
