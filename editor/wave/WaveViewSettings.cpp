#include "editor/wave/WaveViewSettings.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/events/EventIds.h"
#include "engine/events/EventPoster.h"
#include "engine/processor/AudioProcessorMixin.h"
#include "engine/scope/OscilloscopeData.h"
#include "engine/wave/WavePointTable.h"

namespace zb
{

WaveViewSettings::WaveViewSettings (WavePointTable& pointTable, EventPoster& eventPoster, Scopes scopeData,
                                    std::function<void()> repaintView)
    : table (pointTable), poster (eventPoster), scopes (scopeData), repaint (std::move (repaintView))
{
    openScopes();
}

void WaveViewSettings::openScopes()
{
    if (scopes.inputLeft == nullptr)
        return;

    const int period = geometry.periodLength();
    const OscilloscopeData* const traces[] = { scopes.inputLeft, scopes.inputRight, scopes.outputLeft, scopes.outputRight };
    const bool sameWidth = std::all_of (std::begin (traces), std::end (traces),
                                        [period] (auto* scope) { return scope == nullptr || scope->getWidth() == period; });

    // A held picture lines up with the waveform only at the width it was
    // gathered at, and setWidth clears it: rather than a frozen empty view,
    // the scope runs again and the freeze button is not told 78.
    if (table.scopeFrozen && ! sameWidth)
    {
        table.scopeFrozen = false;

        if (scopes.feed != nullptr)
            scopes.feed->unfreezeScope();
    }

    setScopeWidths();

    // A notice sent to a window that closed before taking it would hold the
    // feed back for good.
    if (scopes.feed != nullptr)
        scopes.feed->scopeNoticeTaken();
}

void WaveViewSettings::setScopeWidths()
{
    if (scopes.inputLeft != nullptr)
        for (auto* scope : { scopes.inputLeft, scopes.inputRight, scopes.outputLeft, scopes.outputRight })
            if (scope != nullptr)
                scope->setWidth (geometry.periodLength());
}

void WaveViewSettings::announceViewFlags()
{
    const std::pair<bool, int> flags[] = { { table.noteGrid, ActionId::noteGridState },
                                           { table.snapToGrid, ActionId::snapStateOff },
                                           { table.showInputScope, ActionId::inputScopeStateOff },
                                           { table.showOutputScope, ActionId::outputScopeStateOff },
                                           { table.showLeftScope, ActionId::leftScopeState },
                                           { table.showRightScope, ActionId::rightScopeState },
                                           { table.scopeFrozen, ActionId::freezeStateOff } };

    for (const auto& [isSet, id] : flags)
        if (isSet)
            poster.postAction (id);
}

bool WaveViewSettings::handle (int id)
{
    switch (id)
    {
        case ActionId::zoomClicked:         toggleZoom(); return true;
        case ActionId::tripletGridToggled:  table.tripletGrid = ! table.tripletGrid; repaint(); return true;
        case ActionId::noteGridToggled:     table.noteGrid = ! table.noteGrid; repaint(); return true;
        case ActionId::snapToggled:         table.snapToGrid = ! table.snapToGrid; return true;
        case ActionId::freezeToggled:       table.scopeFrozen = ! table.scopeFrozen; return true;

        case ActionId::inputScopeToggled:
        case ActionId::outputScopeToggled:
        case ActionId::leftScopeToggled:
        case ActionId::rightScopeToggled:   toggleScope (id); return true;

        case ActionId::waveRebuilt:         repaint(); return true;
        case ActionId::scopeDataReady:
            if (scopes.feed != nullptr)
                scopes.feed->scopeNoticeTaken();

            if ((table.showInputScope || table.showOutputScope) && (table.showLeftScope || table.showRightScope))
                repaint();
            return true;

        case ActionId::resourcesReleased:   notPlaying = true; repaint(); return true;
        case ActionId::preparedToPlay:      notPlaying = false; repaint(); return true;

        default:
            return false;
    }
}

void WaveViewSettings::toggleZoom()
{
    geometry.timeMargin = geometry.nextTimeMargin();
    setScopeWidths();

    // The engine unfreezes its scope on a zoom; the freeze button is told
    // "on" (79) below and must find the table agreeing with the engine.
    table.scopeFrozen = false;

    repaint();
    poster.postAction (ActionId::freezeStateOn);
}

void WaveViewSettings::toggleScope (int id)
{
    bool* flag = nullptr;

    switch (id)
    {
        case ActionId::inputScopeToggled:  flag = &table.showInputScope;  break;
        case ActionId::outputScopeToggled: flag = &table.showOutputScope; break;
        case ActionId::leftScopeToggled:   flag = &table.showLeftScope;   break;
        case ActionId::rightScopeToggled:  flag = &table.showRightScope;  break;
        default: return;
    }

    *flag = ! *flag;
    repaint();

    // A trace needs a signal (input or output) and a channel (left or right):
    // turning on one kind while the other kind is all off turns that on too.
    const bool isSignal = id == ActionId::inputScopeToggled || id == ActionId::outputScopeToggled;
    const bool otherKindShown = isSignal ? (table.showLeftScope || table.showRightScope)
                                         : (table.showInputScope || table.showOutputScope);
    const int firstOther = isSignal ? ActionId::leftScopeToggled : ActionId::inputScopeToggled;

    if (*flag && ! otherKindShown)
        for (int other = firstOther; other < firstOther + 4; ++other)
            poster.postAction (other);
}

} // namespace zb
