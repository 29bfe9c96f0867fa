#include <dlfcn.h>

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// One JUCE message manager for the whole run: timers and the dispatcher's
// drain need it, and tests drive timer callbacks directly instead of a loop.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    // JUCE installs its X error handlers only for what it takes to be an
    // application; without them the first window on a bare X server (Xvfb,
    // no window manager) ends the process on a harmless BadAtom.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

    // JUCE loads the X libraries when the first window opens and unloads them
    // at shutdown; what they keep allocated for the process's life would then
    // look leaked to LeakSanitizer. Loaded here once more, they stay mapped.
    for (auto* library : { "libX11.so.6", "libXext.so.6", "libXcursor.so.1",
                           "libXinerama.so.1", "libXrender.so.1", "libXrandr.so.2" })
        dlopen (library, RTLD_LAZY | RTLD_NODELETE);

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
