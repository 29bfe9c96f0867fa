#pragma once

#include "engine/events/EventPoster.h"
#include "engine/events/EventResponder.h"

namespace zb
{

class AllPorts;
class AudioMath;
class EventDispatcher;

// The base of every engine object. The root node (built without a parent,
// the processor) creates the instance's engine dispatcher (immediate mode),
// port store and math object and deletes them when it goes; every other node
// takes the three pointers from its parent and owns nothing. Nodes keep no
// list of children: each child must be destroyed before the root.
//
// Threads: the pointers are set in the constructor and never change.
class AudioNode : public EventPoster, public EventResponder
{
public:
    explicit AudioNode (AudioNode* parentNode = nullptr);
    ~AudioNode() override;

    AudioNode (const AudioNode&) = delete;
    AudioNode& operator= (const AudioNode&) = delete;

    bool isRoot() const noexcept { return parent == nullptr; }

    AllPorts* ports = nullptr;
    AudioMath* math = nullptr;
    AudioNode* parent = nullptr;
};

} // namespace zb
