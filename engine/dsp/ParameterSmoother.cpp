#include "engine/dsp/ParameterSmoother.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/AudioMath.h"

namespace zb
{

ParameterSmoother::ParameterSmoother (AudioNode* parentNode, Port<1, 512, 0>& smoothedPort, float speed)
    : AudioNode (parentNode), port (&smoothedPort), smoothingSpeed (speed)
{
}

void ParameterSmoother::smoothPiece (int numSamples) noexcept
{
    numSamples = std::clamp (numSamples, 0, Port<1, 512, 0>::numFrames);
    const float targetValue = port->first();
    const double target = targetValue;

    if (smootherState == restartRequested)
    {
        y1 = y2 = y3 = target;
        smootherState = running;
    }

    if (std::abs (target - y3) <= tolerance)
    {
        // All three stages, not just the output: the first two lead the
        // third, and left where they are they would throw the next small
        // change far past its target.
        y1 = y2 = y3 = target;
        settled = true;
        std::memcpy (&settledTarget, &targetValue, sizeof (settledTarget));
        return;
    }

    settled = false;

    const double k = std::exp (-2.0 * math->smoothBase * std::exp ((double) smoothingSpeed * smoothExponent));
    coeff = k;
    coeffRest = 1.0 - k;

    // Keeps the first stage clear of denormal numbers as it settles.
    const double denormalGuard = (double) 1.0e-14f;

    port->setWritten (true);
    float* out = port->channelData[0];

    for (int i = 0; i < numSamples; ++i)
    {
        y1 = target * coeffRest + y1 * coeff + denormalGuard;
        y2 = y1 * coeffRest + y2 * coeff;
        y3 = y2 * coeffRest + y3 * coeff;
        out[i] = (float) y3;
    }
}

} // namespace zb
