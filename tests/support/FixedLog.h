#pragma once

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

namespace zb::test
{

// A record of calls that a test reads afterwards. It never allocates while
// recording (so it can sit inside the allocation trap) and may be written by
// several threads (so stubs can record from the audio and the host thread).
// Entries beyond the capacity are counted but not kept.
template <typename T, int N>
class FixedLog
{
public:
    void add (const T& item)
    {
        const std::lock_guard<std::mutex> lock (mutex);

        if (total < N)
            items[(size_t) total] = item;

        ++total;
    }

    long count() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return total;
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        total = 0;
    }

    // The kept entries, for assertions (allocates).
    std::vector<T> entries() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return std::vector<T> (items.begin(), items.begin() + std::min<long> (total, N));
    }

private:
    mutable std::mutex mutex;
    std::array<T, (size_t) N> items {};
    long total = 0;
};

} // namespace zb::test
