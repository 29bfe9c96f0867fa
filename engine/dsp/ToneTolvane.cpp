/*
 * Builds the voice's oscillator and pan stage on shared ports, and restarts the oscillator on each
 * note.
 */
#include "engine/dsp/ToneTolvane.h"

#include "engine/ports/AllPorts.h"
#include "engine/ports/StepRule.h"

namespace zb
{

ToneTolvane::ToneTolvane (AudioNode* parentNode) : ToneBase (parentNode)
{
    auto& mode = ports->oscMode;
    mode.setFirst (StepRule::valueOf (tableLookupMode, mode.steps));

    osc = std::make_unique<Osc> (this, mode, ports->loopLength, ports->speed, ports->speedType, ports->lfoOut);
    pan = std::make_unique<TolvaneModulation> (this, ports->lfoOut, ports->mix.smoothed);
}

ToneTolvane::~ToneTolvane() = default;

void ToneTolvane::noteOn (int newNote, int velocity, bool /*retrigger*/, int /*previousNote*/)
{
    note = newNote;
    // Retrigger and previous note are ignored, so every note restarts the oscillator with its
    // velocity and 0.0.
    osc->retrigger (newNote, velocity, 0.0);
}

} // namespace zb
