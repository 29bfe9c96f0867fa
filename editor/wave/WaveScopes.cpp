#include "editor/wave/WaveScopes.h"

#include "engine/events/EventIds.h"
#include "engine/events/EventPoster.h"
#include "engine/processor/AudioProcessorMixin.h"
#include "engine/scope/OscilloscopeData.h"
#include "engine/wave/WavePointTable.h"

namespace zb
{

WaveScopes::WaveScopes (WavePointTable& pointTable, EventPoster& eventPoster, Traces traces) noexcept
    : table (pointTable), poster (eventPoster), scopes (traces)
{
}

template <typename Function>
void WaveScopes::forEachTrace (Function&& function) const
{
    if (scopes.inputLeft == nullptr)
        return;

    for (auto* trace : { scopes.inputLeft, scopes.inputRight, scopes.outputLeft, scopes.outputRight })
        if (trace != nullptr)
            function (*trace);
}

void WaveScopes::open (int period)
{
    if (scopes.inputLeft == nullptr)
        return;

    bool sameWidth = true;
    forEachTrace ([&sameWidth, period] (OscilloscopeData& trace) { sameWidth = sameWidth && trace.getWidth() == period; });

    // A held picture lines up with the waveform only at the width it was
    // gathered at, and setWidth clears it: rather than a frozen empty view,
    // the scope runs again and the freeze button is not told 78.
    if (table.scopeFrozen && ! sameWidth)
    {
        table.scopeFrozen = false;

        if (scopes.feed != nullptr)
            scopes.feed->unfreezeScope();
    }

    setPeriod (period);

    // A notice sent to a window that closed before taking it would hold the
    // feed back for good.
    if (scopes.feed != nullptr)
        scopes.feed->scopeNoticeTaken();
}

void WaveScopes::setPeriod (int period)
{
    forEachTrace ([period] (OscilloscopeData& trace) { trace.setWidth (period); });
}

bool WaveScopes::takeNotice()
{
    if (scopes.feed != nullptr)
        scopes.feed->scopeNoticeTaken();

    return (table.showInputScope || table.showOutputScope) && (table.showLeftScope || table.showRightScope);
}

void WaveScopes::toggle (int id)
{
    bool* flag = nullptr;
    bool otherPairShown = true;
    int firstOther = 0;

    switch (id)
    {
        case ActionId::inputScopeToggled:  flag = &table.showInputScope;  break;
        case ActionId::outputScopeToggled: flag = &table.showOutputScope; break;
        case ActionId::leftScopeToggled:   flag = &table.showLeftScope;   break;
        case ActionId::rightScopeToggled:  flag = &table.showRightScope;  break;
        default: return;
    }

    *flag = ! *flag;

    // A trace needs a signal (input or output) and a channel (left or right):
    // turning on one kind while the other kind is all off turns that on too.
    if (id == ActionId::inputScopeToggled || id == ActionId::outputScopeToggled)
    {
        otherPairShown = table.showLeftScope || table.showRightScope;
        firstOther = ActionId::leftScopeToggled;
    }
    else
    {
        otherPairShown = table.showInputScope || table.showOutputScope;
        firstOther = ActionId::inputScopeToggled;
    }

    if (*flag && ! otherPairShown)
        for (int other = firstOther; other < firstOther + 4; ++other)
            poster.postAction (other);
}

} // namespace zb
