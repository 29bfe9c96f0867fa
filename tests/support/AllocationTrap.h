#pragma once

namespace zb::test
{

// Counts heap allocations made by the thread that created it, while it
// lives: global operator new and malloc (with calloc, realloc and the aligned
// forms) are replaced in the test executable and count when the calling
// thread is armed. Other threads (JUCE's timer thread, for one) are not counted.
//
// The sanitizers interpose the allocator themselves, so in a sanitizer build
// the trap is not installed: isAvailable() is false and the tests that need it
// skip. The release build runs them.
class AllocationTrap
{
public:
    AllocationTrap() noexcept;
    ~AllocationTrap();

    AllocationTrap (const AllocationTrap&) = delete;
    AllocationTrap& operator= (const AllocationTrap&) = delete;

    // Allocations on this thread since construction (or the last reset).
    long count() const noexcept;
    void reset() noexcept;

    static bool isAvailable() noexcept;
};

} // namespace zb::test
