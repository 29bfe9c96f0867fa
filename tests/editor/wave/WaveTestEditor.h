#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/AudioEditor.h"
#include "editor/base/AudioEditorBase.h"
#include "editor/wave/WaveComponent.h"
#include "editor/wave/WaveControl.h"
#include "engine/events/EventDispatcher.h"
#include "engine/product/AudioProcessor.h"

namespace zb::test
{

// An editor on the editor base that holds the waveform editor alone, wired
// to the product's processor by the product editor's own wiring.
class WaveTestEditor : public AudioEditorBase
{
public:
    explicit WaveTestEditor (AudioProcessor& processor)
        : AudioEditorBase (processor),
          wave (own (AudioEditor::createWaveControl (*this, processor, *this)))
    {
        setSize (340, 660);
        completeEditor();
    }

    void programChanged() override
    {
        programChanges++;
        wave->programChanged();
    }

    // One tick of each of the editor's timers: queued events, then values.
    void tick()
    {
        getDispatcher()->timerCallback();
        timerCallback();
    }

    WaveEditModel& model() { return wave->getComponent().getModel(); }

    WaveControl* wave;
    int programChanges = 0;
};

// What the host hears of the editor's edits.
class HostRecorder : public juce::AudioProcessorListener
{
public:
    struct Call
    {
        std::string kind;
        int index;
        float value;

        bool operator== (const Call& other) const
        {
            return kind == other.kind && index == other.index && value == other.value;
        }
    };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        calls.push_back ({ "change", index, value });
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        calls.push_back ({ "begin", index, 0.0f });
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        calls.push_back ({ "end", index, 0.0f });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    // The calls as gestures (begin, change, end on one index), or an empty
    // list when they do not pair up that way.
    std::vector<std::pair<int, float>> gestures() const
    {
        std::vector<std::pair<int, float>> result;

        for (size_t i = 0; i < calls.size(); i += 3)
        {
            if (i + 2 >= calls.size() || calls[i].kind != "begin" || calls[i + 1].kind != "change"
                || calls[i + 2].kind != "end" || calls[i].index != calls[i + 1].index || calls[i].index != calls[i + 2].index)
                return {};

            result.push_back ({ calls[i + 1].index, calls[i + 1].value });
        }

        return result;
    }

    std::vector<Call> calls;
};

inline std::ostream& operator<< (std::ostream& out, const HostRecorder::Call& call)
{
    return out << call.kind << " " << call.index << " " << call.value;
}

} // namespace zb::test
