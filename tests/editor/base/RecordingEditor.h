#pragma once

#include <string>
#include <vector>

#include "editor/base/AudioControl.h"
#include "editor/base/AudioEditorBase.h"
#include "engine/events/EventDispatcher.h"

namespace zb::test
{

// One value as a control or the editor received it from the queue.
struct Arrival
{
    std::string who;
    int index = -1;
    bool isInt = false;
    int step = 0;
    float value = 0.0f;
};

// An editor, on the editor base or on an editor built on it, sized like the
// product's, that records what reaches it and what its controls ask of it
// (while still doing it).
template <typename EditorType>
class Recording : public EditorType
{
public:
    explicit Recording (AudioProcessorBase& processor) : EditorType (processor)
    {
        this->setSize (513, 663);
    }

    void parameterIntChanged (int index, int step) override     { arrivals.push_back ({ "editor", index, true, step, 0.0f }); }
    void parameterFloatChanged (int index, float value) override { arrivals.push_back ({ "editor", index, false, 0, value }); }
    void programChanged() override                               { arrivals.push_back ({ "program change" }); }

    void editParameter (int index, float value) override
    {
        edits.push_back ("edit " + std::to_string (index) + " " + juce::String (value, 5).toStdString());
        editedValues.push_back (value);
        EditorType::editParameter (index, value);
    }

    void beginParameterEdit (int index) override
    {
        edits.push_back ("begin " + std::to_string (index));
        EditorType::beginParameterEdit (index);
    }

    void endParameterEdit (int index) override
    {
        edits.push_back ("end " + std::to_string (index));
        EditorType::endParameterEdit (index);
    }

    // The learn popup, as the assembly will add it.
    void setLearnPopup (juce::Component* popup)
    {
        this->midiLearnDisplay = popup;
        this->addOverlay (popup);
    }

    // One drain of the editor's event dispatcher, as its timer does it.
    void drainEvents() { this->getDispatcher()->timerCallback(); }

    std::vector<Arrival> arrivals;
    std::vector<std::string> edits;
    std::vector<float> editedValues;
};

using RecordingEditor = Recording<AudioEditorBase>;

// A control that records the values it receives, into a log it may share.
class RecordingControl : public AudioControl
{
public:
    RecordingControl (ControlHost& editor, int index, std::string name, std::vector<Arrival>& sharedLog,
                      const juce::String& help = {}, bool acceptsDrops = false, bool learnable = false)
        : AudioControl (editor, index, help, acceptsDrops, learnable), who (std::move (name)), log (sharedLog) {}

    void parameterIntChanged (int index, int step) override     { log.push_back ({ who, index, true, step, 0.0f }); }
    void parameterFloatChanged (int index, float value) override { log.push_back ({ who, index, false, 0, value }); }

    std::string who;
    std::vector<Arrival>& log;
};

} // namespace zb::test
