#include "editor/base/LearnPopupPlacement.h"

#include <algorithm>

namespace zb
{

juce::Rectangle<int> LearnPopupPlacement::place (juce::Rectangle<int> source,
                                                 juce::Point<int> groupPosition,
                                                 bool inCellGroup,
                                                 int popupWidth,
                                                 int popupHeight,
                                                 int editorWidth,
                                                 int editorHeight) noexcept
{
    const auto offset = inCellGroup ? groupPosition : juce::Point<int>();

    // Integer division truncates toward zero, also for a popup wider than the control.
    int x = source.getX() + (source.getWidth() - popupWidth) / 2 + offset.x;
    int y = source.getY() - popupHeight + offset.y;

    // A popup larger than the editor keeps its top-left corner in view.
    x = std::max (0, std::min (x, editorWidth - popupWidth));
    y = std::max (0, std::min (y, editorHeight - popupHeight));

    return { x, y, popupWidth, popupHeight };
}

} // namespace zb
