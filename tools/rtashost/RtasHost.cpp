// tolvane-rtas-host: loads the RTAS-style library the way a host would and
// drives it through its C interface: two instances, audio through one, the
// first one's state block (changed a little) restored into the other, and the
// master bypass. It links no JUCE and no project code: only the interface
// header and the stored layout of the state block.
//
// usage: tolvane-rtas-host path/to/libtolvane_rtas.so
// Exits 0 when every check passes. The library exports its presets below
// $XDG_DATA_HOME (or ~/.local/share), taken from the environment as it is.

#include "engine/bank/ProgramLayout.h"
#include "rtas/TolvaneRtasApi.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    namespace layout = zb::programLayout;

    // Counts every failed check in the run. main uses it both to skip the library calls when an
    // export is missing and to set the exit status.
    int failures = 0;

    // Prints one line per check and counts failures, but never stops the run, so later checks
    // still execute and report.
    void check (bool ok, const std::string& what)
    {
        std::printf ("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());

        if (! ok)
            ++failures;
    }

    // Unpacks a four-character code, most significant byte first, so a code packed as 'Harw'
    // prints back as Harw.
    std::string fourChars (uint32_t code)
    {
        return { char (code >> 24), char (code >> 16), char (code >> 8), char (code) };
    }

    // A missing symbol is recorded as a failed check and comes back as null; main calls none of
    // the functions unless failures is still zero.
    template <typename Function>
    Function lookUp (void* library, const char* name)
    {
        auto* symbol = dlsym (library, name);
        check (symbol != nullptr, std::string ("exports ") + name);
        return reinterpret_cast<Function> (symbol);
    }

    void checkIdentity (const TolvaneRtasDescription& d)
    {
        // plugInNames separates names with newlines; they are joined with slashes here only so
        // that they print on one line.
        auto names = std::string (d.plugInNames);
        std::replace (names.begin(), names.end(), '\n', '/');
        std::printf ("     %s by %s (%s/%s), version 0x%08x\n", names.c_str(), d.manufacturerName,
                     fourChars (d.manufacturerId).c_str(), fourChars (d.productId).c_str(), d.version);

        check (d.structSize == sizeof (TolvaneRtasDescription), "description has this interface's size");
        check (std::string (d.manufacturerName) == "Harrowend", "manufacturer \"Harrowend\"");
        check (fourChars (d.manufacturerId) == "Harw", "manufacturer ID 'Harw'");
        check (fourChars (d.productId) == "ZBT1", "product ID 'ZBT1'");
        check (std::string (d.plugInNames) == "Tolvane2\nTolv", "names \"Tolvane2\" and \"Tolv\"");
        check (d.version == 0x00010000u, "version 0x00010000");
        check (d.category == TOLVANE_RTAS_CATEGORY_EFFECT, "an effect");
        // && evaluates left to right, so effectTypes is tested for null before its first entry is
        // read.
        check (d.numEffectTypes == 1 && d.effectTypes != nullptr && d.effectTypes[0].numInputs == 2
                   && d.effectTypes[0].numOutputs == 2,
               "one effect type, stereo in and out");
        check (d.hasMasterBypass != 0, "master bypass");
    }

    struct Stereo
    {
        // Two channel buffers plus a pointer array in the form process takes. at re-points both
        // entries at an offset, so that a block can start in the middle of the signal; the array
        // is rewritten on each call.
        explicit Stereo (int numSamples) : left ((size_t) numSamples), right ((size_t) numSamples) {}

        std::vector<float> left, right;
        float* channels[2] = { nullptr, nullptr };

        float* const* at (int offset)
        {
            channels[0] = left.data() + offset;
            channels[1] = right.data() + offset;
            return channels;
        }
    };

    // A 220 Hz tone at the same level in both channels, so that any difference
    // between the channels afterwards is the plug-in's panning.
    Stereo testSignal (double sampleRate, int numSamples)
    {
        // Amplitude 0.5, the same value written to both channels sample by sample.
        Stereo signal (numSamples);

        for (int i = 0; i < numSamples; ++i)
            signal.left[(size_t) i] = signal.right[(size_t) i]
                = 0.5f * (float) std::sin (2.0 * M_PI * 220.0 * i / sampleRate);

        return signal;
    }

    // Runs the signal through an instance in host blocks of varying size.
    void processInBlocks (const TolvaneRtasRoutines& r, TolvaneRtasInstance* instance, Stereo& signal,
                          int maxBlockSize)
    {
        // Block sizes cycle through full, single-sample, odd, one-short and small blocks. With a
        // maximum of 512 that is 512, 1, 333, 511, 64, then it repeats.
        const int sizes[] = { maxBlockSize, 1, 333, maxBlockSize - 1, 64 };
        const int total = (int) signal.left.size();

        for (int offset = 0, n = 0; offset < total; ++n)
        {
            // The last block is cut to whatever remains, so the signal is processed exactly once
            // through.
            const int length = std::min (sizes[n % 5], total - offset);
            r.process (instance, signal.at (offset), length);
            offset += length;
        }
    }

    void checkAudio (const TolvaneRtasRoutines& r, TolvaneRtasInstance* instance, double sampleRate,
                     int maxBlockSize)
    {
        // Two bars at the default 120 beats per minute: one whole turn of the
        // first program's waveform, which starts on the left.
        const int numSamples = (int) (4.0 * sampleRate);
        // The output starts as a copy of the input and is processed in place, so the two can be
        // compared afterwards.
        const auto input = testSignal (sampleRate, numSamples);
        auto output = input;
        processInBlocks (r, instance, output, maxBlockSize);

        bool finite = true;
        double leftOnly = 0, rightOnly = 0;
        // At 44100 Hz a window is 2205 samples, or 50 ms. Any tail shorter than a window is left
        // out of the count.
        const int window = (int) (sampleRate / 20);
        int leftWindows = 0, rightWindows = 0;

        for (int start = 0; start + window <= numSamples; start += window)
        {
            double left = 0, right = 0;

            for (int i = start; i < start + window; ++i)
            {
                const auto l = output.left[(size_t) i], rt = output.right[(size_t) i];
                finite = finite && std::isfinite (l) && std::isfinite (rt);
                left += (double) l * l;
                right += (double) rt * rt;
            }

            leftOnly += left;
            rightOnly += right;
            // A window counts as mostly left when its left energy is more than four times its
            // right (about 6 dB louder). Windows closer than that count for neither side.
            leftWindows += left > 4.0 * right ? 1 : 0;
            rightWindows += right > 4.0 * left ? 1 : 0;
        }

        std::printf ("     4 s of audio: %d windows of 50 ms mostly left, %d mostly right\n", leftWindows, rightWindows);
        check (finite, "audio out is finite");
        // Whole-vector comparison: a single changed sample in either channel is enough to pass.
        check (output.left != input.left || output.right != input.right, "audio is processed");
        check (leftWindows > 0 && rightWindows > 0, "the sound moves between left and right");
    }

    std::vector<unsigned char> stateOf (const TolvaneRtasRoutines& r, TolvaneRtasInstance* instance)
    {
        // size starts at -1, so a library that leaves it unset reads as having no state. A null
        // pointer or a non-positive size gives an empty vector, which then fails the size check.
        int32_t size = -1;
        const auto* data = static_cast<const unsigned char*> (r.getState (instance, &size));

        if (data == nullptr || size <= 0)
            return {};

        // The bytes are copied into the vector so that later states can be compared with this one.
        return { data, data + size };
    }

    void putFloat (std::vector<unsigned char>& bytes, size_t offset, float value)
    {
        // memcpy writes the float's bytes in the host's byte order and needs no alignment at the
        // offset.
        std::memcpy (bytes.data() + offset, &value, sizeof (value));
    }

    void checkStateTransfer (const TolvaneRtasRoutines& r, TolvaneRtasInstance* from, TolvaneRtasInstance* to)
    {
        auto state = stateOf (r, from);
        // Any other size stops the transfer checks, since the record offsets below assume a whole
        // bank.
        check (state.size() == (size_t) layout::bankSize, "state block is the whole bank (78,788 bytes)");

        if (state.size() != (size_t) layout::bankSize)
            return;

        // The bank version is the first four bytes of the block.
        int32_t version;
        std::memcpy (&version, state.data(), sizeof (version));
        check (version == layout::currentVersion, "state block is of bank version 5");

        // Program 0 (the one playing) gets "Mix" (parameter 16) at one half,
        // program 3 a new name: both must come back from the other instance.
        const size_t record0 = layout::bankHeaderSize;
        // Record n starts at bankHeaderSize + n × recordSize; parameter 16's float sits 16 × 4 =
        // 64 bytes into the record's values.
        const size_t record3 = layout::bankHeaderSize + 3 * (size_t) layout::recordSize;
        putFloat (state, record0 + layout::valuesOffset + 16 * 4, 0.5f);
        // The name field is cleared first, so no byte of the old name survives after the eight
        // letters written next.
        std::memset (state.data() + record3 + layout::nameOffset, 0, layout::nameSize);
        std::memcpy (state.data() + record3 + layout::nameOffset, "Restored", 8);

        r.setState (to, state.data(), (int32_t) state.size());
        // The whole block is compared, so both edits and every untouched byte must come back
        // unchanged.
        check (stateOf (r, to) == state, "the other instance returns the restored block byte for byte");

        // A block of an unknown bank version is refused and changes nothing.
        auto unknown = state;
        const int32_t future = 6;
        std::memcpy (unknown.data(), &future, sizeof (future));
        r.setState (to, unknown.data(), (int32_t) unknown.size());
        // After the refused block, the second instance must still return the block that was
        // restored just before it.
        check (stateOf (r, to) == state, "a block of bank version 6 is refused");
    }

    void checkBypass (const TolvaneRtasRoutines& r, TolvaneRtasInstance* instance, double sampleRate,
                      int maxBlockSize)
    {
        // One second of the same tone.
        const auto input = testSignal (sampleRate, (int) sampleRate);
        auto output = input;

        // Bypass is switched off again afterwards, so the instance is left as it was.
        r.setBypass (instance, 1);
        processInBlocks (r, instance, output, maxBlockSize);
        r.setBypass (instance, 0);

        // Exact sample equality with no tolerance: bypass must copy the audio untouched.
        check (output.left == input.left && output.right == input.right, "bypassed audio passes unchanged");
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s path/to/libtolvane_rtas.so\n", argv[0]);
        return 2;
    }

    // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here rather than
    // in the middle of a check; RTLD_LOCAL keeps the library's symbols out of the global
    // namespace.
    void* library = dlopen (argv[1], RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        std::fprintf (stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }

    const auto open = lookUp<TolvaneRtasOpenFunction> (library, "WinPlugInOpen");
    const auto close = lookUp<TolvaneRtasCloseFunction> (library, "WinPlugInClose");
    const auto newPlugIn = lookUp<TolvaneRtasNewPlugInFunction> (library, "NewPlugIn");
    const auto routinesFor = lookUp<TolvaneRtasRoutinesFunction> (library, "_PI_GetRoutineDescriptor");

    // Open is called only when all four exports were found; a return of zero is treated as
    // success.
    if (failures == 0 && open() == 0)
    {
        checkIdentity (*newPlugIn());

        // The routines must be those of this header's interface version; a matching structSize
        // shows that the table has the layout this host expects.
        const auto* routines = routinesFor (TOLVANE_RTAS_INTERFACE_VERSION);
        check (routines != nullptr && routines->structSize == sizeof (TolvaneRtasRoutines),
               "routines of interface version 1");
        check (routinesFor (TOLVANE_RTAS_INTERFACE_VERSION + 1) == nullptr, "no routines for an unknown version");

        if (routines != nullptr)
        {
            const auto& r = *routines;
            auto* first = r.createInstance();
            auto* second = r.createInstance();
            check (first != nullptr && second != nullptr, "two instances created");

            if (first != nullptr && second != nullptr)
            {
                constexpr double sampleRate = 44100.0;
                constexpr int maxBlockSize = 512;
                // prepare reports success as a nonzero value.
                check (r.prepare (first, sampleRate, maxBlockSize) != 0
                           && r.prepare (second, sampleRate, maxBlockSize) != 0,
                       "both prepared at 44.1 kHz");

                // Order matters: audio runs through the first instance, its state is then restored
                // into the second, and the second, now restored, is checked with bypass.
                checkAudio (r, first, sampleRate, maxBlockSize);
                checkStateTransfer (r, first, second);
                checkBypass (r, second, sampleRate, maxBlockSize);
            }

            r.deleteInstance (first);
            r.deleteInstance (second);
        }

        // close is reached only after open has succeeded.
        close();
    }
    else if (failures == 0)
    {
        check (false, "WinPlugInOpen succeeds");
    }

    // dlclose returns nonzero on failure; that failure is counted like any other check.
    check (dlclose (library) == 0, "library unloads");
    std::printf ("%s\n", failures == 0 ? "all checks passed" : "some checks failed");
    return failures == 0 ? 0 : 1;
}
