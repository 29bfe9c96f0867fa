#pragma once

#include "engine/ports/PortBase.h"

namespace zb
{

// A port whose step count is part of its declaration.
template <int channels, int frames, int stepCount>
class Port : public PortBase<channels, frames>
{
public:
    Port() noexcept : PortBase<channels, frames> (stepCount) {}
};

} // namespace zb
