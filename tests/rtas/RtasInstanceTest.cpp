/*
 * Tests the RTAS layer in two ways: RtasInstance::create is called directly with preset exports
 * that throw, and a fixture opens the library through WinPlugInOpen, takes the routine table for
 * TOLVANE_RTAS_INTERFACE_VERSION and drives instances through its function pointers as a host
 * would. The fixture records each instance it creates so that TearDown can delete it before
 * WinPlugInClose. The tests follow a host's order of calls: create, then prepare, setBypass and
 * process, and getState or setState.
 */
#include "TemporaryDataHome.h"

#include "rtas/RtasInstance.h"
#include "rtas/TolvaneRtasApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <cstring>
#include <limits>
#include <vector>

namespace zb
{
namespace
{
    // The layer as a host drives it, through the routines of its C interface,
    // linked into this test rather than loaded.
    class RtasInstanceTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // A fatal failure here skips the test body, but TearDown still runs; with no instances
            // recorded, it only calls WinPlugInClose.
            ASSERT_EQ (WinPlugInOpen(), 0);
            routines = _PI_GetRoutineDescriptor (TOLVANE_RTAS_INTERFACE_VERSION);
            ASSERT_NE (routines, nullptr);
        }

        void TearDown() override
        {
            // Every recorded instance is deleted through the same routine table before
            // WinPlugInClose ends the library's session.
            for (auto* instance : instances)
                routines->deleteInstance (instance);

            WinPlugInClose();
        }

        TolvaneRtasInstance* create()
        {
            // A null instance goes back to the caller unrecorded, so TearDown never hands null to
            // deleteInstance.
            auto* instance = routines->createInstance();
            if (instance != nullptr)
                instances.push_back (instance);
            return instance;
        }

        std::vector<unsigned char> stateOf (TolvaneRtasInstance* instance)
        {
            int32_t size = 0;
            // getState writes the block's byte count into size; the bytes are copied into a vector
            // at once. A null pointer gives an empty vector, and that never equals a real block.
            const auto* data = static_cast<const unsigned char*> (routines->getState (instance, &size));
            return data == nullptr ? std::vector<unsigned char>() : std::vector<unsigned char> (data, data + size);
        }

        struct Stereo
        {
            std::vector<float> left, right;
            float* channels[2];

            // Both channels hold the same sine of amplitude 0.5, stepping 0.03 radians per sample,
            // so any two Stereo of one length compare equal until one is processed. channels
            // points at the two vectors' data, in the form process takes.
            explicit Stereo (int numSamples) : left ((size_t) numSamples), right ((size_t) numSamples)
            {
                for (int i = 0; i < numSamples; ++i)
                    left[(size_t) i] = right[(size_t) i] = 0.5f * (float) std::sin (0.03 * i);

                channels[0] = left.data();
                channels[1] = right.data();
            }

            bool operator== (const Stereo& other) const { return left == other.left && right == other.right; }
        };

        const TolvaneRtasRoutines* routines = nullptr;
        std::vector<TolvaneRtasInstance*> instances;
    };

    // The export runs after the instance is built; whatever it throws, the
    // host gets the instance, and it works.
    TEST (RtasInstanceCreation, AnExportThatThrowsStillGivesAWorkingInstance)
    {
        // Covers a std::exception subclass, std::bad_alloc, and a thrown int that is no class at
        // all.
        void (*const throwingExports[])() = {
            [] { throw std::runtime_error ("disk full"); },
            [] { throw std::bad_alloc(); },
            [] { throw 42; },
        };

        // For each throwing export, the instance must still prepare, process 64 samples into
        // finite values and report a state block of the usual 78788 bytes.
        for (auto* exportPresets : throwingExports)
        {
            auto instance = RtasInstance::create (exportPresets);
            ASSERT_NE (instance, nullptr);
            ASSERT_TRUE (instance->prepare (44100.0, 64));

            float left[64], right[64];
            std::fill (std::begin (left), std::end (left), 0.5f);
            std::fill (std::begin (right), std::end (right), 0.5f);
            float* channels[] = { left, right };
            instance->process (channels, 64);

            EXPECT_TRUE (std::all_of (std::begin (left), std::end (left), [] (float v) { return std::isfinite (v); }));
            EXPECT_EQ (instance->getState().getSize(), 78788u);
        }
    }

    TEST_F (RtasInstanceTest, EveryCreationEndsWithThePresetExport)
    {
        // The scoped data home gives the test a preset folder of its own. The first creation fills
        // it with 16 files, and the second writes back the one deleted in between, so the export
        // runs on every creation and not just the first.
        const test::ScopedDataHome dataHome;
        const auto first = dataHome.presetFolder().getChildFile ("01 Left to Right.tfx");

        ASSERT_NE (create(), nullptr);
        EXPECT_EQ (dataHome.presetFolder().findChildFiles (juce::File::findFiles, false).size(), 16);

        ASSERT_TRUE (first.deleteFile());
        ASSERT_NE (create(), nullptr);
        EXPECT_TRUE (first.existsAsFile());
    }

    TEST_F (RtasInstanceTest, AudioPassesUnchangedUntilPreparedAndWhileBypassed)
    {
        auto* instance = create();
        ASSERT_NE (instance, nullptr);
        const Stereo input (4096);

        Stereo unprepared (4096);
        routines->process (instance, unprepared.channels, 4096);
        EXPECT_TRUE (unprepared == input);

        // Refused preparations leave the instance unprepared.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Each pair must be refused with 0: a zero, negative or NaN rate, or a block size of zero
        // or below.
        const std::pair<double, int32_t> refused[] = { { 0.0, 512 }, { -44100.0, 512 }, { nan, 512 },
                                                       { 44100.0, 0 }, { 44100.0, -1 } };
        for (auto [rate, size] : refused)
            EXPECT_EQ (routines->prepare (instance, rate, size), 0) << rate << " Hz, " << size;

        // After the refusals the instance still passes audio untouched, just as it did before any
        // prepare.
        routines->process (instance, unprepared.channels, 4096);
        EXPECT_TRUE (unprepared == input);

        ASSERT_NE (routines->prepare (instance, 48000.0, 1024), 0);

        Stereo bypassed (4096);
        routines->setBypass (instance, 1);
        routines->process (instance, bypassed.channels, 4096);
        EXPECT_TRUE (bypassed == input);

        Stereo processed (4096);
        routines->setBypass (instance, 0);
        // Once prepared and not bypassed, the plug-in changes the sine; the loop then requires
        // every sample to be finite.
        routines->process (instance, processed.channels, 4096);
        EXPECT_FALSE (processed == input);

        for (size_t i = 0; i < processed.left.size(); ++i)
            ASSERT_TRUE (std::isfinite (processed.left[i]) && std::isfinite (processed.right[i])) << i;
    }

    TEST_F (RtasInstanceTest, StateBlockMovesBetweenInstancesAndBadBlocksChangeNothing)
    {
        auto* from = create();
        auto* to = create();
        ASSERT_TRUE (from != nullptr && to != nullptr);

        auto state = stateOf (from);
        ASSERT_EQ (state.size(), 78788u);

        // Program 2's first value ("Loop Length") becomes step 3 of 18.
        const float loopLength = 3.0f / 18.0f;
        // The float 3/18 goes in at byte 4 + 2 * 4924 + 28 = 9880. The edited block must come back
        // byte for byte from the other instance.
        std::memcpy (state.data() + 4 + 2 * 4924 + 28, &loopLength, 4);
        routines->setState (to, state.data(), (int32_t) state.size());
        ASSERT_EQ (stateOf (to), state);

        auto newer = state;
        // Setting the first byte to 6 makes the "bank version 6" case.
        newer[0] = 6;
        const struct
        {
            const char* what;
            const void* data;
            int32_t size;
        } bad[] = {
            { "bank version 6", newer.data(), (int32_t) newer.size() },
            { "one byte short", state.data(), (int32_t) state.size() - 1 },
            { "empty", state.data(), 0 },
            { "negative size", state.data(), -1 },
            { "no data", nullptr, 78788 },
        };

        // `to` is set back to from's block first, so each bad setState that follows has to leave
        // it equal to from's.
        routines->setState (to, stateOf (from).data(), 78788);

        for (const auto& b : bad)
        {
            routines->setState (to, b.data, b.size);
            EXPECT_EQ (stateOf (to), stateOf (from)) << b.what;
        }
    }
}
} // namespace zb
