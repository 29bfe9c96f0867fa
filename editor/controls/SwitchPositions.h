#pragma once

#include <optional>

namespace zb
{

// The switch's mapping between the pointer and its positions, for a strip of
// frames that lie side by side, each frame a column as high as the switch.
// A position is chosen along the height; the two rightmost pixel columns of
// a frame do not react.
//
// Threads: plain arithmetic, used on the message thread.
class SwitchPositions
{
public:
    SwitchPositions (int numPositions, int frameWidth, int imageHeight) noexcept;

    // The stepped parameter's own rule, so the value a click sends selects
    // exactly the position it was sent for.
    int positionForValue (float value) const noexcept;

    // The value a press, drag or release at (x, y) sends, relative to the
    // switch of the given height; nothing where the switch does not react.
    // Above the switch gives 0; beside it on the left still selects by y.
    std::optional<float> valueAt (int x, int y, int switchHeight) const noexcept;

    int getNumPositions() const noexcept { return numPositions; }

private:
    int numPositions;
    int frameWidth;
    int imageHeight;
};

} // namespace zb
