#pragma once

#include "FixedLog.h"
#include "engine/processor/ParameterSink.h"

namespace zb::test
{

// Stands in for the editor's parameter queue.
class TestSink : public ParameterSink
{
public:
    struct Item
    {
        int index = -1;
        bool isInt = false;
        int step = 0;
        float value = 0.0f;
    };

    void pushIntParameter (int index, int step) override     { items.add ({ index, true, step, 0.0f }); }
    void pushFloatParameter (int index, float value) override { items.add ({ index, false, 0, value }); }

    FixedLog<Item, 4096> items;
};

} // namespace zb::test
