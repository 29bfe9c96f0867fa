#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/events/EventPoster.h"
#include "engine/events/EventResponder.h"

namespace zb
{

class EventDispatcher;

// The editor's side of the event framework: its own dispatcher, which queues
// what is posted and delivers it on the message thread, linked both ways with
// the engine's dispatcher for as long as the editor lives. It is also the
// drag-and-drop container of its controls.
//
// Threads: built and destroyed on the message thread. The engine forwards into
// the editor dispatcher's rings from any thread; the destructor unlinks the
// engine side first (which waits until no forward through the link is still
// running) and only then deletes the editor dispatcher. Of two editors on one
// engine the newer holds the engine's link; the older one's destructor
// leaves it alone.
class ControlEditor : public juce::DragAndDropContainer,
                      public EventPoster,
                      public EventResponder
{
public:
    explicit ControlEditor (EventDispatcher& engineDispatcher);
    ~ControlEditor() override;

    // The dispatcher every control of this editor posts and subscribes on.
    EventDispatcher* getDispatcher() const noexcept { return editorDispatcher.get(); }
    EventDispatcher* getEngineDispatcher() const noexcept { return engineDispatcher; }

private:
    std::unique_ptr<EventDispatcher> editorDispatcher;
    EventDispatcher* const engineDispatcher;

    JUCE_DECLARE_NON_COPYABLE (ControlEditor)
};

} // namespace zb
