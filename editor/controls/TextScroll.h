#pragma once

namespace zb
{

// The slow scrolling of a text that does not fit its box, along one axis:
// vertical for wrapped text, horizontal for a single line. The text waits at
// its start, moves by a fixed step per timer tick until its end meets the far
// edge, waits there, and starts again. Measuring is left to the owner, so the
// arithmetic runs without fonts.
//
// Threads: message thread only (the editor's timer and painting).
class TextScroll
{
public:
    explicit TextScroll (bool singleLine) noexcept;

    // A new text or box size: scrolling starts again from the start, even
    // for the same text. For a single line, textSize includes the owner's
    // margin after the text.
    void restart (int textSize, int boxSize) noexcept;

    // One timer tick. Returns whether the text moved and must be repainted;
    // a text that fits never moves.
    bool tick() noexcept;

    // Where to draw the text, in pixels along the axis: 0 during the pause at
    // the start, then following the scroll position, and never beyond the
    // point where the text's end meets the far edge.
    int drawOffset() const noexcept;

    bool needsScrolling() const noexcept { return needsScroll; }
    float getPosition() const noexcept   { return position; }

private:
    // The position starts this far before the text moves (the pause at the
    // start), steps back by `step` a tick and restarts once it is `endHold`
    // pixels past the end (the pause at the end).
    float start, step;
    int endHold;

    int textSize = 0;
    int boxSize = 0;
    float position = 0.0f;
    bool needsScroll = false;
};

} // namespace zb
