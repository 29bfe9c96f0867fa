#include "editor/base/PendingEdit.h"

namespace zb
{

bool PendingEdit::startValue (float shown, float& start) const noexcept
{
    if (count > 0)
    {
        start = outstanding[count - 1];
        return true;
    }

    if (shown < 0.0f)
        return false;

    start = shown;
    return true;
}

void PendingEdit::sent (float value) noexcept
{
    if (count == maxOutstanding)
    {
        for (int i = 1; i < count; ++i)
            outstanding[i - 1] = outstanding[i];

        --count;
    }

    outstanding[count++] = value;
}

void PendingEdit::received (float value) noexcept
{
    // The newest match: whatever was sent before it has been overtaken. (The
    // processor passes on no repeat of the value it holds, so a value sent
    // twice in a row comes back once.)
    int match = count - 1;

    while (match >= 0 && outstanding[match] != value)
        --match;

    if (match < 0)
    {
        count = 0;
        return;
    }

    const int left = count - (match + 1);

    for (int i = 0; i < left; ++i)
        outstanding[i] = outstanding[match + 1 + i];

    count = left;
}

} // namespace zb
