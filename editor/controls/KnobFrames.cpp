#include "editor/controls/KnobFrames.h"

namespace zb
{

// Maps a normalised value to a film-strip frame, keeping the index inside the strip.
int KnobFrames::frameForValue (float value, int numFrames) noexcept
{
    // Also catches NaN, because every comparison with NaN is false.
    if (numFrames <= 1 || ! (value > 0.0f))
        return 0;

    const float frame = (float) (numFrames - 1) * value;
    // With 36 frames, 0.5 gives 17.5, which truncates to 17; any value of 1 or more gives 35.
    return frame >= (float) (numFrames - 1) ? numFrames - 1 : (int) frame;
}

} // namespace zb
