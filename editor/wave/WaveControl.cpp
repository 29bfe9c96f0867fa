/*
 * Builds the waveform view inside this control and connects the control to the editor's events.
 * Host parameter values, dispatched actions and program changes all pass straight to the view's
 * WaveEditModel, which does the work. The view has to exist before the control sizes itself,
 * because the control takes its size from the view.
 */
#include "editor/wave/WaveControl.h"

#include "editor/wave/WaveComponent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventIds.h"

namespace zb
{

WaveControl::WaveControl (ControlHost& editor, WavePointTable* table, int parameterIndex, float panLow, float panHigh,
                          juce::Colour waveColour, OscilloscopeData* inputLeft, OscilloscopeData* inputRight,
                          OscilloscopeData* outputLeft, OscilloscopeData* outputRight, const juce::String& helpText)
    : AudioControl (editor, parameterIndex, helpText, false, false)
{
    // The table is dereferenced on the next line, and this check catches a null table only in
    // debug builds.
    jassert (table != nullptr);
    component = std::make_unique<WaveComponent> (*this, *table, panLow, panHigh, waveColour,
                                                  inputLeft, inputRight, outputLeft, outputRight);

    // The bounds use the view's size, so the view has to be created first; the control sits at the
    // default position with exactly the view's size.
    setBounds (defaultX, defaultY, component->getWidth(), component->getHeight());
    addAndMakeVisible (*component);
    // Because the second argument is false, the control receives only the view's own mouse events
    // and none from the view's children.
    component->addMouseListener (this, false);

    // The model posts an id for each flag already set in the table, so buttons opened with this
    // window reflect flags the table kept from before.
    component->getModel().announceViewFlags();

    dispatcher->subscribe (this, EventType::action, ActionId::waveRebuilt);

    // Scope actions are subscribed only when an input-left trace exists, which is the same test
    // the model makes before it touches any scope.
    if (inputLeft != nullptr)
        for (int id : { ActionId::scopeDataReady, ActionId::inputScopeToggled, ActionId::outputScopeToggled,
                        ActionId::leftScopeToggled, ActionId::rightScopeToggled, ActionId::freezeToggled })
            dispatcher->subscribe (this, EventType::action, id);

    for (int id : { ActionId::zoomClicked, ActionId::snapToggled, ActionId::tripletGridToggled, ActionId::noteGridToggled,
                    ActionId::invertY, ActionId::mirrorX, ActionId::narrowPan, ActionId::narrowPanFine,
                    ActionId::widenPan, ActionId::widenPanFine, ActionId::movePanRight, ActionId::movePanRightFine,
                    ActionId::movePanLeft, ActionId::movePanLeftFine, ActionId::raiseFromBottom, ActionId::raiseFromBottomFine,
                    ActionId::moveEarlier, ActionId::moveEarlierFine, ActionId::moveLater, ActionId::moveLaterFine,
                    ActionId::shapeFlatRight, ActionId::shapeFlatCentre, ActionId::shapeFlatLeft, ActionId::shapeSine,
                    ActionId::shapeSawDown, ActionId::shapeSquare, ActionId::shapePulse, ActionId::shapeTriangle,
                    ActionId::randomizePoints, ActionId::shapeSawUp, ActionId::shapeRiseWithBend, ActionId::shapeBentRise,
                    ActionId::shapeSmoothedStep, ActionId::shapeFlatCentreTwoPoints, ActionId::undo, ActionId::redo,
                    ActionId::takeSnapshot, ActionId::recallSnapshot })
        dispatcher->subscribe (this, EventType::action, id);

    // Program loads arrive as a text event, not an action, and respond tells the two apart by the
    // event type.
    dispatcher->subscribe (this, EventType::text, StringId::programLoaded);
    dispatcher->subscribe (this, EventType::action, ActionId::resourcesReleased);
    dispatcher->subscribe (this, EventType::action, ActionId::preparedToPlay);
}

WaveControl::~WaveControl()
{
    // The view edits through this control: it goes first.
    component.reset();
}

void WaveControl::parameterIntChanged (int index, int value)
{
    component->getModel().pointIntParameterChanged (index, value);
}

void WaveControl::parameterFloatChanged (int index, float value)
{
    component->getModel().pointFloatParameterChanged (index, value);
}

void WaveControl::respond (const Event& event)
{
    // Every subscribed action reaches the model unfiltered; an id the model neither handles nor
    // finds among its shapes has no effect.
    if (event.type == EventType::action)
        component->getModel().handleAction (event.id);
    else if (event.type == EventType::text && event.id == StringId::programLoaded)
        component->getModel().programLoaded();
}

void WaveControl::programChanged()
{
    component->getModel().programChanged();
}

} // namespace zb
