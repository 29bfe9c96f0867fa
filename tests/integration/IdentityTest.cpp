/*
 * Checks what the built plug-in tells a VST2 host about itself, using the fixture's loaded
 * instance. It covers names, IDs and versions, flags, canDo answers, pin layouts and the editor's
 * size. A separate test opens the library with dlopen to check which entry symbols it exports.
 */
#include <dlfcn.h>

#include "tests/integration/PluginFixture.h"

using IdentityTest = PluginFixture;

TEST_F (IdentityTest, PublishesTheProductIdentity)
{
    const auto& effect = plugin->effect();
    EXPECT_EQ (plugin->effectName(), "Tolvane2");
    EXPECT_EQ (plugin->productString(), "Tolvane2");
    EXPECT_EQ (plugin->vendorString(), "Harrowend");
    EXPECT_EQ (effect.uniqueID, CCONST ('Z', 'B', 'T', '1'));
    EXPECT_EQ (effect.version, 0x00010000);
    EXPECT_EQ (plugin->vendorVersion(), 0x00010000);
    // 2400 is the version number by which a VST 2.4 plug-in identifies itself.
    EXPECT_EQ (plugin->vstVersion(), 2400);
    EXPECT_EQ (plugin->category(), kPlugCategEffect);
    EXPECT_EQ (effect.numInputs, 2);
    EXPECT_EQ (effect.numOutputs, 2);
    EXPECT_EQ (effect.numPrograms, 16);
    // numParameters is the fixture's 1224.
    EXPECT_EQ (effect.numParams, numParameters);
    EXPECT_EQ (effect.initialDelay, 0);
}

TEST_F (IdentityTest, FlagsSayEditorReplacingAndChunksOnly)
{
    const auto flags = plugin->effect().flags;
    EXPECT_NE (flags & effFlagsHasEditor, 0);
    EXPECT_NE (flags & effFlagsCanReplacing, 0);
    // Programs and banks travel only as chunks, whose layout ChunkTest checks.
    EXPECT_NE (flags & effFlagsProgramChunks, 0);
    EXPECT_EQ (flags & effFlagsIsSynth, 0);
    // Silence in does not mean silence out: hosts must keep calling it.
    EXPECT_EQ (flags & effFlagsNoSoundInStop, 0);
    EXPECT_EQ (flags & effFlagsCanDoubleReplacing, 0);
}

TEST_F (IdentityTest, AnswersCapabilityQuestions)
{
    // canDo answers 1 for yes, -1 for no and 0 for don't know, and an unknown question must get 0.
    // The last value passes through a 32-bit signed integer before widening, so on a 64-bit build
    // it compares as the negative, sign-extended number.
    const struct { const char* question; VstIntPtr answer; } cases[] = {
        { "receiveVstEvents", 1 },
        { "receiveVstMidiEvent", 1 },
        { "receiveVstMidiEvents", 1 },
        { "receiveVstTimeInfo", 1 },
        { "conformsToWindowRules", 1 },
        { "sendVstEvents", -1 },
        { "sendVstMidiEvent", -1 },
        { "sendVstMidiEvents", -1 },
        { "openCloseAnyThread", -1 },
        { "offline", 0 },
        { "midiProgramNames", 0 },
        { "MPE", 0 },
        { "anything else", 0 },
        // JUCE's wrapper answers these itself, before the plug-in is asked.
        { "bypass", 1 },
        { "supportsViewDpiScaling", 1 },
        { "hasCockosExtensions", (VstIntPtr) (std::int32_t) 0xbeef0000 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (plugin->canDo (c.question), c.answer) << c.question;
}

TEST_F (IdentityTest, HasTwoStereoPinsEachWay)
{
    for (bool input : { true, false })
    {
        for (int pin = 0; pin < 2; ++pin)
        {
            VstPinProperties properties {};
            ASSERT_TRUE (plugin->pinProperties (input, pin, properties)) << input << pin;
            EXPECT_EQ (properties.arrangementType, kSpeakerArrStereo);
        }

        VstPinProperties none {};
        // Pin index 2 lies past both stereo pins and must be refused.
        EXPECT_FALSE (plugin->pinProperties (input, 2, none));
    }
}

TEST_F (IdentityTest, EditorIsTheSizeOfTheBackground)
{
    ERect* rect = nullptr;
    // effEditGetRect stores a pointer to the plug-in's rectangle through the last argument; if
    // nothing is answered, the pointer stays null.
    plugin->dispatch (effEditGetRect, 0, 0, &rect);
    ASSERT_NE (rect, nullptr);
    EXPECT_EQ (rect->right - rect->left, 513);
    EXPECT_EQ (rect->bottom - rect->top, 663);
}

// Hosts older than VST 2.4 call "main": it must be the same entry, the one
// that closes an open editor before the plug-in, not JUCE's own.
TEST (IdentityEntry, OnlyTheEntryIsExportedAndMainIsTheSameEntry)
{
    // Loads the built library directly, outside the fixture's host, so that only its exported
    // symbols are examined.
    auto* library = dlopen (TOLVANE_VST_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (library, nullptr) << dlerror();

    auto* entry = dlsym (library, "VSTPluginMain");
    EXPECT_NE (entry, nullptr);
    // Both names must resolve to the same address, not merely both exist.
    EXPECT_EQ (dlsym (library, "main"), entry);
    // Neither the framework's factory nor the project's internal entry may be visible to a host.
    EXPECT_EQ (dlsym (library, "createPluginFilter"), nullptr);
    EXPECT_EQ (dlsym (library, "tolvaneFrameworkVstMain"), nullptr);

    dlclose (library);
}
