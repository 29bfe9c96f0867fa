#pragma once

#include "FixedLog.h"
#include "engine/processor/ParameterSink.h"

namespace zb::test
{

// Stands in for the editor's parameter queue. A program-change marker is
// kept in the same log as the values, so tests see where it falls.
class TestSink : public ParameterSink
{
public:
    struct Item
    {
        int index = -1;
        bool isInt = false;
        int step = 0;
        float value = 0.0f;
        bool programChange = false;
    };

    void pushIntParameter (int index, int step) override     { items.add ({ index, true, step, 0.0f, false }); }
    void pushFloatParameter (int index, float value) override { items.add ({ index, false, 0, value, false }); }
    void pushProgramChange() override                         { items.add ({ -1, false, 0, 0.0f, true }); }

    FixedLog<Item, 4096> items;
};

} // namespace zb::test
