/*
 * Loads a VST2 plug-in library, creates one instance through its entry point, and wraps the
 * instance's dispatcher and function pointers in typed calls. The plug-in's calls back reach
 * hostCallback, which finds the VstPlugin through the effect record's user field, or through
 * instanceBeingLoaded while the entry point runs; handleHostCall answers them from the transport
 * and onSizeWindow and records automation and edits. prepare must come before process; process
 * hands queued MIDI over, runs processReplacing, then moves the transport on. The destructor
 * suspends a resumed instance before effClose.
 */
#include "tools/vsthost/VstPlugin.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include <dlfcn.h>

#include "tools/vsthost/LibraryFile.h"

namespace zb
{

namespace
{
    using EntryPoint = AEffect* (*) (audioMasterCallback);

    // The instance being created: the plug-in calls back before the host has
    // its effect record to recognise it by.
    std::atomic<VstPlugin*> instanceBeingLoaded { nullptr };

    // The host's own answers; generous buffers, since plug-ins write the
    // terminating zero past the documented lengths.
    constexpr std::size_t textCapacity = 256;
}

std::unique_ptr<VstPlugin> VstPlugin::load (const std::string& path, std::string& error)
{
    if (! LibraryFile::check (path, error))
        return nullptr;

    // A name without a folder is a file in the current folder, the one just
    // checked, not a library for dlopen to search for.
    const auto file = path.find ('/') == std::string::npos ? "./" + path : path;
    void* library = dlopen (file.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        const char* reason = dlerror();
        error = "cannot load " + path + ": " + (reason != nullptr ? reason : "unknown error");
        return nullptr;
    }

    auto entry = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));

    if (entry == nullptr)
        entry = reinterpret_cast<EntryPoint> (dlsym (library, "main"));

    if (entry == nullptr)
    {
        error = path + " exports neither VSTPluginMain nor main";
        return nullptr;
    }

    // The object exists before the entry point runs, so callbacks made during creation already
    // have somewhere to go.
    std::unique_ptr<VstPlugin> plugin (new VstPlugin());
    instanceBeingLoaded.store (plugin.get());
    // While this call runs, the record's user field is not yet set, so hostCallback falls back to
    // instanceBeingLoaded.
    AEffect* effect = entry (&VstPlugin::hostCallback);
    instanceBeingLoaded.store (nullptr);

    // On failure plugin is destroyed with aeffect still null, so its destructor sends nothing.
    if (effect == nullptr || effect->magic != kEffectMagic)
    {
        error = path + " created no plug-in";
        return nullptr;
    }

    // Like many hosts, this one keeps its object in the record's `user`
    // field, so the plug-in is tested as they run it: it must not keep
    // anything of its own there.
    effect->user = plugin.get();
    plugin->aeffect = effect;
    // effOpen goes only after user and aeffect are set, so callbacks made inside it find this
    // object.
    plugin->dispatch (effOpen);
    return plugin;
}

VstPlugin::~VstPlugin()
{
    if (aeffect == nullptr)
        return;

    // Suspending first means the plug-in gets effMainsChanged 0 before effClose whenever it was
    // left resumed.
    if (resumed)
        suspend();

    dispatch (effClose);
}

VstIntPtr VstPlugin::dispatch (int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    return aeffect->dispatcher (aeffect, opcode, index, value, ptr, opt);
}

std::string VstPlugin::dispatchText (int opcode, int index, std::size_t capacity)
{
    // The buffer is zero-filled and its last byte forced to zero, so the string ends inside it
    // even when the plug-in fills every byte; capacity must be at least 1.
    std::vector<char> text (capacity, 0);
    dispatch (opcode, index, 0, text.data());
    text.back() = 0;
    return text.data();
}

std::string VstPlugin::effectName()    { return dispatchText (effGetEffectName, 0, textCapacity); }
std::string VstPlugin::vendorString()  { return dispatchText (effGetVendorString, 0, textCapacity); }
std::string VstPlugin::productString() { return dispatchText (effGetProductString, 0, textCapacity); }
VstIntPtr VstPlugin::vendorVersion()   { return dispatch (effGetVendorVersion); }
VstIntPtr VstPlugin::vstVersion()      { return dispatch (effGetVstVersion); }
VstIntPtr VstPlugin::category()        { return dispatch (effGetPlugCategory); }

VstIntPtr VstPlugin::canDo (const std::string& question)
{
    // The ABI takes a non-const pointer, so the question is copied into a zero-terminated buffer.
    std::vector<char> text (question.begin(), question.end());
    text.push_back (0);
    return dispatch (effCanDo, 0, 0, text.data());
}

bool VstPlugin::pinProperties (bool input, int pin, VstPinProperties& properties)
{
    // Room beyond the record: the plug-in may write a label's zero past its end.
    union
    {
        VstPinProperties record;
        char room[sizeof (VstPinProperties) + 64];
    } buffer;

    // Zeroing first means fields the plug-in leaves alone read as zero; a nonzero result means the
    // plug-in answered.
    std::memset (&buffer, 0, sizeof (buffer));
    const auto result = dispatch (input ? effGetInputProperties : effGetOutputProperties, pin, 0, &buffer.record);
    properties = buffer.record;
    return result != 0;
}

std::string VstPlugin::parameterName (int index)    { return dispatchText (effGetParamName, index, textCapacity); }
std::string VstPlugin::parameterDisplay (int index) { return dispatchText (effGetParamDisplay, index, textCapacity); }

float VstPlugin::getParameter (int index)
{
    return aeffect->getParameter (aeffect, index);
}

void VstPlugin::setParameter (int index, float value)
{
    aeffect->setParameter (aeffect, index, value);
}

int VstPlugin::getProgram()                   { return (int) dispatch (effGetProgram); }
void VstPlugin::setProgram (int index)        { dispatch (effSetProgram, 0, index); }
std::string VstPlugin::programName (int index) { return dispatchText (effGetProgramNameIndexed, index, textCapacity); }

void VstPlugin::setProgramName (const std::string& name)
{
    std::vector<char> text (name.begin(), name.end());
    text.push_back (0);
    dispatch (effSetProgramName, 0, 0, text.data());
}

std::vector<std::uint8_t> VstPlugin::getChunk (bool currentProgramOnly)
{
    void* data = nullptr;
    // The plug-in points data at its own memory; the bytes are copied out at once, and a null
    // pointer or size of 0 or less gives an empty chunk.
    const auto size = dispatch (effGetChunk, currentProgramOnly ? 1 : 0, 0, &data);

    if (data == nullptr || size <= 0)
        return {};

    const auto* bytes = static_cast<const std::uint8_t*> (data);
    return std::vector<std::uint8_t> (bytes, bytes + size);
}

VstIntPtr VstPlugin::setChunk (bool currentProgramOnly, const std::vector<std::uint8_t>& data)
{
    // The plug-in only reads the chunk, but the ABI passes it as void*.
    std::vector<std::uint8_t> copy (data);
    return dispatch (effSetChunk, currentProgramOnly ? 1 : 0, (VstIntPtr) copy.size(), copy.data());
}

void VstPlugin::prepare (double sampleRate, int maxBlockSize)
{
    // Rate and block size are set while suspended, so a resumed instance is suspended first.
    if (resumed)
        suspend();

    // The transport keeps the new rate for audioMasterGetTime and audioMasterGetSampleRate; its
    // position is not reset.
    transport.sampleRate = sampleRate;
    dispatch (effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
    dispatch (effSetBlockSize, 0, maxBlockSize);
    dispatch (effMainsChanged, 0, 1);
    resumed = true;
}

void VstPlugin::suspend()
{
    dispatch (effMainsChanged, 0, 0);
    resumed = false;
}

void VstPlugin::queueMidi (const MidiEvent& event)
{
    pendingMidi.push_back (event);
}

void VstPlugin::process (const float* const* inputs, float* const* outputs, int numSamples)
{
    if (! pendingMidi.empty())
    {
        const auto count = pendingMidi.size();
        // The events and the list live in members, so they stay valid after effProcessEvents until
        // the next block that carries MIDI.
        midiStorage.assign (count, VstMidiEvent {});
        // Room for the list header plus one event pointer per queued event.
        eventListStorage.assign (sizeof (VstEvents) + count * sizeof (VstEvent*), 0);
        auto* list = reinterpret_cast<VstEvents*> (eventListStorage.data());
        list->numEvents = (int) count;

        for (std::size_t i = 0; i < count; ++i)
        {
            auto& event = midiStorage[i];
            event.type = kVstMidiType;
            event.byteSize = sizeof (VstMidiEvent);
            // position is the offset of the event inside this block; only the three MIDI bytes are
            // copied.
            event.deltaFrames = pendingMidi[i].position;
            std::memcpy (event.midiData, pendingMidi[i].bytes, 3);
            list->events[i] = reinterpret_cast<VstEvent*> (&event);
        }

        dispatch (effProcessEvents, 0, 0, list);
        // Cleared after sending, so each queued event goes to the plug-in once, in the next block
        // processed.
        pendingMidi.clear();
    }

    aeffect->processReplacing (aeffect, const_cast<float**> (inputs), const_cast<float**> (outputs), numSamples);
    // Advanced after the plug-in ran, so during a block it sees the block's start: with blocks of
    // 512 the second block sees position 512.
    transport.samplePosition += numSamples;
}

std::vector<VstPlugin::Automation> VstPlugin::automations()
{
    std::lock_guard<std::mutex> lock (recordLock);
    return recordedAutomations;
}

std::vector<VstPlugin::Edit> VstPlugin::edits()
{
    std::lock_guard<std::mutex> lock (recordLock);
    return recordedEdits;
}

VstIntPtr VstPlugin::hostCallback (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    VstPlugin* plugin = nullptr;

    // Once load has set user, that field identifies the instance; before that, only the instance
    // being created can be calling.
    if (effect != nullptr && effect->user != nullptr)
        plugin = static_cast<VstPlugin*> (effect->user);
    else
        plugin = instanceBeingLoaded.load();

    // With no instance known, only the host version is answered.
    if (plugin == nullptr)
        return opcode == audioMasterVersion ? 2400 : 0;

    return plugin->handleHostCall (opcode, index, value, ptr, opt);
}

VstIntPtr VstPlugin::handleHostCall (int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode)
    {
        case audioMasterVersion:
            return 2400;

        case audioMasterAutomate:
        {
            // These callbacks may come from the plug-in's own threads, so both lists are written
            // under the lock; each automation appears in both, in order with the gestures.
            std::lock_guard<std::mutex> lock (recordLock);
            recordedAutomations.push_back ({ index, opt });
            recordedEdits.push_back ({ Edit::Kind::automate, index, opt });
            return 0;
        }

        case audioMasterBeginEdit:
        case audioMasterEndEdit:
        {
            std::lock_guard<std::mutex> lock (recordLock);
            recordedEdits.push_back ({ opcode == audioMasterBeginEdit ? Edit::Kind::begin : Edit::Kind::end, index, 0.0f });
            return 0;
        }

        case audioMasterSizeWindow:
            // index carries the width and value the height; 1 only when a handler is set and
            // accepts the size.
            return onSizeWindow != nullptr && onSizeWindow ((int) index, (int) value) ? 1 : 0;

        case audioMasterWantMidi:
            askedForMidi = true;
            return 1;

        case audioMasterGetTime:
        {
            // Returning 0 gives the plug-in no time information at all.
            if (! transport.tempoKnown)
                return 0;

            // At 44100 Hz and 120 bpm, position 88200 is 2 seconds, so 4 quarter notes; the bar
            // start is floor(4 / 4) * 4 = 4, counting bars of 4/4.
            const double quarterNotes = transport.samplePosition / transport.sampleRate * transport.bpm / 60.0;
            timeInfo = VstTimeInfo {};
            timeInfo.samplePos = transport.samplePosition;
            timeInfo.sampleRate = transport.sampleRate;
            timeInfo.ppqPos = quarterNotes;
            timeInfo.tempo = transport.bpm;
            timeInfo.barStartPos = std::floor (quarterNotes / 4.0) * 4.0;
            timeInfo.timeSigNumerator = 4;
            timeInfo.timeSigDenominator = 4;
            timeInfo.flags = kVstTempoValid | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid
                           | (transport.playing ? kVstTransportPlaying : 0);
            // The plug-in gets a pointer to a member, valid until the next audioMasterGetTime
            // overwrites it.
            return reinterpret_cast<VstIntPtr> (&timeInfo);
        }

        case audioMasterGetSampleRate:
            // The rate is returned as an integer, so a fractional part is dropped.
            return (VstIntPtr) transport.sampleRate;

        case audioMasterGetVendorString:
            // The plug-in's buffer receives the host's fixed vendor name.
            std::strcpy (static_cast<char*> (ptr), "Tolvane2 project");
            return 1;

        case audioMasterGetProductString:
            std::strcpy (static_cast<char*> (ptr), "tolvane_host");
            return 1;

        case audioMasterGetVendorVersion:
            return 1;

        case audioMasterCanDo:
        {
            const char* question = static_cast<const char*> (ptr);

            for (const char* yes : { "sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo" })
                if (question != nullptr && std::strcmp (question, yes) == 0)
                    return 1;

            // sizeWindow is answered yes only while onSizeWindow is set, matching what
            // audioMasterSizeWindow can do.
            if (question != nullptr && std::strcmp (question, "sizeWindow") == 0)
                return onSizeWindow != nullptr ? 1 : 0;

            return 0;
        }

        // Every other opcode is answered with 0.
        default:
            (void) value;
            return 0;
    }
}

} // namespace zb
