#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zb
{

// Where the MIDI-learn popup stands over the control being learned: directly
// above it and centred on it, kept inside the editor so that a control near
// the top edge does not push the popup out of sight.
struct LearnPopupPlacement
{
    // source: the control's bounds in its parent. groupPosition: the parent's
    // position in the editor, added when the control sits in a group
    // component (the parent is then not at the editor's origin).
    static juce::Rectangle<int> place (juce::Rectangle<int> source,
                                       juce::Point<int> groupPosition,
                                       bool inCellGroup,
                                       int popupWidth,
                                       int popupHeight,
                                       int editorWidth,
                                       int editorHeight) noexcept;
};

} // namespace zb
