/*
 * Checks on a real window that a drag on a mouse-movable control hides the cursor from the press,
 * warps the pointer back to where the press began after each move, and brings back the normal
 * cursor on release. The test skips when there is no X display. It puts the editor on the desktop
 * so that it has a peer, and brings the knob to 0.5 through the editor's timer. It then feeds
 * press, move and release to the peer as the windowing system would. A 10-pixel move up raises the
 * value by 10 × 0.005, to 0.55.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "RecordingEditor.h"
#include "editor/base/MouseMovable.h"
#include "support/TestProcessor.h"

using namespace zb;
using namespace zb::test;

// A real window on a real X server (the test command runs under xvfb-run):
// the pointer that JUCE reads and warps, and the cursor it shows.
namespace
{
    // An unset or empty DISPLAY leaves no X server to open the window on.
    bool haveDisplay()
    {
        const char* display = std::getenv ("DISPLAY");
        return display != nullptr && *display != 0;
    }

    // Only a constructor, so the drag, pinning and cursor behaviour under test are all
    // MouseMovable's own.
    class Knob : public MouseMovable
    {
    public:
        explicit Knob (ControlHost& editor)
            : MouseMovable (editor, TestProcessor::scopeZoomIndex, {}, 0.5f, false, false) {}
    };
}

TEST (PointerWindow, ThePointerIsHiddenPinnedAndRestoredAroundADrag)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no X display";

    TestProcessor processor;
    RecordingEditor editor (processor);
    Knob knob (editor);
    knob.setBounds (100, 100, 40, 40);
    editor.addAndMakeVisible (knob);
    editor.registerControl (&knob);

    // Putting the editor on the desktop creates the peer through which the events below reach the
    // knob.
    editor.setTopLeftPosition (60, 60);
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto* peer = editor.getPeer();
    ASSERT_NE (peer, nullptr);

    // The timer delivers 0.5 to the registered knob, so the drag starts from a known value.
    processor.setParameterValue (TestProcessor::scopeZoomIndex, 0.5f, false);
    editor.timerCallback();

    // Editor coordinates of the knob's centre: the knob sits at 100,100 and is 40 wide, so its
    // point 20,20 is 120,120. `start` is the same point on the screen.
    const auto local = juce::Point<float> (120.0f, 120.0f);
    const auto start = knob.localPointToGlobal (juce::Point<int> (20, 20));
    auto now = [] { return juce::Time::currentTimeMillis(); };
    const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);
    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;

    juce::Desktop::setMousePosition (start);
    // If the server ignored the warp, the later position checks would prove nothing, so the test
    // stops here.
    ASSERT_EQ (juce::Desktop::getMousePosition(), start);

    peer->handleMouseEvent (mouse, local, leftButton, 1.0f, 0.0f, now());
    EXPECT_EQ (knob.getMouseCursor(), juce::MouseCursor::NoCursor);

    // The user moves the pointer 10 pixels up; the drag puts it straight back.
    juce::Desktop::setMousePosition (start.translated (0, -10));
    peer->handleMouseEvent (mouse, local.translated (0.0f, -10.0f), leftButton, 1.0f, 0.0f, now() + 20);

    EXPECT_EQ (juce::Desktop::getMousePosition(), start);
    EXPECT_FLOAT_EQ (processor.getParameterValue (TestProcessor::scopeZoomIndex), 0.5f + 10 * 0.005f);
    EXPECT_EQ (knob.getMouseCursor(), juce::MouseCursor::NoCursor);

    // Release with no buttons held: the pointer stays where the press began and the cursor comes
    // back.
    peer->handleMouseEvent (mouse, local, juce::ModifierKeys(), 1.0f, 0.0f, now() + 40);
    EXPECT_EQ (juce::Desktop::getMousePosition(), start);
    EXPECT_EQ (knob.getMouseCursor(), juce::MouseCursor::NormalCursor);

    // Takes the window down and detaches the knob before the locals go out of scope.
    editor.removeFromDesktop();
    editor.removeChildComponent (&knob);
}
