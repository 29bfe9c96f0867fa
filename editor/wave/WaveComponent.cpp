/*
 * Hosts the wave editor. Three parts are built on the given point table: an edit model, a mouse
 * editor on that model, and a painter that reads both. Each takes a reference to the part built
 * before it. The component turns JUCE mouse events into WaveMouseInput for the mouse editor and
 * hands painting to the painter. The model asks for repaints through onRepaint. The nested Pointer
 * lets the mouse editor read and move the system pointer and hide or show the cursor.
 */
#include "editor/wave/WaveComponent.h"

#include "editor/base/ControlHost.h"
#include "editor/base/Mouse.h"
#include "editor/base/SystemPointer.h"
#include "editor/wave/WaveControl.h"
#include "engine/processor/AudioProcessorBase.h"

namespace zb
{

// The Mouse helper is made for the owning view. Hide and show go through it, while reading and
// setting the position go to the system pointer directly.
WaveComponent::Pointer::Pointer (WaveComponent& view) : mouse (std::make_unique<Mouse> (view))
{
}

WaveComponent::Pointer::~Pointer() = default;

WavePointer::Position WaveComponent::Pointer::getPosition()
{
    const auto position = SystemPointer::current().getPosition();
    return { position.x, position.y };
}

void WaveComponent::Pointer::setPosition (Position screenPosition)
{
    SystemPointer::current().setPosition ({ screenPosition.x, screenPosition.y });
}

void WaveComponent::Pointer::hide()
{
    mouse->hideCursor();
}

void WaveComponent::Pointer::show()
{
    mouse->showCursor();
}

//==============================================================================
AudioProcessorMixin* WaveComponent::scopeFeedOf (WaveControl& owner, OscilloscopeData* inputLeft)
{
    // The traces shown are the editor's own processor's.
    return inputLeft != nullptr ? owner.getEditor().getProcessorBase().getScopeProcessor() : nullptr;
}

// The mouse editor takes pointer by reference. The scope feed is looked up only when an input-left
// trace is given, otherwise it is null.
WaveComponent::WaveComponent (WaveControl& owner, WavePointTable& table, float panLow, float panHigh, juce::Colour waveColour,
                              OscilloscopeData* inputLeft, OscilloscopeData* inputRight,
                              OscilloscopeData* outputLeft, OscilloscopeData* outputRight)
    : pointer (*this),
      model (std::make_unique<WaveEditModel> (table, owner.getEditSink(), owner, panLow, panHigh,
                                              WaveEditModel::Scopes { inputLeft, inputRight, outputLeft, outputRight,
                                                                      scopeFeedOf (owner, inputLeft) })),
      mouseEditor (std::make_unique<WaveMouseEditor> (*model, pointer)),
      painter (std::make_unique<WavePainter> (*model, *mouseEditor, waveColour, WavePainter::Markers::fromResources()))
{
    const auto& geometry = model->getGeometry();
    // The size comes from the model's geometry: valueSize across and timeSize down.
    setSize (geometry.valueSize, geometry.timeSize);
    // Set after the model is built, so model changes repaint this component.
    model->onRepaint = [this] { repaint(); };
}

WaveComponent::~WaveComponent() = default;

// Positions are in this component's pixels; only the left and right buttons, Ctrl and Shift are
// passed on.
WaveMouseInput WaveComponent::toInput (const juce::MouseEvent& event)
{
    WaveMouseInput input;
    input.x = event.getPosition().x;
    input.y = event.getPosition().y;
    input.left = event.mods.isLeftButtonDown();
    input.right = event.mods.isRightButtonDown();
    input.ctrl = event.mods.isCtrlDown();
    input.shift = event.mods.isShiftDown();
    return input;
}

void WaveComponent::mouseMove (const juce::MouseEvent& event)         { mouseEditor->mouseMove (toInput (event)); }
// A drag goes through the same move handler; the button flags in the input are what mark it as a
// drag.
void WaveComponent::mouseDrag (const juce::MouseEvent& event)         { mouseEditor->mouseMove (toInput (event)); }
void WaveComponent::mouseExit (const juce::MouseEvent&)               { mouseEditor->mouseExit(); }
void WaveComponent::mouseDown (const juce::MouseEvent& event)         { mouseEditor->mouseDown (toInput (event)); }
void WaveComponent::mouseUp (const juce::MouseEvent& event)           { mouseEditor->mouseUp (toInput (event)); }
void WaveComponent::mouseDoubleClick (const juce::MouseEvent& event)  { mouseEditor->mouseDoubleClick (toInput (event)); }

void WaveComponent::paint (juce::Graphics& g)
{
    painter->paint (g);
}

} // namespace zb
