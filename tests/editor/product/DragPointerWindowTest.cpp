#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include "ProductEditorFixture.h"
#include "editor/controls/ButtonWithParameterControl.h"
#include "editor/controls/KnobUnit.h"
#include "editor/controls/ParamDisplay.h"

using namespace zb;
using namespace zb::test;

// The product editor in a real window on the test command's X server, the
// user's pointer moved and pressed through XTest, and the cursor read back
// twice: as JUCE resolves it for the component under the pointer, and as the
// X server shows it.
namespace
{
    class DragPointerWindow : public ProductEditorFixture
    {
    protected:
        void SetUp() override
        {
            const char* name = std::getenv ("DISPLAY");

            if (name == nullptr || *name == 0)
                GTEST_SKIP() << "no X display";

            display = XOpenDisplay (nullptr);
            ASSERT_NE (display, nullptr);

            int event = 0, error = 0, major = 0, minor = 0;

            if (! XTestQueryExtension (display, &event, &error, &major, &minor) || ! XFixesQueryExtension (display, &event, &error))
                GTEST_SKIP() << "no XTest or XFixes on this display";

            ProductEditorFixture::SetUp();

            // "Fixed Synced": the Speed controls take the mouse. Mid-range
            // values, so that a drag upwards changes them.
            setStep (speedType, 3);
            set (mix, 0.5f);
            set (speed, 0.5f);

            editor->setTopLeftPosition (40, 40);
            editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
            editor->setVisible (true);
            settle();
        }

        void TearDown() override
        {
            if (editor != nullptr && editor->isOnDesktop())
                editor->removeFromDesktop();

            ProductEditorFixture::TearDown();

            if (display != nullptr)
                XCloseDisplay (display);
        }

        // Until JUCE has read what the server sent it.
        static void settle (int milliseconds = 80)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        }

        void movePointer (juce::Point<int> screen)
        {
            XTestFakeMotionEvent (display, DefaultScreen (display), screen.x, screen.y, CurrentTime);
            XSync (display, False);
            settle();
        }

        void button (bool down)
        {
            XTestFakeButtonEvent (display, 1, down ? True : False, CurrentTime);
            XSync (display, False);
            settle();
        }

        // The cursor JUCE shows for the component under the pointer.
        static juce::MouseCursor cursorJuceShows()
        {
            auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
            return under != nullptr ? under->getLookAndFeel().getMouseCursorFor (*under) : juce::MouseCursor();
        }

        // Whether the cursor the X server shows has any pixel that is not
        // fully transparent.
        bool serverShowsAPointer()
        {
            auto* image = XFixesGetCursorImage (display);

            if (image == nullptr)
                return true;

            bool visible = false;

            for (int i = 0; i < image->width * image->height; ++i)
                visible = visible || (image->pixels[i] & 0xff000000ul) != 0;

            XFree (image);
            return visible;
        }

        Display* display = nullptr;
    };
}

TEST_F (DragPointerWindow, ThePointerIsHiddenWhileAnyDraggableControlIsDragged)
{
    auto& unit = dynamic_cast<KnobUnit&> (control (speed));

    const struct { const char* what; juce::Component* control; int index; } cases[] = {
        { "Speed knob", &unit.getKnob(), speed },
        { "Speed value", &unit.getValueDisplay(), speed },
        { "Mix display", &control (mix), mix },
        { "Zoom button", &control (scopeZoom), scopeZoom },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto start = c.control->getScreenBounds().getCentre();
        movePointer (start);
        auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
        ASSERT_TRUE (under == c.control || c.control->isParentOf (under));
        ASSERT_TRUE (serverShowsAPointer()) << "shown before the press";

        const float before = processor.getParameterValue (c.index);
        button (true);

        // Two steps upwards: each is applied and the pointer is put back.
        for (int step = 0; step < 2; ++step)
        {
            movePointer (start.translated (0, -10));
            EXPECT_EQ (juce::Desktop::getMousePosition(), start) << "put back where the press began";
            EXPECT_EQ (cursorJuceShows(), juce::MouseCursor::NoCursor);
            EXPECT_FALSE (serverShowsAPointer());
            deliverValues();
        }

        EXPECT_GT (processor.getParameterValue (c.index), before) << "the drag edited the value";

        button (false);
        EXPECT_NE (cursorJuceShows(), juce::MouseCursor::NoCursor);
        EXPECT_TRUE (serverShowsAPointer()) << "shown again after the release";
    }
}
