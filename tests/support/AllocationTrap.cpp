/*
 * Replaces malloc, calloc, realloc, the aligned allocators and every global new and delete, so
 * that each allocation attempt on an armed thread increments a thread-local counter before
 * forwarding to glibc's __libc_* functions. Global new goes through the replaced malloc and
 * posix_memalign, so each C++ allocation is counted once. Frees are never counted.
 * `AllocationTrap` zeroes and arms the counter on construction and disarms it on destruction.
 * Under a sanitizer none of the replacements are compiled and isAvailable reports false.
 */
#include "AllocationTrap.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 // GCC signals sanitizers with these macros, while Clang reports them through __has_feature.
 #define ZB_TRAP_INSTALLED 0
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  #define ZB_TRAP_INSTALLED 0
 #endif
#endif

#ifndef ZB_TRAP_INSTALLED
 // Only a build with no sanitizer detected reaches this default.
 #define ZB_TRAP_INSTALLED 1
#endif

namespace
{
    // Initial-exec TLS of the executable lives in the thread's static block:
    // reading it inside malloc never allocates.
    __attribute__ ((tls_model ("initial-exec"))) thread_local bool armed = false;
    // thread_local gives each thread its own flag and count, so only the arming thread's
    // allocations are seen.
    __attribute__ ((tls_model ("initial-exec"))) thread_local long allocations = 0;

    // The count is taken before forwarding, so failed requests and reallocs count as well.
    inline void note() noexcept
    {
        if (armed)
            ++allocations;
    }
}

namespace zb::test
{

AllocationTrap::AllocationTrap() noexcept
{
    // The count is cleared before arming, so nothing counted by an earlier trap carries over.
    allocations = 0;
    armed = true;
}

AllocationTrap::~AllocationTrap()
{
    armed = false;
}

long AllocationTrap::count() const noexcept
{
    return allocations;
}

void AllocationTrap::reset() noexcept
{
    allocations = 0;
}

bool AllocationTrap::isAvailable() noexcept
{
    return ZB_TRAP_INSTALLED != 0;
}

} // namespace zb::test

#if ZB_TRAP_INSTALLED

// glibc's own entry points, which its malloc, free and friends are aliases of.
extern "C"
{
    // Calling these directly avoids recursing into the replacements below.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
}

extern "C"
{

void* malloc (std::size_t size)
{
    note();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    note();
    return __libc_calloc (count, size);
}

void* realloc (void* block, std::size_t size)
{
    note();
    return __libc_realloc (block, size);
}

void free (void* block)
{
    // Releases are not counted; the trap measures acquisitions only.
    __libc_free (block);
}

void* memalign (std::size_t alignment, std::size_t size)
{
    note();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    note();
    // Forwarded to memalign without checking its own alignment rules.
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    note();

    // The alignment must be a power of two no smaller than a pointer. For example, 8 passes, but
    // 12 fails because 12 & 11 is 8. Rejected calls have still been counted.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL

    void* block = __libc_memalign (alignment, size);

    // On failure, *result is left untouched.
    if (block == nullptr)
        return 12; // ENOMEM

    *result = block;
    return 0;
}

} // extern "C"

namespace
{
    void* allocate (std::size_t size)
    {
        // A zero-size request becomes one byte so new still returns a distinct block, and a null
        // result is turned into bad_alloc.
        if (void* block = malloc (size == 0 ? 1 : size))
            return block;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        void* block = nullptr;

        // Goes through the counted posix_memalign, which also rejects alignments that are not
        // powers of two.
        if (posix_memalign (&block, (std::size_t) alignment, size == 0 ? 1 : size) == 0)
            return block;

        throw std::bad_alloc();
    }
}

void* operator new (std::size_t size)                                        { return allocate (size); }
void* operator new[] (std::size_t size)                                      { return allocate (size); }
// The nothrow forms return null on failure instead of throwing.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept        { return malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept      { return malloc (size == 0 ? 1 : size); }
void* operator new (std::size_t size, std::align_val_t alignment)            { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment)          { return allocateAligned (size, alignment); }

// Every form ends in free, which fits because all the news above obtain their blocks from glibc;
// size and alignment hints are ignored.
void operator delete (void* block) noexcept                                  { free (block); }
void operator delete[] (void* block) noexcept                                { free (block); }
void operator delete (void* block, std::size_t) noexcept                     { free (block); }
void operator delete[] (void* block, std::size_t) noexcept                   { free (block); }
void operator delete (void* block, const std::nothrow_t&) noexcept           { free (block); }
void operator delete[] (void* block, const std::nothrow_t&) noexcept         { free (block); }
void operator delete (void* block, std::align_val_t) noexcept                { free (block); }
void operator delete[] (void* block, std::align_val_t) noexcept              { free (block); }
void operator delete (void* block, std::size_t, std::align_val_t) noexcept   { free (block); }
void operator delete[] (void* block, std::size_t, std::align_val_t) noexcept { free (block); }

#endif
