#pragma once

#include <cstddef>
#include <vector>

namespace zb
{

class ToneBase;

// One of the note layer's pools of tones: a list of (note, tone) in order.
// The active pool is kept sorted by note, with equal notes in the order they
// came (insertSorted); the other pools are queues (pushBack, take (0)). Its
// room is reserved while tones are registered, so nothing allocates later.
//
// Threads: the audio thread only, after construction.
class ToneList
{
public:
    struct Entry
    {
        int note = 0;
        ToneBase* tone = nullptr;
    };

    ToneList() = default;
    virtual ~ToneList() = default;

    ToneList (const ToneList&) = delete;
    ToneList& operator= (const ToneList&) = delete;

    // Construction time.
    void reserve (int count) { entries.reserve ((std::size_t) count); }

    int size() const noexcept                  { return (int) entries.size(); }
    bool isEmpty() const noexcept              { return entries.empty(); }
    const Entry& at (int i) const noexcept     { return entries[(std::size_t) i]; }
    ToneBase* toneAt (int i) const noexcept    { return entries[(std::size_t) i].tone; }

    // Each pool has room for every registered tone, and a tone is in one pool
    // at a time, so these never grow the storage.
    void pushBack (int note, ToneBase* tone);
    void insertSorted (int note, ToneBase* tone);

    // Removes and returns the tone at i.
    ToneBase* take (int i) noexcept;

private:
    std::vector<Entry> entries;
};

} // namespace zb
