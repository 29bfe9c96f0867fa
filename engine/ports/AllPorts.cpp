#include "engine/ports/AllPorts.h"

#include <cstdlib>
#include <new>

namespace zb
{

void* AllPorts::operator new (std::size_t size)
{
    // One zeroed block. The ports clear their buffers as well, because a
    // port may also live on its own outside the store.
    if (void* block = std::calloc (1, size))
        return block;

    throw std::bad_alloc();
}

void AllPorts::operator delete (void* block) noexcept
{
    std::free (block);
}

} // namespace zb
