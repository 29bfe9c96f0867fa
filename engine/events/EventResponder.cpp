/*
 * The default respond ignores every event; subclasses override it to act.
 */
#include "engine/events/EventResponder.h"

namespace zb
{

void EventResponder::respond (const Event&) {}

} // namespace zb
