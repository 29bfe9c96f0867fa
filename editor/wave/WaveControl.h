#pragma once

#include <memory>

#include "editor/base/AudioControl.h"
#include "editor/wave/WaveEditSink.h"

namespace zb
{

class OscilloscopeData;
class WaveComponent;
struct WavePointTable;

// The waveform editor as the editor window holds it: a control registered for
// "Visible Wave" and every point parameter, which passes their values to its
// view, carries out the waveform commands that the editor's buttons post,
// and sends the view's point edits to the editor base as gestures.
//
// Threads: message thread only (values from the editor's timer, events from
// its dispatcher).
class WaveControl : public AudioControl
{
public:
    // Places itself at (29, 12) with the view's size and subscribes to the
    // commands; the table's parameter indices must be assigned.
    WaveControl (ControlHost& editor, WavePointTable* table, int parameterIndex, float panLow, float panHigh,
                 juce::Colour waveColour, OscilloscopeData* inputLeft, OscilloscopeData* inputRight,
                 OscilloscopeData* outputLeft, OscilloscopeData* outputRight, const juce::String& helpText);
    ~WaveControl() override;

    static constexpr int defaultX = 29;
    static constexpr int defaultY = 12;

    void parameterIntChanged (int index, int value) override;
    void parameterFloatChanged (int index, float value) override;
    void respond (const Event& event) override;

    // The processor switched or loaded a program; the editor calls it in
    // order with the values, before the first of the new program's.
    void programChanged();

    WaveComponent& getComponent() noexcept { return *component; }
    WaveEditSink& getEditSink() noexcept   { return editSink; }

private:
    class EditForwarder : public WaveEditSink
    {
    public:
        explicit EditForwarder (AudioControl& control) : owner (control) {}

        void beginParameterEdit (int index) override          { owner.beginParameterEdit (index); }
        void editParameter (int index, float value) override  { owner.editParameter (index, value); }
        void endParameterEdit (int index) override            { owner.endParameterEdit (index); }

    private:
        AudioControl& owner;
    };

    EditForwarder editSink { *this };
    std::unique_ptr<WaveComponent> component;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveControl)
};

} // namespace zb
