#pragma once

#include "engine/ports/Port.h"

namespace zb
{

// A continuous parameter together with its smoothed signal over a sub-block.
class PortUnit
{
public:
    PortUnit() = default;
    virtual ~PortUnit() = default;

    PortUnit (const PortUnit&) = delete;
    PortUnit& operator= (const PortUnit&) = delete;

    Port<1, 1, 0> value;
    Port<1, 512, 0> smoothed;
};

} // namespace zb
