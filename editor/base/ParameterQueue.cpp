/*
 * Turns each processor push into one queue item; when the ring is full, the item is lost and its
 * Drops flag is set instead.
 */
#include "editor/base/ParameterQueue.h"

namespace zb
{

void ParameterQueue::pushIntParameter (int index, int step)
{
    push (QueuedParameter::intItem (index, step), valueDropped);
}

void ParameterQueue::pushFloatParameter (int index, float value)
{
    push (QueuedParameter::floatItem (index, value), valueDropped);
}

void ParameterQueue::pushProgramChange()
{
    push (QueuedParameter::programChange(), programChangeDropped);
}

void ParameterQueue::push (const QueuedParameter& item, int dropFlag) noexcept
{
    // fetch_or keeps the marks of earlier drops that the reader has not taken yet.
    if (! fifo.push (item))
        drops.fetch_or (dropFlag, std::memory_order_acq_rel);
}

} // namespace zb
