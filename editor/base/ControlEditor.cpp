#include "editor/base/ControlEditor.h"

#include "engine/events/EventDispatcher.h"

namespace zb
{

ControlEditor::ControlEditor (EventDispatcher& engine)
    : editorDispatcher (std::make_unique<EventDispatcher> (EventDispatcher::queued)),
      engineDispatcher (&engine)
{
    dispatcher = editorDispatcher.get();

    editorDispatcher->setLinked (engineDispatcher);
    engineDispatcher->setLinked (editorDispatcher.get());
}

ControlEditor::~ControlEditor()
{
    // The engine may be forwarding from the audio thread right now: once this
    // returns, nothing can reach the editor dispatcher any more. A newer
    // editor may have taken the engine's link over; it keeps it.
    engineDispatcher->unlinkFrom (editorDispatcher.get());
    editorDispatcher.reset();
    dispatcher = nullptr;
}

} // namespace zb
