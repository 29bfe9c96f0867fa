#pragma once

namespace zb
{

// One item of the editor's parameter queue: a stepped parameter's new step, a
// continuous parameter's new value, or the mark that another program's values
// follow.
struct QueuedParameter
{
    int parameterIndex = 0;
    bool isInt = false;
    float floatValue = 0.0f;
    int intValue = 0;
    bool isProgramChange = false;

    static QueuedParameter intItem (int index, int step) noexcept
    {
        return { index, true, 0.0f, step, false };
    }

    static QueuedParameter floatItem (int index, float value) noexcept
    {
        return { index, false, value, 0, false };
    }

    static QueuedParameter programChange() noexcept
    {
        return { -1, false, 0.0f, 0, true };
    }
};

} // namespace zb
