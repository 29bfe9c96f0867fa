#pragma once

#include <algorithm>
#include <atomic>
#include <limits>

#include <immintrin.h>

#include "engine/math/AudioMath.h"
#include "engine/math/ExactRounding.h"
#include "engine/math/NearestRounding.h"
#include "engine/ports/AudioNode.h"
#include "engine/ports/Port.h"

namespace zb
{

class WaveUnit;

// The low-frequency oscillator that plays the used waveform: per piece of at
// most 512 samples it works out its rate, picks the decimation level that
// suits it and writes one value per sample (-1 fully right .. +1 fully left)
// into its output port from the level's interpolation table. It loops, or
// runs once per note and then glides to a resting value.
//
// What follows only from parameters, the tempo or the sample rate (the rate,
// the level, the phase increment) is worked out when those change and kept.
// Every piece read from the tables holds the rounding mode at nearest
// (NearestRounding), so the host's mode never moves a table position.
//
// Threads: everything runs on the audio thread except setWaveUnit, which any
// thread may call ("Used Wave" is set by host automation, the editor and MIDI).
// It only publishes the wave index (atomic); the audio thread moves the three
// wave pointers at the start of its next piece, so a piece never reads the
// shape of one wave and the tables of another. The control ports are read
// through their atomic accessors.
class Osc : public AudioNode
{
public:
    // "Speed Type" steps.
    enum SpeedType
    {
        beatSynced = 0,
        beatRetrig = 1,
        beatOneShot = 2,
        fixedSynced = 3,
        fixedRetrig = 4,
        fixedOneShot = 5,
        noteSpeed = 6
    };

    static constexpr int loopLengthSteps = 18;
    static constexpr int maxPieceLength = 512;

    // Below this rate level 0 is read; each octave above it one level higher.
    // Fixed: it does not follow the sample rate.
    static constexpr float levelBaseRate = 44100.0f / 8192.0f;
    static constexpr int highestLevel = 10;

    // The phase at which a one-shot ends (63/64), and its glide to rest.
    static constexpr double oneShotEnd = 0.984375;
    static constexpr float glideSeconds = 0.2f;

    // Tempo, rate and sample rate come from the host: anything beyond these
    // bounds is an error, and keeping inside them keeps every conversion to
    // an integer (level, table index, scope column) defined.
    static constexpr double maxRate = 65536.0;
    static constexpr double maxIncrement = 64.0;

    Osc (AudioNode* parentNode, Port<1, 1, 5>& modePort, Port<1, 1, 18>& loopLengthPort,
         Port<1, 1, 0>& speedPort, Port<1, 1, 7>& speedTypePort, Port<1, 512, 0>& outputPort);
    ~Osc() override = default;

    // Loop length of a "Loop Length" step in 128th notes. "3 Bars" is 392,
    // not 384: stored programs were made with that rate and must keep it.
    static int loopLengthUnits (int step) noexcept;

    // The decimation level for a rate (Hz), 0..10.
    static int levelForRate (float rate) noexcept;

    // Any thread: the oscillator reads waveUnits[waveIndex] from its next piece on.
    void setWaveUnit (int waveIndex) noexcept;

    void retrigger (int newNote, int velocity, double startPhase) noexcept;

    // The rate in Hz for the piece about to be rendered; for the two synced
    // speed types it also sets the phase from the host clock.
    double updateRate() noexcept { return rateForPiece<false>(); }

    void checkOneShotEnd() noexcept
    {
        if (finished && ! isOneShotType (speedTypeStep()))
            finished = false;
    }

    inline void prepareBlock (int numSamples) noexcept;

    // The looped renderer, handing the values over as they are written: each
    // run of four goes to consume.four (index of the first, the four values),
    // each sample of a shorter last run to consume.one (index, value), so
    // that the consumer's work overlaps the reading of the next values and
    // never waits for them to come back from memory.
    template <typename Consumer>
    void renderLooped (int numSamples, Consumer&& consume) noexcept
    {
        renderRuns<4> (numSamples, consume);
    }

    // The same with runs of eight first (consume.eight), for processors with
    // AVX only, for a consumer whose work costs per instruction of eight what
    // it did for four. The values are the same. Flattened, so that the shared
    // run code and the consumer are compiled for AVX in here, not called.
    template <typename Consumer>
    __attribute__ ((target ("avx"), flatten))
    void renderLoopedEight (int numSamples, Consumer&& consume) noexcept
    {
        renderRuns<8> (numSamples, consume);
    }

    void renderOneShot (int numSamples) noexcept;
    void renderFinished (int numSamples) noexcept;

    // The value the output rests at after a one-shot, from the bound shape.
    float endValue() const noexcept;

    double getPhase() const noexcept      { return phase; }
    bool isFinished() const noexcept      { return finished; }
    bool isOneShot() const noexcept       { return oneShot; }
    int getNote() const noexcept          { return note; }
    int getBoundWave() const noexcept     { return boundWave; }
    int getSpeedType() const noexcept     { return speedType->stepIndex(); }

private:
    static bool isOneShotType (int type) noexcept { return type == beatOneShot || type == fixedOneShot; }

    // Where a piece reads the level table, and how fast.
    struct Reading
    {
        const float* table;
        double size;
        long long mask;
        double increment;

        // The level's Catmull-Rom curve at phase p, to the nearest 1/32 of a
        // level sample; the mask wraps any phase into the period.
        float at (double p, const NearestRounding& nearest) const noexcept
        {
            return table[nearest.roundToNearest (p * size) & mask];
        }
    };

    // How a run of values is stored and handed on, by its width.
    template <int width>
    struct Run;

    // What the one-shot hands its values to: nobody, they go to the port.
    struct NoConsumer
    {
        void one (int, float) const noexcept {}
    };

    // updateRate; with onAvx, for code that runs only where the processor
    // has AVX, which takes the synced phase's fraction (and beginReading its
    // floor) in one instruction.
    template <bool onAvx>
    inline double rateForPiece() noexcept;

    // The rate of the piece, its level table and increment; the phase
    // brought into 0..1.
    template <bool onAvx>
    inline Reading beginReading() noexcept;

    // Every piece asks these; what they follow has mostly not moved since
    // the last one, which they answer inline. The rest is worked out by the
    // out-of-line refreshes.
    inline void bindSelectedWave() noexcept;
    inline int speedTypeStep() noexcept;
    void bindWave (int wave) noexcept;
    void refreshSpeedType (float value) noexcept;
    void refreshBeatRate (float loopValue, double bpm) noexcept;
    void refreshFixedRate (float speedValue) noexcept;
    void refreshStepping (double rate) noexcept;
    static double boundedRate (double rate) noexcept;

    // The part of x after its integer part; 0 where the host gave a position
    // so large that no fraction is left to speak of.
    template <bool onAvx>
    static double fractionOf (double x) noexcept
    {
        if (! std::isfinite (x))
            return 0.0;

        return x - (onAvx ? ExactRounding::truncOnAvx (x) : ExactRounding::trunc (x));
    }

    // The table read of every renderer: from out[from] on, runs of `width`
    // values while a whole run fits before `end`, each stored and handed to
    // consume; p moves on by the increment after every value. With
    // stopAtEnd (runs of one) it stops after the value that takes p to the
    // one-shot's end. Returns where it stopped.
    template <int width, bool stopAtEnd = false, typename Consumer>
    static int readRuns (const Reading& reading, const NearestRounding& nearest, double& p,
                         float* out, int from, int end, Consumer& consume) noexcept;

    // A looped piece in runs of `widest` values, then four, then one.
    template <int widest, typename Consumer>
    void renderRuns (int numSamples, Consumer& consume) noexcept;

    void startGlide() noexcept;
    void renderGlide (int numSamples) noexcept;

    Port<1, 32768, 0>* shape = nullptr;
    Port<1, 16380, 0>* levels = nullptr;
    Port<1, 524160, 0>* tables = nullptr;

    Port<1, 1, 5>* const oscMode;
    Port<1, 1, 18>* const loopLength;
    Port<1, 1, 0>* const speed;
    Port<1, 1, 7>* const speedType;
    Port<1, 512, 0>* const lfoOut;

    int note = 0;
    double phase = 0.0;
    float* writePos = nullptr;
    bool finished = false;
    float glideValue = 0.0f;
    float glideStep = 0.0f;
    int glideLeft = 0;
    bool oneShot = false;
    const float* tablesData = nullptr;

    std::atomic<int> selectedWave { 0 };
    int boundWave = -1;

    // What the rate and its stepping were last worked out from. NaN keys
    // never match, so the first piece works everything out.
    struct BeatRate
    {
        float loopLengthValue = std::numeric_limits<float>::quiet_NaN();
        double bpm = std::numeric_limits<double>::quiet_NaN();
        double units = 1.0;
        double positionScale = 0.0;
        double rate = 0.0;
    };

    struct FixedRate
    {
        float speed = std::numeric_limits<float>::quiet_NaN();
        double rate = 0.0;
    };

    struct Stepping
    {
        double rate = std::numeric_limits<double>::quiet_NaN();
        double sampleRate = std::numeric_limits<double>::quiet_NaN();
        int level = 0;
        double increment = 0.0;
    };

    float speedTypeValue = std::numeric_limits<float>::quiet_NaN();
    int speedTypeIndex = 0;
    BeatRate beatRate;
    FixedRate fixedRate;
    Stepping stepping;
};

inline void Osc::bindSelectedWave() noexcept
{
    const int wanted = selectedWave.load (std::memory_order_relaxed);

    if (wanted != boundWave)
        bindWave (wanted);
}

inline int Osc::speedTypeStep() noexcept
{
    // Asked several times a piece; the step rule runs only when the value moved.
    const float value = speedType->first();

    if (! (value == speedTypeValue))
        refreshSpeedType (value);

    return speedTypeIndex;
}

template <bool onAvx>
inline double Osc::rateForPiece() noexcept
{
    const int type = speedTypeStep();

    switch (type)
    {
        case beatSynced:
        case beatRetrig:
        case beatOneShot:
        {
            // The rate follows the loop length and the tempo only: worked out
            // again when one of them changes, not for every piece.
            const float loopValue = loopLength->first();
            const double bpm = math->getBpm();

            if (! (loopValue == beatRate.loopLengthValue) || ! (bpm == beatRate.bpm))
                refreshBeatRate (loopValue, bpm);

            if (type == beatSynced)
            {
                // The position in loops is ppq x 32 / units. For a power-of-two
                // loop length ppq x (32 / units) rounds the same real number
                // once, as the product and the division do (scaling by a
                // power of two is exact, and a position too large for the
                // product has no fraction left either): the same double,
                // without the division's wait or a second multiply.
                const double ppq = math->getPpq();
                phase = fractionOf<onAvx> (beatRate.positionScale != 0.0 ? ppq * beatRate.positionScale
                                                                         : ppq * 32.0 / beatRate.units);
            }

            return beatRate.rate;
        }

        case fixedSynced:
        case fixedRetrig:
        case fixedOneShot:
        {
            // Likewise the fixed rate follows "Speed" only.
            const float value = speed->getValue();

            if (! (value == fixedRate.speed))
                refreshFixedRate (value);

            if (type == fixedSynced)
            {
                phase = fixedRate.rate * math->getSeconds();

                if (! std::isfinite (phase))
                    phase = 0.0;
            }

            return fixedRate.rate;
        }

        default:
            return math->noteHz[std::clamp (note, 0, AudioMath::numNotes - 1)];
    }
}

inline void Osc::prepareBlock (int /*numSamples*/) noexcept
{
    bindSelectedWave();
    lfoOut->setWritten (true);
    writePos = lfoOut->channelData[0];
    tablesData = tables->channelData[0];
    oneShot = isOneShotType (speedTypeStep());
}

template <bool onAvx>
inline Osc::Reading Osc::beginReading() noexcept
{
    const double rate = rateForPiece<onAvx>();

    // Level and increment change with the rate or the sample rate only.
    if (! (rate == stepping.rate) || ! (math->sampleRate == stepping.sampleRate))
        refreshStepping (rate);

    const int level = stepping.level;

    // Mostly the phase is in (0, 1) already, where taking its floor away
    // leaves it as it is: the rounding stays off the way to the first value.
    if (! (phase > 0.0 && phase < 1.0))
        phase -= onAvx ? ExactRounding::floorOnAvx (phase) : ExactRounding::floor (phase);

    Reading reading;
    reading.table = tablesData + math->levelTableOffset[level];
    reading.size = (double) math->levelTableSize[level];
    reading.mask = math->levelTableSize[level] - 1;
    reading.increment = stepping.increment;
    return reading;
}

// One value: a piece's tail, and the one-shot, which may end at any sample.
template <>
struct Osc::Run<1>
{
    template <typename Consumer>
    static void handOver (float* out, int i, const float (&values)[1], Consumer& consume) noexcept
    {
        out[i] = values[0];
        consume.one (i, values[0]);
    }
};

// Four floats fill an SSE2 register, which the generic x86-64 target gives
// every processor the plug-in runs on.
template <>
struct Osc::Run<4>
{
    template <typename Consumer>
    static void handOver (float* out, int i, const float (&values)[4], Consumer& consume) noexcept
    {
        const __m128 four = _mm_setr_ps (values[0], values[1], values[2], values[3]);
        _mm_storeu_ps (out + i, four);
        consume.four (i, four);
    }
};

// Eight floats fill an AVX register; reached only through renderLoopedEight.
template <>
struct Osc::Run<8>
{
    template <typename Consumer>
    __attribute__ ((target ("avx")))
    static void handOver (float* out, int i, const float (&values)[8], Consumer& consume) noexcept
    {
        const __m256 eight = _mm256_setr_ps (values[0], values[1], values[2], values[3],
                                             values[4], values[5], values[6], values[7]);
        _mm256_storeu_ps (out + i, eight);
        consume.eight (i, eight);
    }
};

template <int width, bool stopAtEnd, typename Consumer>
inline int Osc::readRuns (const Reading& reading, const NearestRounding& nearest, double& p,
                          float* out, int from, int end, Consumer& consume) noexcept
{
    static_assert (! stopAtEnd || width == 1, "a one-shot ends after the sample that reaches its end");

    for (; from + width <= end; from += width)
    {
        float values[width];

        for (int k = 0; k < width; ++k)
        {
            values[k] = reading.at (p, nearest);
            p += reading.increment;
        }

        Run<width>::handOver (out, from, values, consume);

        if constexpr (stopAtEnd)
            if (p >= oneShotEnd)
                return from + width;
    }

    return from;
}

template <int widest, typename Consumer>
inline void Osc::renderRuns (int numSamples, Consumer& consume) noexcept
{
    static_assert (widest == 4 || widest == 8, "runs of four everywhere, or of eight with AVX");

    numSamples = std::clamp (numSamples, 0, maxPieceLength);
    const NearestRounding nearest;
    prepareBlock (numSamples);

    const Reading reading = beginReading<widest == 8>();
    double p = phase;
    int written = 0;

    if constexpr (widest == 8)
        written = readRuns<8> (reading, nearest, p, writePos, written, numSamples, consume);

    written = readRuns<4> (reading, nearest, p, writePos, written, numSamples, consume);
    written = readRuns<1> (reading, nearest, p, writePos, written, numSamples, consume);

    phase = p;
    writePos += written;
}

} // namespace zb
