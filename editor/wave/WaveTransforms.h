#pragma once

#include <functional>

namespace zb
{

class EventPoster;
class WavePointWriter;
struct WavePointTable;

// The point commands that reshape a waveform: the pan transforms (invert,
// narrow, widen, move right or left, raise), the moves in time, the mirror,
// the ready-made shapes and the random waveform. Each writes the slots it
// changes through the point writer, in slot order, free slots included where
// it works on every point; none of them takes a snapshot or looks at the
// frame, which the caller runs around it.
//
// Threads: message thread only.
class WaveTransforms
{
public:
    // Integers 0..32767; the private WaveRandom unless a test sets another.
    using Random = std::function<int()>;

    WaveTransforms (WavePointTable& pointTable, WavePointWriter& pointWriter, EventPoster& eventPoster);

    void setRandom (Random newRandom) { random = std::move (newRandom); }

    // Whether the action id is one of these commands.
    static bool handles (int id) noexcept;

    // Carries out the command on the waveform; any other id changes nothing.
    void apply (int id, int wave);

    // Every slot free; x and y stay.
    void clearPoints (int wave);

    // New positions and values for every slot and new types for the used
    // ones; which slots are used does not change.
    void randomizePoints (int wave);

private:
    void transformY (int wave, const std::function<float (float)>& transform);
    void moveInTime (int wave, int distance);
    void mirrorX (int wave);
    void applyShape (int id, int wave);

    WavePointTable& table;
    WavePointWriter& writer;
    EventPoster& poster;
    Random random;
};

} // namespace zb
