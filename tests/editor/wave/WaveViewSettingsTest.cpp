/*
 * Checks the wave model's view commands through the shared fixture. Zoom changes the drawn period
 * and the width of each oscilloscope handed to open(). The grid, snap, freeze and trace flags live
 * in the table. Changes show up either as action ids posted to the controls, read back with
 * postedActions(), or as repaints. recorder.take() discards ids posted earlier, such as those from
 * open(), so each check sees only what the command under test posted.
 */
#include <gtest/gtest.h>

#include "WaveModelFixture.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/AudioNode.h"
#include "engine/scope/OscilloscopeData.h"

using namespace zb;
using namespace zb::test;

namespace
{

// The view commands: zoom, grids, snap, freeze, the oscilloscope traces, and
// the view events that repaint.
using WaveViewSettingsTest = WaveModelFixture;

} // namespace

TEST_F (WaveViewSettingsTest, ZoomCyclesThePeriodAndTellsTheScopesAndTheFreezeButton)
{
    // Four scopes share one AudioNode and its scopeZoom port, and each must take the new period as
    // its width.
    AudioNode root;
    OscilloscopeData in1 (&root, root.ports->scopeZoom), in2 (&root, root.ports->scopeZoom),
                     out1 (&root, root.ports->scopeZoom), out2 (&root, root.ports->scopeZoom);
    open ({ &in1, &in2, &out1, &out2 });
    recorder.take();

    // Four clicks step through 636, 212 and 348 and back to 492, the period a reopened window
    // uses. Each click posts 79 and nothing else.
    for (int period : { 636, 212, 348, 492 })
    {
        model->handleAction (ActionId::zoomClicked);
        EXPECT_EQ (model->getGeometry().periodLength(), period);

        for (auto* scope : { &in1, &in2, &out1, &out2 })
            EXPECT_EQ (scope->getWidth(), period);

        EXPECT_EQ (postedActions(), std::vector<int> { 79 });
    }
}

TEST_F (WaveViewSettingsTest, ZoomUnfreezesForGoodAcrossAReopenedWindow)
{
    // Freezing and then zooming clears scopeFrozen. The reopened window's announcement then leaves
    // out 78, which is posted only while scopeFrozen is set.
    model->handleAction (ActionId::freezeToggled);
    EXPECT_TRUE (table->scopeFrozen);
    model->handleAction (ActionId::zoomClicked);
    EXPECT_FALSE (table->scopeFrozen) << "the engine's scope runs again after a zoom";

    recorder.take();
    open();
    model->announceViewFlags();
    EXPECT_EQ (postedActions(), (std::vector<int> { 81, 83, 85, 87 })) << "no 78: the button shows running";

    // Freezing again brings 78 back, at the end of the list.
    model->handleAction (ActionId::freezeToggled);
    open();
    model->announceViewFlags();
    EXPECT_EQ (postedActions(), (std::vector<int> { 81, 83, 85, 87, 78 }));
}

TEST_F (WaveViewSettingsTest, AReopenedWindowSetsTheScopesBackToItsPeriod)
{
    AudioNode root;
    OscilloscopeData scope (&root, root.ports->scopeZoom);
    // The same scope object fills all four places, so a single width check covers them.
    open ({ &scope, &scope, &scope, &scope });
    model->handleAction (ActionId::zoomClicked);
    ASSERT_EQ (scope.getWidth(), 636);

    // Reopening sets the period back to 492 and the scope width with it, even though the last zoom
    // left 636.
    open ({ &scope, &scope, &scope, &scope });
    EXPECT_EQ (model->getGeometry().periodLength(), 492);
    EXPECT_EQ (scope.getWidth(), 492) << "the trace lines up with the period drawn";
}

TEST_F (WaveViewSettingsTest, ViewFlagsAreAnnouncedToTheButtonsInOrder)
{
    // announceViewFlags() reads these flags as set directly on the table, with no commands run.
    table->noteGrid = true;
    table->snapToGrid = true;
    table->showOutputScope = false;
    table->scopeFrozen = true;

    model->announceViewFlags();
    EXPECT_EQ (postedActions(), (std::vector<int> { 18, 20, 81, 85, 87, 78 }));
}

TEST_F (WaveViewSettingsTest, TurningOnASignalWithBothChannelsOffTurnsTheChannelsOn)
{
    table->showLeftScope = false;
    table->showRightScope = false;
    table->showInputScope = false;

    // With every signal and channel off, turning the input trace on must also post the ids that
    // turn both channels back on.
    model->handleAction (ActionId::inputScopeToggled);
    EXPECT_TRUE (table->showInputScope);
    EXPECT_EQ (postedActions(), (std::vector<int> { 84, 85, 86, 87 }));

    // The control handles its own 84 and 86 when the queue delivers them.
    model->handleAction (ActionId::leftScopeToggled);
    model->handleAction (ActionId::rightScopeToggled);
    EXPECT_TRUE (table->showLeftScope && table->showRightScope);
    EXPECT_TRUE (postedActions().empty()) << "a signal is shown already";

    // Turning a channel on while no signal is shown turns both signals on.
    model->handleAction (ActionId::inputScopeToggled);
    model->handleAction (ActionId::outputScopeToggled);
    model->handleAction (ActionId::leftScopeToggled);
    model->handleAction (ActionId::leftScopeToggled);
    EXPECT_EQ (postedActions(), (std::vector<int> { 80, 81, 82, 83 }));
}

TEST_F (WaveViewSettingsTest, ViewEventsRepaintWhenTheyChangeWhatIsDrawn)
{
    // Snap and freeze change nothing that is drawn, so they must not repaint. The grids, a rebuilt
    // wave, new scope data and the two play-state events each repaint once.
    const struct { int id; int repaints; } cases[] = {
        { ActionId::tripletGridToggled, 1 }, { ActionId::noteGridToggled, 1 }, { ActionId::snapToggled, 0 },
        { ActionId::freezeToggled, 0 }, { ActionId::waveRebuilt, 1 }, { ActionId::scopeDataReady, 1 },
        { ActionId::resourcesReleased, 1 }, { ActionId::preparedToPlay, 1 },
    };

    for (const auto& c : cases)
    {
        repaints = 0;
        model->handleAction (c.id);
        EXPECT_EQ (repaints, c.repaints) << "id " << c.id;
    }

    // The released and prepared events also flip isNotPlaying().
    model->handleAction (ActionId::resourcesReleased);
    EXPECT_TRUE (model->isNotPlaying());
    model->handleAction (ActionId::preparedToPlay);
    EXPECT_FALSE (model->isNotPlaying());

    // No trace shown: the scope's data does not repaint.
    table->showInputScope = table->showOutputScope = false;
    repaints = 0;
    model->handleAction (ActionId::scopeDataReady);
    EXPECT_EQ (repaints, 0);
}
