#pragma once

#include "engine/ports/AudioNode.h"
#include "engine/ports/Port.h"

namespace zb
{

// The pan stage: turns the oscillator's value (-1 fully right .. +1 fully
// left) and the smoothed "Mix" into a gain per channel, with an equal-power
// law at full "Mix" and the dry signal at none, and applies them.
//
// Threads: audio thread only.
class TolvaneModulation : public AudioNode
{
public:
    TolvaneModulation (AudioNode* parentNode, Port<2, 512, 0>& input, Port<1, 512, 0>& lfo,
                       Port<1, 512, 0>& mix, Port<2, 512, 0>& output);
    ~TolvaneModulation() override = default;

    void applyPan (int numSamples) noexcept;

private:
    Port<2, 512, 0>* const audioInput;
    Port<1, 512, 0>* const lfoInput;
    Port<1, 512, 0>* const mixSmoothed;
    Port<2, 512, 0>* const audioOutput;
};

} // namespace zb
