/*
 * The root node builds the instance's dispatcher, port store and math object. Every child copies
 * the same three pointers from its parent, and only the root frees them, in its destructor.
 */
#include "engine/ports/AudioNode.h"

#include "engine/events/EventDispatcher.h"
#include "engine/math/AudioMath.h"
#include "engine/ports/AllPorts.h"

#include <memory>

namespace zb
{

AudioNode::AudioNode (AudioNode* parentNode) : parent (parentNode)
{
    if (parent != nullptr)
    {
        ports = parent->ports;
        math = parent->math;
        dispatcher = parent->dispatcher;
    }
    else
    {
        // Held until all three exist, so a failed allocation leaks nothing.
        auto newDispatcher = std::make_unique<EventDispatcher> (EventDispatcher::immediate);
        auto newPorts = std::unique_ptr<AllPorts> (new AllPorts());
        auto newMath = std::make_unique<AudioMath>();

        dispatcher = newDispatcher.release();
        ports = newPorts.release();
        math = newMath.release();
    }
}

AudioNode::~AudioNode()
{
    // Only the root deletes the shared objects. Children merely clear their borrowed pointers.
    if (parent == nullptr)
    {
        delete dispatcher;
        delete ports;
        delete math;
    }

    dispatcher = nullptr;
    ports = nullptr;
    math = nullptr;
}

} // namespace zb
