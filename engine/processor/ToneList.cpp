/*
 * Adds tones to a pool at its end or in note order, and removes one by index, which shifts the
 * later entries down.
 */
#include "engine/processor/ToneList.h"

namespace zb
{

void ToneList::pushBack (int note, ToneBase* tone)
{
    entries.push_back ({ note, tone });
}

void ToneList::insertSorted (int note, ToneBase* tone)
{
    auto position = entries.begin();

    // Using <= places the new tone after every equal note, so a third 60 joins notes 60, 60 at
    // index 2.
    while (position != entries.end() && position->note <= note)
        ++position;

    entries.insert (position, { note, tone });
}

ToneBase* ToneList::take (int i) noexcept
{
    if (i < 0 || i >= size())
        return nullptr;

    auto* tone = entries[(std::size_t) i].tone;
    entries.erase (entries.begin() + i);
    return tone;
}

} // namespace zb
