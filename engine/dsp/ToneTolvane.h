#pragma once

#include <memory>

#include "engine/dsp/Osc.h"
#include "engine/dsp/TolvaneModulation.h"
#include "engine/processor/ToneBase.h"

namespace zb
{

// The product's single voice: one oscillator and one pan stage, run for one
// piece at a time. It never finishes, so the note handling keeps it active
// for good; a note only restarts its oscillator.
//
// Threads: audio thread only (the oscillator's setWaveUnit excepted, see Osc).
class ToneTolvane final : public ToneBase
{
public:
    // The oscillator's table mode: the interpolation-table lookup.
    static constexpr int tableLookupMode = 2;

    explicit ToneTolvane (AudioNode* parentNode);
    ~ToneTolvane() override;

    void noteOn (int newNote, int velocity, bool retrigger, int previousNote) override;
    bool isFinished() override { return false; }

    // One piece panned in place in the caller's stereo buffer; the caller has
    // smoothed "Mix". Every kernel gives the same bits; the fastest one is
    // the default.
    void render (float* left, float* right, int numSamples) override
    {
        render (left, right, numSamples, panKernel);
    }

    inline void render (float* left, float* right, int numSamples, TolvaneModulation::Kernel kernel) noexcept;

    Osc& getOsc() noexcept                   { return *osc; }
    TolvaneModulation& getPan() noexcept     { return *pan; }

private:
    std::unique_ptr<Osc> osc;
    std::unique_ptr<TolvaneModulation> pan;
    const TolvaneModulation::Kernel panKernel = TolvaneModulation::fastestKernel();
};

// Inline: the product renders every piece through here, and the way from the
// host's call to the first value is worth keeping short.
inline void ToneTolvane::render (float* left, float* right, int numSamples, TolvaneModulation::Kernel kernel) noexcept
{
    osc->checkOneShotEnd();

    if (osc->isFinished())
        osc->renderFinished (numSamples);
    else if (osc->isOneShot())
        osc->renderOneShot (numSamples);
    else
    {
        // A looping oscillator's values are panned as they come: the pan's
        // arithmetic runs while the oscillator waits on its phase.
        const TolvaneModulation::Piece piece (*pan, left, right);

        if (kernel == TolvaneModulation::Kernel::avx && TolvaneModulation::isAvailable (kernel))
            osc->renderLoopedEight (numSamples, piece);
        else
            osc->renderLooped (numSamples, piece);

        return;
    }

    pan->applyPan (left, right, numSamples);
}

} // namespace zb
