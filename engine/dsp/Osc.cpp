/*
 * Works out and caches what the oscillator's rate depends on, and renders the one-shot and its
 * glide to rest. Each refresh runs from the inline per-piece code only when its key moved (loop
 * value and tempo, speed, speed-type value, rate and sample rate), and it stores that key with the
 * result. renderOneShot reads one value at a time until the phase reaches oneShotEnd. startGlide
 * then takes the last written value, and renderGlide ramps it to endValue over glideSeconds and
 * holds it there. writePos advances through the output port across these steps, so prepareBlock
 * has to run first.
 */
#include "engine/dsp/Osc.h"

#include <algorithm>
#include <cmath>

#include "engine/math/AudioMath.h"
#include "engine/math/ExactRounding.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/StepRule.h"

namespace zb
{

namespace
{
    // 60 / 32: a quarter note is 32 units of a 128th note.
    constexpr double secondsPerUnitAtOneBpm = 1.875;
}

double Osc::boundedRate (double rate) noexcept
{
    // std::clamp passes NaN through unchanged, so NaN is mapped to a standstill first.
    if (std::isnan (rate))
        return 0.0;

    return std::clamp (rate, -maxRate, maxRate);
}

Osc::Osc (AudioNode* parentNode, Port<1, 1, 5>& modePort, Port<1, 1, 18>& loopLengthPort,
          Port<1, 1, 0>& speedPort, Port<1, 1, 7>& speedTypePort, Port<1, 512, 0>& outputPort)
    : AudioNode (parentNode),
      oscMode (&modePort),
      loopLength (&loopLengthPort),
      speed (&speedPort),
      speedType (&speedTypePort),
      lfoOut (&outputPort)
{
    bindSelectedWave();
}

int Osc::loopLengthUnits (int step) noexcept
{
    static constexpr int units[loopLengthSteps] = {
        1, 2, 4, 8, 16, 24, 32, 48, 64, 96, 128, 192, 256, 392, 512, 1024, 2048, 4096
    };

    // Steps out of range clamp to the ends: -3 gives 1 unit, and 40 gives 4096.
    return units[std::clamp (step, 0, loopLengthSteps - 1)];
}

int Osc::levelForRate (float rate) noexcept
{
    // The test is negated so that a NaN rate also lands on level 0.
    if (! (rate >= levelBaseRate))
        return 0;

    const float octaves = std::log (rate / levelBaseRate) * invLnTwo;

    // Negated so that NaN or a huge ratio returns the highest level, which keeps the int
    // conversion below defined; otherwise 2.7 octaves truncates to level 2.
    if (! (octaves < (float) highestLevel))
        return highestLevel;

    return (int) octaves;
}

void Osc::setWaveUnit (int waveIndex) noexcept
{
    selectedWave.store (std::clamp (waveIndex, 0, AllPorts::numWaves - 1), std::memory_order_relaxed);
}

void Osc::bindWave (int wave) noexcept
{
    WaveUnit& unit = ports->waveUnits[wave];
    shape = &unit.shape;
    levels = &unit.levels;
    tables = &unit.tables;
    boundWave = wave;
}

void Osc::retrigger (int newNote, int /*velocity*/, double startPhase) noexcept
{
    note = newNote;
    finished = false;
    // A non-finite start phase restarts at 0, so table reads stay defined.
    phase = std::isfinite (startPhase) ? startPhase : 0.0;
}

void Osc::refreshBeatRate (float loopValue, double bpm) noexcept
{
    const int units = loopLengthUnits (StepRule::stepOf (loopValue, loopLength->steps));
    beatRate.loopLengthValue = loopValue;
    beatRate.bpm = bpm;
    beatRate.units = units;
    // For example, 120 bpm with step 6 (32 units, one bar) gives 120 / (32 × 1.875) = 2 Hz.
    beatRate.rate = boundedRate (bpm / (beatRate.units * secondsPerUnitAtOneBpm));
    // Nonzero only for power-of-two unit counts, which rateForPiece multiplies by instead of
    // dividing: 32 units give 1.0, and 392 units give 0, which selects the division path.
    beatRate.positionScale = (units & (units - 1)) == 0 ? 32.0 / beatRate.units : 0.0;
}

void Osc::refreshFixedRate (float speedValue) noexcept
{
    fixedRate.speed = speedValue;
    fixedRate.rate = boundedRate (AudioMath::fixedRateHz (speedValue));
}

void Osc::refreshSpeedType (float value) noexcept
{
    speedTypeValue = value;
    speedTypeIndex = StepRule::stepOf (value, speedType->steps);
}

void Osc::refreshStepping (double rate) noexcept
{
    stepping.rate = rate;
    stepping.sampleRate = math->sampleRate;
    stepping.level = levelForRate ((float) rate);
    stepping.increment = rate / math->sampleRate;

    // Negated so that a NaN increment also becomes 0 and freezes the phase.
    if (! (std::abs (stepping.increment) <= maxIncrement))
        stepping.increment = 0.0;
}

void Osc::renderOneShot (int numSamples) noexcept
{
    numSamples = std::clamp (numSamples, 0, maxPieceLength);
    const NearestRounding nearest;
    prepareBlock (numSamples);

    const Reading reading = beginReading<false>();
    double p = phase;
    NoConsumer nobody;
    const int played = readRuns<1, true> (reading, nearest, p, writePos, 0, numSamples, nobody);
    phase = p;
    writePos += played;

    // The check played > 0 makes sure that writePos[-1], which startGlide reads, was written in
    // this piece.
    if (played > 0 && phase >= oneShotEnd)
    {
        startGlide();
        renderGlide (numSamples - played);
        finished = true;
    }
}

void Osc::renderFinished (int numSamples) noexcept
{
    numSamples = std::clamp (numSamples, 0, maxPieceLength);
    prepareBlock (numSamples);
    renderGlide (numSamples);
}

void Osc::startGlide() noexcept
{
    const float target = endValue();
    // At 48000 Hz this is 9600 samples.
    const float glideSamples = math->sampleRateF * glideSeconds;

    // A sample rate no host gives must not make the count undefined or zero.
    glideLeft = glideSamples >= 1.0f && glideSamples <= 1.0e7f ? (int) glideSamples : 1;
    glideValue = writePos[-1];
    glideStep = (target - glideValue) / (float) glideLeft;
}

void Osc::renderGlide (int numSamples) noexcept
{
    float* out = writePos;
    int i = 0;

    for (; i < numSamples && glideLeft > 0; ++i, --glideLeft)
    {
        glideValue += glideStep;
        out[i] = glideValue;
    }

    // Once the glide is spent, the rest holds endValue exactly instead of the sum of the steps.
    if (i < numSamples)
    {
        const float rest = endValue();

        for (; i < numSamples; ++i)
            out[i] = rest;
    }

    writePos = out + numSamples;
}

float Osc::endValue() const noexcept
{
    // The last point position of the period.
    const float v = shape->channelData[0][32764];

    // Values near 0 or ±1 snap to them: 0.98 rests at 1.0, and 0.01 rests at 0.
    if (std::abs (v) < 0.025f)
        return 0.0f;

    if (v > 0.975f)
        return 1.0f;

    if (v < -0.975f)
        return -1.0f;

    return v;
}

} // namespace zb
