#include "editor/base/Mouse.h"

#include "editor/base/SystemPointer.h"

namespace zb
{

Mouse::Mouse (juce::Component& ownerComponent) : owner (ownerComponent)
{
}

Mouse::~Mouse() = default;

void Mouse::hideCursor()
{
    // Every drag step asks again; the pointer is hidden once per gesture.
    if (hidden)
        return;

    hidden = true;
    SystemPointer::current().hide (owner);
}

void Mouse::showCursor()
{
    hidden = false;
    SystemPointer::current().show (owner);
}

} // namespace zb
