#pragma once

namespace zb
{

// Which frame of a knob's film strip shows a normalised value: frame 0 for
// 0, the last frame for 1, a new frame every 1 / (frames - 1) of the range.
//
// Threads: plain arithmetic, used on the message thread.
class KnobFrames
{
public:
    // (frames - 1) * value in single precision, truncated towards zero. The
    // processor keeps values in 0..1; anything else (or a strip that did not
    // decode) still names a frame of the strip, never one outside it.
    static int frameForValue (float value, int numFrames) noexcept;
};

} // namespace zb
