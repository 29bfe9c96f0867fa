#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pluginterfaces/vst2.x/aeffectx.h>

namespace zb
{

// One instance of a VST2-format plug-in loaded from a shared library: the
// project's own small host, for the integration tests and the demo render. It
// speaks the plug-in ABI directly (no JUCE on this side), so the host process
// never holds a second copy of the plug-in's framework.
//
// The host plays a transport that starts at sample 0 and moves on by every
// processed block; the plug-in reads it through audioMasterGetTime.
//
// Threads: every call comes from the thread that owns the object, except the
// plug-in's calls back into the host, which may come from the plug-in's own
// threads; what they record (automation, edits) is guarded by a mutex. With
// an editor open (EditorHost), the editor opcodes come from the host's GUI
// thread and process and setParameter from its audio thread (AudioThread),
// as in a real host; onSizeWindow is set before either starts. The
// library stays loaded until the process ends: plug-ins are allowed to keep
// threads and static objects alive after their last instance is closed.
class VstPlugin
{
public:
    struct Transport
    {
        double sampleRate = 44100.0;
        double bpm = 120.0;
        double samplePosition = 0.0;
        bool playing = true;
        bool tempoKnown = true;
    };

    struct MidiEvent
    {
        int position = 0;
        std::uint8_t bytes[3] {};
    };

    struct Automation
    {
        int index = 0;
        float value = 0.0f;
    };

    // A parameter edit the plug-in reported: a gesture's begin and end
    // (audioMasterBeginEdit, audioMasterEndEdit) and the values between.
    struct Edit
    {
        enum class Kind { begin, automate, end };

        Kind kind = Kind::automate;
        int index = 0;
        float value = 0.0f;   // automate only

        bool operator== (const Edit& other) const noexcept
        {
            return kind == other.kind && index == other.index && value == other.value;
        }
    };

    // Loads the library and creates one instance, or returns null and says why.
    static std::unique_ptr<VstPlugin> load (const std::string& path, std::string& error);

    ~VstPlugin();

    VstPlugin (const VstPlugin&) = delete;
    VstPlugin& operator= (const VstPlugin&) = delete;

    AEffect& effect() noexcept { return *aeffect; }

    VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);

    // Identity.
    std::string effectName();
    std::string vendorString();
    std::string productString();
    VstIntPtr vendorVersion();
    VstIntPtr vstVersion();
    VstIntPtr category();
    VstIntPtr canDo (const std::string& question);
    bool pinProperties (bool input, int pin, VstPinProperties& properties);

    // Parameters and programs.
    int numParameters() const noexcept { return aeffect->numParams; }
    int numPrograms() const noexcept   { return aeffect->numPrograms; }
    std::string parameterName (int index);
    std::string parameterDisplay (int index);
    float getParameter (int index);
    void setParameter (int index, float value);
    int getProgram();
    void setProgram (int index);
    std::string programName (int index);
    void setProgramName (const std::string& name);

    // The state chunk: the whole bank, or the current program.
    std::vector<std::uint8_t> getChunk (bool currentProgramOnly);
    VstIntPtr setChunk (bool currentProgramOnly, const std::vector<std::uint8_t>& data);

    // Processing. prepare sets rate and largest block and resumes; every
    // process call first hands over the queued MIDI, then advances the
    // transport by the block after the plug-in has seen it.
    void prepare (double sampleRate, int maxBlockSize);
    void suspend();
    void queueMidi (const MidiEvent& event);
    void process (const float* const* inputs, float* const* outputs, int numSamples);

    Transport transport;

    // What the plug-in reported to the host so far.
    std::vector<Automation> automations();
    std::vector<Edit> edits();
    bool wantsMidi() const noexcept { return askedForMidi; }

    // The plug-in asks the host to resize its editor window (audioMasterSizeWindow);
    // the host says it can (canDo "sizeWindow") only while this is set.
    std::function<bool (int width, int height)> onSizeWindow;

private:
    VstPlugin() = default;

    static VstIntPtr hostCallback (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt);
    VstIntPtr handleHostCall (int opcode, int index, VstIntPtr value, void* ptr, float opt);

    std::string dispatchText (int opcode, int index, std::size_t capacity);

    AEffect* aeffect = nullptr;
    bool resumed = false;
    bool askedForMidi = false;

    VstTimeInfo timeInfo {};

    std::vector<MidiEvent> pendingMidi;
    std::vector<VstMidiEvent> midiStorage;
    std::vector<std::uint8_t> eventListStorage;

    std::mutex recordLock;
    std::vector<Automation> recordedAutomations;
    std::vector<Edit> recordedEdits;
};

} // namespace zb
