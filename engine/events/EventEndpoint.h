#pragma once

namespace zb
{

class EventDispatcher;

// The one dispatcher pointer of an object that posts, responds, or both.
// EventPoster and EventResponder share it as a virtual base, so a class that
// derives from both (every audio node, most controls, the editor) has a
// single `dispatcher` to set and to name.
class EventEndpoint
{
public:
    virtual ~EventEndpoint() = default;

    EventDispatcher* dispatcher = nullptr;
};

} // namespace zb
