// The four exports of the RTAS-style deliverable (see TolvaneRtasApi.h). They
// are the library's only visible symbols; no C++ exception crosses them.

#include "rtas/TolvaneRtasApi.h"

#include "rtas/RtasIdentity.h"
#include "rtas/RtasInstance.h"

#include <iterator>
#include <limits>
#include <memory>

namespace
{
    // A handle is the RtasInstance pointer itself, reinterpreted with no lookup, so only pointers
    // returned by createInstance are valid handles.
    zb::RtasInstance* toInstance (TolvaneRtasInstance* instance) noexcept
    {
        return reinterpret_cast<zb::RtasInstance*> (instance);
    }

    // Ownership leaves the unique_ptr for the host. When create cannot build the processor it
    // returns null, and that null reaches the host unchanged.
    TolvaneRtasInstance* createInstance()
    {
        return reinterpret_cast<TolvaneRtasInstance*> (zb::RtasInstance::create().release());
    }

    // Deleting null does nothing, which gives the "null is ignored" rule.
    void deleteInstance (TolvaneRtasInstance* instance)
    {
        delete toInstance (instance);
    }

    // Returns 1 only for a non-null instance whose prepare accepts the rate and block size. An
    // exception while preparing becomes 0.
    int32_t prepare (TolvaneRtasInstance* instance, double sampleRate, int32_t maxBlockSize)
    {
        try
        {
            return instance != nullptr && toInstance (instance)->prepare (sampleRate, maxBlockSize) ? 1 : 0;
        }
        catch (...)
        {
            return 0;
        }
    }

    // No try block is needed because RtasInstance::process is noexcept.
    void process (TolvaneRtasInstance* instance, float* const* channels, int32_t numSamples)
    {
        if (instance != nullptr)
            toInstance (instance)->process (channels, numSamples);
    }

    // Every exit from this function leaves *size at 0, except the successful one.
    const void* getState (TolvaneRtasInstance* instance, int32_t* size)
    {
        if (size != nullptr)
            *size = 0;

        if (instance == nullptr || size == nullptr)
            return nullptr;

        try
        {
            const auto& block = toInstance (instance)->getState();

            // A block that is empty, or larger than 2147483647 bytes, cannot be reported through
            // the int32 size, so null is returned.
            if (block.getSize() == 0 || block.getSize() > (size_t) std::numeric_limits<int32_t>::max())
                return nullptr;

            *size = (int32_t) block.getSize();
            // Points into the instance's own MemoryBlock, so it stays valid until the next
            // getState or the instance is deleted.
            return block.getData();
        }
        catch (...)
        {
            return nullptr;
        }
    }

    // Any exception from the processor reading the block is swallowed here, so it never crosses
    // the C boundary.
    void setState (TolvaneRtasInstance* instance, const void* data, int32_t size)
    {
        if (instance == nullptr)
            return;

        try
        {
            toInstance (instance)->setState (data, size);
        }
        catch (...)
        {
        }
    }

    // Any nonzero value, such as 2 or -1, means bypassed.
    void setBypass (TolvaneRtasInstance* instance, int32_t bypassed)
    {
        if (instance != nullptr)
            toInstance (instance)->setBypass (bypassed != 0);
    }

    const TolvaneRtasEffectType effectTypes[] = {
        { zb::rtasIdentity::effectTypeId, zb::rtasIdentity::numInputs, zb::rtasIdentity::numOutputs }
    };

    // The fields follow the struct's order. The count comes from std::size, so an added effect
    // type updates it, and the final 1 is hasMasterBypass.
    const TolvaneRtasDescription description = {
        sizeof (TolvaneRtasDescription),
        zb::rtasIdentity::manufacturerName,
        zb::rtasIdentity::manufacturerId,
        zb::rtasIdentity::productId,
        zb::rtasIdentity::plugInNames,
        zb::rtasIdentity::version,
        TOLVANE_RTAS_CATEGORY_EFFECT,
        (int32_t) std::size (effectTypes),
        effectTypes,
        1
    };

    const TolvaneRtasRoutines routines = {
        sizeof (TolvaneRtasRoutines),
        createInstance,
        deleteInstance,
        prepare,
        process,
        getState,
        setState,
        setBypass
    };

    // Held from open to close, so that a host creating instances one after
    // another does not start and stop JUCE for each of them.
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> session;
}

extern "C"
{

// A repeated open keeps the existing session. If JUCE fails to start, the function returns -1.
int32_t WinPlugInOpen (void)
{
    try
    {
        if (session == nullptr)
            session = std::make_unique<juce::ScopedJuceInitialiser_GUI>();

        return 0;
    }
    catch (...)
    {
        return -1;
    }
}

// Resetting an empty pointer is harmless, so an extra close does nothing.
void WinPlugInClose (void)
{
    session.reset();
}

const TolvaneRtasDescription* NewPlugIn (void)
{
    return &description;
}

// Any version other than the one supported gets null.
const TolvaneRtasRoutines* _PI_GetRoutineDescriptor (int32_t interfaceVersion)
{
    return interfaceVersion == TOLVANE_RTAS_INTERFACE_VERSION ? &routines : nullptr;
}

}
