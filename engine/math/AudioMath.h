#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace zb
{

// Process-wide constants, computed once when the library loads.
extern const float sqrtTwo;         // sqrt (2), the pan law
extern const float invLnTwo;        // 1 / ln (2): log2 (x) as ln (x) * invLnTwo
extern const double smoothExponent; // 8.5 * ln (2): 2^(8.5 t) as exp (t * smoothExponent)

// One per instance: the sample rate and what derives from it, the host tempo
// clock, the note frequencies and the layout of a waveform's decimation
// levels and interpolation tables.
//
// Threads: the clock (bpm, ppq, seconds) is written and read on the audio
// thread only. setSampleRate runs while the host prepares the plug-in, when
// no block is being processed. The tables never change after construction.
class AudioMath
{
public:
    static constexpr int numNotes = 128;
    static constexpr int numLevels = 12;
    static constexpr int tableValuesPerSample = 32;
    static constexpr double defaultSampleRate = 44100.0;
    static constexpr double defaultBpm = 120.0;

    AudioMath();
    virtual ~AudioMath() = default;

    // 50 pi: smoothBase is this over the sample rate.
    static constexpr double smoothBaseNumerator = 157.07963267948966;

    void setSampleRate (double rate) noexcept;

    // The rate in Hz that a "Speed" value (0..1) selects for the fixed speed
    // types: 0.02 x 2^(18 speed), 0.02 Hz to 5,242.88 Hz. In single precision,
    // to the bit: stored programs were made with these rates, and the
    // editor's Speed text names the very rate the oscillator runs at.
    static float fixedRateHz (float speed) noexcept;

    // Once per block. Without a play head, or when it reports nothing, the
    // tempo is 120 and the positions stay as they are. While the host plays
    // the positions are taken from it (negative or non-finite ones as 0);
    // while it is stopped they keep running on through advanceClock. A tempo
    // that is not finite keeps the last one.
    void readPlayHead (juce::AudioPlayHead* playHead);

    // Moves the clock by that many samples (negative moves it back) at the current tempo.
    void advanceClock (int samples) noexcept;

    double getBpm() const noexcept     { return bpm; }
    double getPpq() const noexcept     { return ppq; }
    double getSeconds() const noexcept { return seconds; }

    float sampleRateF = (float) defaultSampleRate;
    double sampleRate = defaultSampleRate;
    float noteHz[numNotes];
    double smoothBase = smoothBaseNumerator / defaultSampleRate;

    int levelSize[numLevels];
    int levelTableSize[numLevels];
    int levelOffset[numLevels];
    int levelTableOffset[numLevels];

private:
    double bpm = defaultBpm;
    double ppq = 0.0;
    double seconds = 0.0;
};

} // namespace zb
