/*
 * Forwards every host question about one parameter to the processor by registry index. Values come
 * from the processor's registry. Name and step count come from the port at that index, and an
 * unregistered index gives an empty name with JUCE's default step count. Text conversion applies
 * the same clamping and stepping that setting the value would apply.
 */
#include "engine/processor/HostParameter.h"

#include "engine/ports/StepRule.h"
#include "engine/processor/AudioProcessorBase.h"
#include "engine/processor/ParameterText.h"

namespace zb
{

HostParameter::HostParameter (AudioProcessorBase& owner, int registryIndex)
    : index (registryIndex), processor (owner)
{
}

float HostParameter::getValue() const
{
    return processor.getParameterValue (index);
}

void HostParameter::setValue (float newValue)
{
    // Host automation goes straight into setParameterValue, the same path MIDI controllers use.
    processor.setParameterValue (index, newValue, false);
}

float HostParameter::getDefaultValue() const
{
    // No host of this plug-in's formats asks; a stored program is the default.
    return 0.0f;
}

juce::String HostParameter::getName (int maximumStringLength) const
{
    if (auto* port = processor.portAt (index))
        return port->name.substring (0, juce::jmax (0, maximumStringLength));

    return {};
}

juce::String HostParameter::getLabel() const
{
    return {};
}

int HostParameter::getNumSteps() const
{
    // A port with a positive step count is reported as discrete with that count. Otherwise JUCE's
    // default count is used.
    if (auto* port = processor.portAt (index); port != nullptr && port->steps > 0)
        return port->steps;

    return juce::AudioProcessor::getDefaultNumParameterSteps();
}

bool HostParameter::isDiscrete() const
{
    auto* port = processor.portAt (index);
    return port != nullptr && port->steps > 0;
}

juce::String HostParameter::getText (float value, int maximumStringLength) const
{
    // The text of the value the parameter would read back after being set to it.
    value = AudioProcessorBase::clampedValue (value);

    if (auto* port = processor.portAt (index); port != nullptr && port->steps > 0)
        value = StepRule::valueOf (StepRule::stepOf (value, port->steps), port->steps);

    return ParameterText::format (value).substring (0, juce::jmax (0, maximumStringLength));
}

float HostParameter::getValueForText (const juce::String& text) const
{
    // Text that does not parse gives 0 through getFloatValue, and the result is then clamped.
    return AudioProcessorBase::clampedValue (text.getFloatValue());
}

} // namespace zb
