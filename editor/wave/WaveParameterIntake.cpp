/*
 * Maps the host parameter indices that come back from the editor's queue onto the point table's x,
 * y and type values, and decides for each value whether to store it. The constructor builds a
 * dense index lookup once. takeInt and takeFloat resolve an index through findPoint; take then
 * compares the value, consults the echo guard, and either stores it or has the writer send the
 * table's value again. guardCommand opens the guard's window, and refusesEcho closes it lazily
 * once the time is up.
 */
#include "editor/wave/WaveParameterIntake.h"

#include <algorithm>

#include "editor/wave/WaveGeometry.h"
#include "editor/wave/WavePointWriter.h"
#include "engine/wave/WavePointTable.h"

namespace zb
{

WaveParameterIntake::WaveParameterIntake (WavePointTable& pointTable, WavePointWriter& pointWriter)
    : table (pointTable), writer (pointWriter),
      clock ([] { return juce::Time::getMillisecondCounter(); })
{
    constexpr int numWaves = WavePointTable::numWaves;
    constexpr int numSlots = WavePointTable::numSlots;

    // Starting from a real index rather than zero, so that the range covers only the indices in
    // use.
    int first = table.xParameter[0][0];
    int last = first;

    for (int wave = 0; wave < numWaves; ++wave)
    {
        for (int slot = 0; slot < numSlots; ++slot)
        {
            for (int index : { table.xParameter[wave][slot], table.yParameter[wave][slot], table.typeParameter[wave][slot] })
            {
                first = std::min (first, index);
                last = std::max (last, index);
            }
        }
    }

    firstPointIndex = first;
    // One entry per index from the smallest to the largest. Indices in that range that no point
    // uses keep the default wave of -1, which callers read as no point. With indices 10 to 57, for
    // example, the vector has 48 entries and index 10 is entry 0.
    pointByIndex.resize ((size_t) (last - first + 1));

    // In the order the values were always looked up in, so that the first
    // match wins should two values ever share an index.
    for (int wave = 0; wave < numWaves; ++wave)
    {
        for (int slot = 0; slot < numSlots; ++slot)
        {
            const std::pair<int, Field> fields[] = { { table.xParameter[wave][slot], fieldX },
                                                     { table.yParameter[wave][slot], fieldY },
                                                     { table.typeParameter[wave][slot], fieldType } };

            for (const auto& [index, field] : fields)
            {
                auto& entry = pointByIndex[(size_t) (index - first)];

                if (entry.wave < 0)
                    entry = { wave, slot, field };
            }
        }
    }
}

WaveParameterIntake::PointRef WaveParameterIntake::findPoint (int index) const noexcept
{
    const int offset = index - firstPointIndex;

    // Negative offsets and offsets past the end both fail this test and return a PointRef whose
    // wave is -1.
    if (! juce::isPositiveAndBelow (offset, (int) pointByIndex.size()))
        return {};

    return pointByIndex[(size_t) offset];
}

void WaveParameterIntake::guardCommand (int wave)
{
    // A new command restarts the window and moves it to its own waveform, so only the latest
    // command's waveform is guarded.
    lastEditTime = clock();
    lastEditWave = wave;
    guardOpen = true;
}

bool WaveParameterIntake::refusesEcho (int wave)
{
    if (! guardOpen)
        return false;

    // An unsigned difference, so that the window survives the counter's wrap
    // every 49.7 days.
    if ((juce::uint32) (clock() - lastEditTime) >= echoGuardMilliseconds)
    {
        // The window is closed here, on the first value checked after it ends, not by a timer.
        // Example: opened at 4294967000 and checked at 100 after the wrap, the difference is 396,
        // so the window has ended.
        guardOpen = false;
        return false;
    }

    // Inside the window, only values for the command's waveform are refused; values for other
    // waveforms pass.
    return wave == lastEditWave;
}

template <typename Value>
WaveParameterIntake::Result WaveParameterIntake::take (PointRef point, Value& stored, Value value,
                                                       void (WavePointWriter::*resend) (int, int, Value))
{
    // This is checked before the guard, so an echo that already matches the table is not sent
    // again.
    if (value == stored)
        return { true, false, point.wave };

    if (refusesEcho (point.wave))
    {
        (writer.*resend) (point.wave, point.slot, stored);
        return { true, false, point.wave };
    }

    stored = value;
    return { true, true, point.wave };
}

WaveParameterIntake::Result WaveParameterIntake::takeInt (int index, int value)
{
    const auto point = findPoint (index);

    if (point.wave < 0)
        return {};

    auto& block = table.waves[point.wave];

    switch (point.field)
    {
        // Only the upper bound is applied here: an x of maxX + 1 is stored as maxX.
        case fieldX:    return take (point, block.x[point.slot], std::min (value, WaveGeometry::maxX), &WavePointWriter::setX);
        case fieldType: return take (point, block.type[point.slot], value, &WavePointWriter::setType);
        default:        return { true, false, point.wave }; // a y value is never stepped
    }
}

WaveParameterIntake::Result WaveParameterIntake::takeFloat (int index, float value)
{
    const auto point = findPoint (index);

    if (point.wave < 0)
        return {};

    // An x or type index that arrives as a float counts as a point value but is not stored.
    if (point.field != fieldY)
        return { true, false, point.wave };

    return take (point, table.waves[point.wave].y[point.slot], value, &WavePointWriter::setY);
}

} // namespace zb
