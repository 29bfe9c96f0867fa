#pragma once

#include <cstddef>

#include "engine/ports/Port.h"
#include "engine/ports/PortUnit.h"
#include "engine/ports/WaveUnit.h"

namespace zb
{

// Every port of one instance that has a fixed place, in one block of about
// 23 MB that never moves, so engine objects and the editor keep raw pointers
// into it. Create it only with new: it is far too large for a stack, and it
// cannot be copied. The block comes zeroed from the allocator, and every
// buffer starts at zero.
//
// Threads: see PortBase. The sub-block buffers and the wave buffers belong to
// the audio thread; parameter ports are shared through their accessors.
class AllPorts
{
public:
    static constexpr int numWaves = 10;

    AllPorts() = default;
    virtual ~AllPorts() = default;

    AllPorts (const AllPorts&) = delete;
    AllPorts& operator= (const AllPorts&) = delete;

    static void* operator new (std::size_t size);
    static void operator delete (void* block) noexcept;

    Port<2, 512, 0> audioIn;
    Port<2, 512, 0> audioOut;
    WaveUnit waveUnits[numWaves];
    Port<1, 1, 5> oscMode;
    Port<1, 1, 18> loopLength;
    Port<1, 1, 0> speed;
    Port<1, 1, 7> speedType;
    Port<1, 512, 0> lfoOut;
    Port<1, 1, 0> scopeZoom;
    PortUnit mix;
};

} // namespace zb
