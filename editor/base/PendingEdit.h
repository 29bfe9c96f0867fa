#pragma once

namespace zb
{

// Where the next drag or wheel step of a control starts. A control shows only
// what comes back through the parameter queue, up to a tick after it sent it,
// and several steps can fall into one tick: each step must build on the value
// the control itself sent last, not on the older value it still shows, or all
// but the last step of a tick are lost.
//
// The values sent and not yet seen coming back are remembered in order. A
// value that arrives and is one of them settles it and the older ones (an
// echo of an earlier step keeps the later ones pending); any other value
// means someone else set the parameter (automation, a program change), and
// the next step starts from it.
//
// Threads: message thread only (the control that owns it).
class PendingEdit
{
public:
    // shown: the value the control last received, negative when none has
    // arrived yet. False when there is nothing to start from.
    bool startValue (float shown, float& start) const noexcept;

    void sent (float value) noexcept;
    void received (float value) noexcept;

    bool isPending() const noexcept { return count > 0; }

private:
    // Steps of one tick; beyond this only the newest are remembered.
    static constexpr int maxOutstanding = 64;

    float outstanding[maxOutstanding] {};
    int count = 0;
};

} // namespace zb
