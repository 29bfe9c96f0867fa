/*
 * Compares point blocks slot by slot: exact x and type, and y within yTolerance, free slots
 * included.
 */
#include "engine/wave/WavePointBlock.h"

#include <cmath>

namespace zb
{

bool WavePointBlock::operator== (const WavePointBlock& other) const noexcept
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        if (x[slot] != other.x[slot] || type[slot] != other.type[slot])
            return false;

        const float difference = y[slot] - other.y[slot];

        // Negated so that a NaN difference counts as unequal.
        if (! (std::fabs (difference) <= yTolerance))
            return false;
    }

    return true;
}

} // namespace zb
