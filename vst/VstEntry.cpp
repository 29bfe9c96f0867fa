#include "vst/VstEntry.h"

#include <atomic>
#include <new>

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/bank/NameDecoder.h"

namespace zb
{

struct VstEntry::Instance
{
    AEffectDispatcherProc frameworkDispatcher = nullptr;
    juce::AudioProcessor* processor = nullptr;

    // Set once effEditGetRect or effEditOpen made JUCE create the editor,
    // cleared by effEditClose.
    std::atomic<bool> editorExists { false };
};

namespace
{
    // JUCE's entry calls the factory before it returns the instance.
    thread_local juce::AudioProcessor* processorBeingCreated = nullptr;

    void writeName (const juce::String& name, void* destination)
    {
        if (destination != nullptr)
            name.copyToUTF8 (static_cast<char*> (destination), (size_t) VstEntry::programNameBytes);
    }
}

void VstEntry::processorCreated (juce::AudioProcessor& processor) noexcept
{
    processorBeingCreated = &processor;
}

AEffect* VstEntry::open (FrameworkEntry frameworkEntry, audioMasterCallback host)
{
    processorBeingCreated = nullptr;
    AEffect* effect = frameworkEntry (host);
    juce::AudioProcessor* processor = processorBeingCreated;
    processorBeingCreated = nullptr;

    if (effect == nullptr)
        return nullptr;

    auto* instance = processor != nullptr ? new (std::nothrow) Instance() : nullptr;

    if (instance == nullptr)
    {
        effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
        return nullptr;
    }

    instance->frameworkDispatcher = effect->dispatcher;
    instance->processor = processor;
    effect->user = instance;
    effect->dispatcher = &VstEntry::dispatch;
    return effect;
}

VstIntPtr VstEntry::dispatch (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    auto* instance = static_cast<Instance*> (effect->user);
    const auto framework = instance->frameworkDispatcher;
    auto& processor = *instance->processor;

    switch (opcode)
    {
        case effClose:
        {
            if (instance->editorExists.exchange (false))
                framework (effect, effEditClose, 0, 0, nullptr, 0.0f);

            // JUCE deletes the effect record with the instance.
            const auto result = framework (effect, effClose, index, value, ptr, opt);
            delete instance;
            return result;
        }

        case effEditGetRect:
        case effEditOpen:
        {
            const auto result = framework (effect, opcode, index, value, ptr, opt);

            if (result != 0)
                instance->editorExists.store (true);

            return result;
        }

        case effEditClose:
        {
            const auto result = framework (effect, opcode, index, value, ptr, opt);
            instance->editorExists.store (false);
            return result;
        }

        case effSetProgramName:
            // Whatever the host's buffer holds past its 24 bytes is never read:
            // nothing of it would fit into the stored name.
            if (ptr != nullptr)
                processor.changeProgramName (processor.getCurrentProgram(),
                                             NameDecoder::text (static_cast<const unsigned char*> (ptr), (std::size_t) programNameBytes));
            return 0;

        case effGetProgramName:
            writeName (processor.getProgramName (processor.getCurrentProgram()), ptr);
            return 0;

        case effGetProgramNameIndexed:
            if (! juce::isPositiveAndBelow (index, processor.getNumPrograms()))
                return 0;

            writeName (processor.getProgramName (index), ptr);
            return 1;

        default:
            return framework (effect, opcode, index, value, ptr, opt);
    }
}

} // namespace zb
