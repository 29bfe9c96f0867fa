#pragma once

#include <cstdint>
#include <cstring>

#include "engine/ports/AudioNode.h"
#include "engine/ports/Port.h"

namespace zb
{

// Turns a parameter into a smooth per-sample signal with three cascaded
// one-pole low-passes, so that moving it never clicks. Each piece, the caller
// puts the target into the port's first sample and clears its written flag;
// while the stages are still moving, smooth fills the whole piece and sets the
// flag, and once the output is within 2^-14 of the target it stops and leaves
// the port a constant.
//
// Threads: audio thread only.
class ParameterSmoother : public AudioNode
{
public:
    enum State
    {
        created = 0,
        restartRequested = 1,
        running = 2
    };

    // Below this distance from the target the output is taken as settled.
    static constexpr double tolerance = 1.0 / 16384.0;

    ParameterSmoother (AudioNode* parentNode, Port<1, 512, 0>& smoothedPort, float speed);
    ~ParameterSmoother() override = default;

    // The next smooth starts at the port's value instead of gliding to it.
    void restartSmoothing() noexcept
    {
        smootherState = restartRequested;
        settled = false;
    }

    void smooth (int numSamples) noexcept
    {
        // Settled on this very target (to the bit), the stages stay where
        // they are and the port stays a constant: nothing to do, nearly
        // every piece.
        if (settled && settledTarget == targetBits())
            return;

        smoothPiece (numSamples);
    }

    int getState() const noexcept      { return smootherState; }
    double getOutput() const noexcept  { return y3; }

private:
    void smoothPiece (int numSamples) noexcept;

    std::uint32_t targetBits() const noexcept
    {
        const float target = port->first();
        std::uint32_t bits;
        std::memcpy (&bits, &target, sizeof (bits));
        return bits;
    }

    Port<1, 512, 0>* const port;
    int smootherState = created;
    const float smoothingSpeed;
    double y1 = 0.0, y2 = 0.0, y3 = 0.0;
    double coeff = 0.0, coeffRest = 0.0;

    // Set when a piece found the stages settled on the target whose bits
    // are kept here; cleared by a glide or a restart.
    bool settled = false;
    std::uint32_t settledTarget = 0;
};

} // namespace zb
