#pragma once

#include <functional>
#include <vector>

#include <juce_core/juce_core.h>

namespace zb
{

class WavePointWriter;
struct WavePointTable;

// The point values that come back from the editor's parameter queue, and the
// echo guard.
//
// Every value the editor sends returns through the queue, and so do the
// host's automation and program loads. A value that equals the table changes
// nothing; any other is stored. For 200 ms after a command began, though, the
// values of the command's waveform are not taken: they may have been queued
// before the command wrote its own, and taking them would undo the command
// point by point. The table's value is sent again instead, so that the
// processor ends up with the command's result. Mouse edits open no such
// window: values that arrive during and after a drag are stored as they come.
//
// Threads: message thread only (values from the editor's timer).
class WaveParameterIntake
{
public:
    static constexpr juce::uint32 echoGuardMilliseconds = 200;

    // JUCE's millisecond counter (wrapping 32-bit) unless a test sets another.
    using Clock = std::function<juce::uint32()>;

    // What a value did.
    struct Result
    {
        // False: the index is no point value's (the caller's "Visible Wave").
        bool isPoint = false;
        // The value went into the table, for this waveform.
        bool stored = false;
        int wave = -1;
    };

    // The table's parameter indices must be assigned.
    WaveParameterIntake (WavePointTable& pointTable, WavePointWriter& pointWriter);

    void setClock (Clock newClock) { clock = std::move (newClock); }

    // A point's x or type step; x is kept within the period.
    Result takeInt (int index, int value);
    // A point's y.
    Result takeFloat (int index, float value);

    // A command on the waveform begins: the window opens from now.
    void guardCommand (int wave);

    // Another program's values follow: they are no echoes, the window closes.
    void closeGuard() noexcept { guardOpen = false; }

private:
    enum Field
    {
        fieldX,
        fieldY,
        fieldType
    };

    struct PointRef
    {
        int wave = -1;
        int slot = -1;
        Field field = fieldX;
    };

    PointRef findPoint (int index) const noexcept;
    bool refusesEcho (int wave);

    // One value for the table's `stored`: taken, or refused with the stored
    // value sent again, or equal and left alone.
    template <typename Value>
    Result take (PointRef point, Value& stored, Value value, void (WavePointWriter::*resend) (int, int, Value));

    WavePointTable& table;
    WavePointWriter& writer;
    Clock clock;

    // The waveform and start of the last command, and whether its window may
    // still be open.
    int lastEditWave = 0;
    juce::uint32 lastEditTime = 0;
    bool guardOpen = false;

    // Parameter index -> point value, from the table's index arrays.
    std::vector<PointRef> pointByIndex;
    int firstPointIndex = 0;
};

} // namespace zb
