/*
 * Writes single point values into the shared table and reports each one to the host through the
 * sink. writeBlock goes through the same three setters, so each slot costs three separate
 * gestures.
 */
#include "editor/wave/WavePointWriter.h"

#include <juce_core/juce_core.h>

#include "editor/wave/WaveEditSink.h"
#include "editor/wave/WaveGeometry.h"

namespace zb
{

void WavePointWriter::setX (int wave, int slot, int x)
{
    jassert (juce::isPositiveAndBelow (wave, WavePointTable::numWaves) && juce::isPositiveAndBelow (slot, WavePointTable::numSlots));
    table.waves[wave].x[slot] = x;
    // The table keeps x in integer positions; the host receives it multiplied by positionScale.
    send (table.xParameter[wave][slot], (float) x * WaveGeometry::positionScale);
}

void WavePointWriter::setY (int wave, int slot, float y)
{
    jassert (juce::isPositiveAndBelow (wave, WavePointTable::numWaves) && juce::isPositiveAndBelow (slot, WavePointTable::numSlots));
    table.waves[wave].y[slot] = y;
    send (table.yParameter[wave][slot], y);
}

void WavePointWriter::setType (int wave, int slot, int type)
{
    jassert (juce::isPositiveAndBelow (wave, WavePointTable::numWaves) && juce::isPositiveAndBelow (slot, WavePointTable::numSlots));
    table.waves[wave].type[slot] = type;
    // Types 0 to 3 reach the host as 0, 0.25, 0.5 and 0.75.
    send (table.typeParameter[wave][slot], (float) type * 0.25f);
}

void WavePointWriter::writeBlock (int wave, const WavePointBlock& source)
{
    const WavePointBlock block = source; // the source may live in the table

    for (int slot = 0; slot < WavePointTable::numSlots; ++slot)
    {
        setX (wave, slot, block.x[slot]);
        setY (wave, slot, block.y[slot]);
        setType (wave, slot, block.type[slot]);
    }
}

void WavePointWriter::send (int index, float value)
{
    // Each value is its own complete gesture on one index: begin, a single edit, then end.
    sink.beginParameterEdit (index);
    sink.editParameter (index, value);
    sink.endParameterEdit (index);
}

} // namespace zb
