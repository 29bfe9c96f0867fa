#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/wave/WaveEditModel.h"
#include "editor/wave/WaveMouseEditor.h"
#include "editor/wave/WavePainter.h"
#include "editor/wave/WavePointer.h"

namespace zb
{

class AudioProcessorMixin;
class Mouse;
class OscilloscopeData;
class WaveControl;
struct WavePointTable;

// The waveform view: 281 x 636 pixels, time running down and the pan value
// across (fully left at the left edge). It owns the editing model, the mouse
// editing and the painting, and hands JUCE's mouse events and paint calls to
// them; everything it edits goes out through its control.
//
// Threads: message thread only.
class WaveComponent : public juce::Component
{
public:
    WaveComponent (WaveControl& owner, WavePointTable& table, float panLow, float panHigh, juce::Colour waveColour,
                   OscilloscopeData* inputLeft, OscilloscopeData* inputRight,
                   OscilloscopeData* outputLeft, OscilloscopeData* outputRight);
    ~WaveComponent() override;

    WaveEditModel& getModel() noexcept          { return *model; }
    WaveMouseEditor& getMouseEditor() noexcept  { return *mouseEditor; }

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    // The system pointer as a drag uses it: hidden through the control
    // base's Mouse, read and placed through the system pointer in use.
    class Pointer : public WavePointer
    {
    public:
        explicit Pointer (WaveComponent& view);
        ~Pointer() override;

        Position getPosition() override;
        void setPosition (Position screenPosition) override;
        void hide() override;
        void show() override;

    private:
        std::unique_ptr<Mouse> mouse;
    };

    static WaveMouseInput toInput (const juce::MouseEvent& event);
    static AudioProcessorMixin* scopeFeedOf (WaveControl& owner, OscilloscopeData* inputLeft);

    Pointer pointer;
    std::unique_ptr<WaveEditModel> model;
    std::unique_ptr<WaveMouseEditor> mouseEditor;
    std::unique_ptr<WavePainter> painter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveComponent)
};

} // namespace zb
