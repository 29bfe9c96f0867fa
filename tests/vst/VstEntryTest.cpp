/*
 * Checks what the entry's dispatcher passes on when a host sends effClose. The expected lists show
 * one extra call: effEditClose, placed before effClose, and only when an editor was made by an
 * effEditOpen or effEditGetRect the framework answered with nonzero and was not closed since.
 * FakeFramework records every opcode that reaches it. It forwards vendor-specific calls to the
 * processor, so the entry can find the processor behind a record. Its static state is shared by
 * all the cases, so each case resets it first.
 */
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "vst/VstEntry.h"
#include "vst/VstProcessor.h"

// The entry in front of a stand-in for JUCE's wrapper that records the calls
// reaching it: which editor calls a host's effClose brings about. Like
// JUCE's, it passes vendor-specific questions on to the processor.
namespace
{
    struct FakeFramework
    {
        // The opcodes that reached the framework, in order; vendor-specific calls are left out.
        static inline std::vector<int> calls;
        static inline AEffect effect {};
        static inline zb::VstProcessor* processor = nullptr;
        // Returned for effEditOpen and effEditGetRect; 0 plays a framework that made no editor, as
        // in the "editor refused" case.
        static inline VstIntPtr editorAnswer = 1;

        static VstIntPtr dispatcher (AEffect*, int opcode, int index, VstIntPtr value, void* ptr, float opt)
        {
            // Handled before the push, so the entry's own lookups never show up in the compared
            // lists.
            if (opcode == effVendorSpecific)
                return processor->handleVstManufacturerSpecific (index, value, ptr, opt);

            calls.push_back (opcode);
            return opcode == effEditOpen || opcode == effEditGetRect ? editorAnswer : 0;
        }

        static AEffect* entry (audioMasterCallback)
        {
            // A fresh record on each open, so nothing a previous case wrote into it carries over.
            effect = AEffect {};
            effect.magic = kEffectMagic;
            effect.dispatcher = &dispatcher;
            return &effect;
        }
    };
}

TEST (VstEntry, EffCloseClosesAnEditorThatExistsFirstAndNothingElse)
{
    zb::VstProcessor processor;
    FakeFramework::processor = &processor;

    const struct
    {
        const char* what;
        std::vector<int> host;
        VstIntPtr editorAnswer;
        std::vector<int> framework;
    } cases[] = {
        { "open editor", { effEditGetRect, effEditOpen, effClose }, 1, { effEditGetRect, effEditOpen, effEditClose, effClose } },
        { "editor made by its size only", { effEditGetRect, effClose }, 1, { effEditGetRect, effEditClose, effClose } },
        { "editor closed before", { effEditOpen, effEditClose, effClose }, 1, { effEditOpen, effEditClose, effClose } },
        { "never opened", { effClose }, 1, { effClose } },
        { "editor refused", { effEditGetRect, effEditOpen, effClose }, 0, { effEditGetRect, effEditOpen, effClose } },
    };

    for (const auto& c : cases)
    {
        FakeFramework::calls.clear();
        FakeFramework::editorAnswer = c.editorAnswer;
        AEffect* effect = zb::VstEntry::open (&FakeFramework::entry, nullptr);
        ASSERT_NE (effect, nullptr) << c.what;

        // Many hosts keep their own object in the record's spare pointer.
        int hostObject = 0;
        // The expected lists must still hold when the record's user pointer holds the host's own
        // object.
        effect->user = &hostObject;

        for (int opcode : c.host)
            effect->dispatcher (effect, opcode, 0, 0, nullptr, 0.0f);

        EXPECT_EQ (FakeFramework::calls, c.framework) << c.what;
    }
}
