#include "engine/dsp/Osc.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

#include "engine/math/AudioMath.h"
#include "engine/ports/AllPorts.h"

namespace zb
{

namespace
{
    // 60 / 32: a quarter note is 32 units of a 128th note.
    constexpr double secondsPerUnitAtOneBpm = 1.875;

    // The part of x after its integer part; 0 where the host gave a position
    // so large that no fraction is left to speak of.
    double fractionOf (double x) noexcept
    {
        if (! std::isfinite (x))
            return 0.0;

        return x - std::trunc (x);
    }

    double boundedRate (double rate) noexcept
    {
        if (std::isnan (rate))
            return 0.0;

        return std::clamp (rate, -Osc::maxRate, Osc::maxRate);
    }

    // Nearest integer, halves to even (the default SSE rounding mode), in one
    // instruction: the table read needs nothing slower.
    inline long long roundToNearest (double x) noexcept
    {
        return _mm_cvtsd_si64 (_mm_set_sd (x));
    }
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

    return units[std::clamp (step, 0, loopLengthSteps - 1)];
}

int Osc::levelForRate (float rate) noexcept
{
    if (! (rate >= levelBaseRate))
        return 0;

    const float octaves = std::log (rate / levelBaseRate) * invLnTwo;

    if (! (octaves < (float) highestLevel))
        return highestLevel;

    return (int) octaves;
}

void Osc::setWaveUnit (int waveIndex) noexcept
{
    selectedWave.store (std::clamp (waveIndex, 0, AllPorts::numWaves - 1), std::memory_order_relaxed);
}

void Osc::bindSelectedWave() noexcept
{
    const int wanted = selectedWave.load (std::memory_order_relaxed);

    if (wanted == boundWave)
        return;

    WaveUnit& unit = ports->waveUnits[wanted];
    shape = &unit.shape;
    levels = &unit.levels;
    tables = &unit.tables;
    boundWave = wanted;
}

void Osc::retrigger (int newNote, int /*velocity*/, double startPhase) noexcept
{
    note = newNote;
    finished = false;
    phase = std::isfinite (startPhase) ? startPhase : 0.0;
}

double Osc::updateRate() noexcept
{
    const int type = speedType->stepIndex();
    double rate = 0.0;

    switch (type)
    {
        case beatSynced:
        case beatRetrig:
        case beatOneShot:
        {
            const double units = loopLengthUnits (loopLength->stepIndex());
            rate = boundedRate (math->getBpm() / (units * secondsPerUnitAtOneBpm));

            if (type == beatSynced)
                phase = fractionOf (math->getPpq() * 32.0 / units);

            break;
        }

        case fixedSynced:
        case fixedRetrig:
        case fixedOneShot:
        {
            rate = boundedRate (AudioMath::fixedRateHz (speed->getValue()));

            if (type == fixedSynced)
            {
                phase = rate * math->getSeconds();

                if (! std::isfinite (phase))
                    phase = 0.0;
            }

            break;
        }

        default:
            rate = math->noteHz[std::clamp (note, 0, AudioMath::numNotes - 1)];
            break;
    }

    return rate;
}

void Osc::checkOneShotEnd() noexcept
{
    if (finished && ! isOneShotType (speedType->stepIndex()))
        finished = false;
}

void Osc::prepareBlock (int /*numSamples*/) noexcept
{
    bindSelectedWave();
    lfoOut->setWritten (true);
    writePos = lfoOut->channelData[0];
    tablesData = tables->channelData[0];
    oneShot = isOneShotType (speedType->stepIndex());
}

template <bool stopAtEnd>
int Osc::play (int numSamples) noexcept
{
    const double rate = updateRate();
    const int level = levelForRate ((float) rate);
    double increment = rate / math->sampleRate;

    if (! (std::abs (increment) <= maxIncrement))
        increment = 0.0;

    phase -= std::floor (phase);

    const float* table = tablesData + math->levelTableOffset[level];
    const double size = (double) math->levelTableSize[level];
    const long long mask = math->levelTableSize[level] - 1;

    float* out = writePos;
    double p = phase;
    int written = 0;

    while (written < numSamples)
    {
        out[written++] = table[roundToNearest (p * size) & mask];
        p += increment;

        if constexpr (stopAtEnd)
            if (p >= oneShotEnd)
                break;
    }

    phase = p;
    writePos = out + written;
    return written;
}

void Osc::renderLooped (int numSamples) noexcept
{
    numSamples = std::clamp (numSamples, 0, maxPieceLength);
    prepareBlock (numSamples);
    play<false> (numSamples);
}

void Osc::renderOneShot (int numSamples) noexcept
{
    numSamples = std::clamp (numSamples, 0, maxPieceLength);
    prepareBlock (numSamples);
    const int played = play<true> (numSamples);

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

    if (std::abs (v) < 0.025f)
        return 0.0f;

    if (v > 0.975f)
        return 1.0f;

    if (v < -0.975f)
        return -1.0f;

    return v;
}

} // namespace zb
