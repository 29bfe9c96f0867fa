/*
 * Wraps JUCE's VST2 entry: open keeps the framework's dispatcher in an atomic and puts dispatch in
 * its place. dispatch handles effClose, the editor opcodes and the program-name opcodes itself and
 * forwards everything else. For those calls processorOf asks the framework for the VstProcessor
 * behind the effect, whose hostEditorExists flag records whether the host has an editor open.
 */
#include "vst/VstEntry.h"

#include <atomic>

#include "engine/bank/NameDecoder.h"
#include "vst/VstProcessor.h"

namespace zb
{

namespace
{
    // One slot for every instance, loaded afresh on each call.
    std::atomic<AEffectDispatcherProc> frameworkDispatcher { nullptr };

    void writeName (const juce::String& name, void* destination)
    {
        if (destination != nullptr)
            name.copyToUTF8 (static_cast<char*> (destination), (size_t) VstEntry::programNameBytes);
    }

    // Returns 1 only when an indexed name was written; the other two opcodes always return 0.
    VstIntPtr programName (VstProcessor& processor, int opcode, int index, void* ptr)
    {
        switch (opcode)
        {
            case effSetProgramName:
                // Whatever the host's buffer holds past its 24 bytes is never
                // read: nothing of it would fit into the stored name.
                if (ptr != nullptr)
                    processor.changeProgramName (processor.getCurrentProgram(),
                                                 NameDecoder::text (static_cast<const unsigned char*> (ptr),
                                                                    (std::size_t) VstEntry::programNameBytes));
                return 0;

            case effGetProgramName:
                writeName (processor.getProgramName (processor.getCurrentProgram()), ptr);
                return 0;

            default:    // effGetProgramNameIndexed
                // An index out of range, such as 5 with 5 programs, leaves the buffer untouched
                // and returns 0.
                if (! juce::isPositiveAndBelow (index, processor.getNumPrograms()))
                    return 0;

                writeName (processor.getProgramName (index), ptr);
                return 1;
        }
    }
}

AEffect* VstEntry::open (FrameworkEntry frameworkEntry, audioMasterCallback host)
{
    AEffect* effect = frameworkEntry (host);

    if (effect == nullptr)
        return nullptr;

    frameworkDispatcher.store (effect->dispatcher);
    effect->dispatcher = &VstEntry::dispatch;
    return effect;
}

VstProcessor* VstEntry::processorOf (AEffect* effect, AEffectDispatcherProc framework)
{
    VstProcessor* processor = nullptr;
    // The answer's return value is ignored: if nothing writes to processor it stays null, and
    // callers then forward the call unchanged.
    framework (effect, effVendorSpecific, processorQueryIndex, processorQueryValue, &processor, 0.0f);
    return processor;
}

VstIntPtr VstEntry::dispatch (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    const auto framework = frameworkDispatcher.load();

    switch (opcode)
    {
        case effClose:
            // exchange clears the flag while reading it, so the editor close is sent only when an
            // editor was recorded as open.
            if (auto* processor = processorOf (effect, framework))
                if (processor->hostEditorExists.exchange (false))
                    framework (effect, effEditClose, 0, 0, nullptr, 0.0f);

            // JUCE deletes the processor and the effect record here.
            return framework (effect, effClose, index, value, ptr, opt);

        case effEditGetRect:
        case effEditOpen:
        {
            const auto result = framework (effect, opcode, index, value, ptr, opt);

            // A nonzero result from either opcode marks the editor as existing.
            if (result != 0)
                if (auto* processor = processorOf (effect, framework))
                    processor->hostEditorExists.store (true);

            return result;
        }

        case effEditClose:
        {
            const auto result = framework (effect, opcode, index, value, ptr, opt);

            // Cleared whatever the framework returned.
            if (auto* processor = processorOf (effect, framework))
                processor->hostEditorExists.store (false);

            return result;
        }

        case effSetProgramName:
        case effGetProgramName:
        case effGetProgramNameIndexed:
            if (auto* processor = processorOf (effect, framework))
                return programName (*processor, opcode, index, ptr);

            // Without a processor, the name call falls through to the framework.
            break;

        default:
            break;
    }

    return framework (effect, opcode, index, value, ptr, opt);
}

} // namespace zb
