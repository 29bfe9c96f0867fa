#include "editor/controls/TextScroll.h"

#include <algorithm>

namespace zb
{

// At the editor's 50 ms tick: a wrapped text waits 2.5 s, moves 8 px/s and
// waits 3.75 s at its end; a single line waits 2 s, moves 50 px/s and waits 3 s.
TextScroll::TextScroll (bool singleLine) noexcept
    : start (singleLine ? 100.0f : 20.0f),
      step (singleLine ? 2.5f : 0.4f),
      endHold (singleLine ? 150 : 30)
{
}

void TextScroll::restart (int newTextSize, int newBoxSize) noexcept
{
    textSize = newTextSize;
    boxSize = newBoxSize;
    needsScroll = textSize > boxSize;
    position = start;
}

bool TextScroll::tick() noexcept
{
    if (! needsScroll)
        return false;

    position -= step;

    if (-position > (float) (textSize - boxSize + endHold))
        position = start;

    return true;
}

int TextScroll::drawOffset() const noexcept
{
    const int scrolled = (int) position;
    const int overflow = boxSize - textSize;
    return std::max (std::min (scrolled, 0), std::min (overflow, 0));
}

} // namespace zb
