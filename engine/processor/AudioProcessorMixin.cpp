/*
 * Builds a sub-processor as a child node of its owner, keeping a pointer back to it.
 */
#include "engine/processor/AudioProcessorMixin.h"

#include "engine/processor/AudioProcessorBase.h"

namespace zb
{

AudioProcessorMixin::AudioProcessorMixin (AudioProcessorBase& owner)
    : AudioNode (&owner), processor (&owner)
{
}

} // namespace zb
