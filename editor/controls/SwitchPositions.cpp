#include "editor/controls/SwitchPositions.h"

#include "engine/ports/StepRule.h"

namespace zb
{

SwitchPositions::SwitchPositions (int positions, int width, int height) noexcept
    : numPositions (positions), frameWidth (width), imageHeight (height)
{
}

int SwitchPositions::positionForValue (float value) const noexcept
{
    return StepRule::stepOf (value, numPositions);
}

std::optional<float> SwitchPositions::valueAt (int x, int y, int switchHeight) const noexcept
{
    // An image that did not decode has no height to divide by.
    if (x >= frameWidth - 2 || y >= switchHeight || imageHeight <= 0)
        return std::nullopt;

    const float value = (float) y / (float) imageHeight;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

} // namespace zb
