/*
 * Fills the note-frequency and decimation-level tables once at construction and derives the
 * per-rate values whenever the sample rate is set. It also keeps a tempo clock: readPlayHead takes
 * the tempo and, while the host plays, the positions from the host, and advanceClock moves the
 * positions on by a number of samples.
 */
#include "engine/math/AudioMath.h"

#include <cmath>

namespace zb
{

const float sqrtTwo = (float) std::sqrt (2.0);
const float invLnTwo = (float) (1.0 / std::log (2.0));
const double smoothExponent = 8.5 * std::log (2.0);

AudioMath::AudioMath()
{
    // A running product in double precision from note 0 (A = 440 Hz at note 69).
    double hz = 6.875 * std::pow (2.0, 0.25);
    const double semitone = std::pow (2.0, 1.0 / 12.0);

    // The product is built so that note 69 lands on 440 Hz. Note 0 is 6.875 x 2^0.25, about 8.18
    // Hz, and 69 steps of 2^(1/12) give 6.875 x 2^6 = 440.
    for (int note = 0; note < numNotes; ++note)
    {
        noteHz[note] = (float) hz;
        hz *= semitone;
    }

    int offset = 0;

    for (int level = 0; level < numLevels; ++level)
    {
        // Level 0 holds 8192 samples, and each level after it holds half as many, down to 4 at
        // level 11. Offsets are running sums, so level 1 starts at 8192 and level 2 at 12288, and
        // each table offset is 32 times its level offset.
        levelSize[level] = 8192 >> level;
        levelTableSize[level] = tableValuesPerSample * levelSize[level];
        levelOffset[level] = offset;
        levelTableOffset[level] = tableValuesPerSample * offset;
        offset += levelSize[level];
    }
}

void AudioMath::setSampleRate (double rate) noexcept
{
    sampleRate = rate;
    sampleRateF = (float) rate;
    smoothBase = smoothBaseNumerator / rate;
}

float AudioMath::fixedRateHz (float speed) noexcept
{
    // For example, speed 0 gives 0.02 Hz and speed 0.5 gives 2^9 x 0.02 = 10.24 Hz.
    return std::pow (2.0f, 18.0f * speed) * 0.02f;
}

void AudioMath::readPlayHead (juce::AudioPlayHead* playHead)
{
    double hostBpm = defaultBpm;
    bool playing = false;
    double hostPpq = 0.0;
    double hostSeconds = 0.0;

    if (playHead != nullptr)
    {
        if (const auto position = playHead->getPosition())
        {
            hostBpm = position->getBpm().orFallback (defaultBpm);
            playing = position->getIsPlaying();
            hostPpq = position->getPpqPosition().orFallback (0.0);
            hostSeconds = position->getTimeInSeconds().orFallback (0.0);
        }
    }

    // A NaN tempo would poison every later position; 0 or below is kept as given.
    if (std::isfinite (hostBpm))
        bpm = hostBpm;

    if (playing)
    {
        ppq = std::isfinite (hostPpq) && hostPpq > 0.0 ? hostPpq : 0.0;
        seconds = std::isfinite (hostSeconds) && hostSeconds > 0.0 ? hostSeconds : 0.0;
    }
}

void AudioMath::advanceClock (int samples) noexcept
{
    // The clock converts samples to seconds, then to beats at bpm / 60. For example, 512 samples
    // at 48 kHz and 120 bpm add about 0.0107 s and 0.0213 beats.
    seconds += samples / sampleRate;
    ppq += samples * bpm / (sampleRate * 60.0);
}

} // namespace zb
