#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "ProductEditorFixture.h"
#include "editor/base/MouseEvents.h"
#include "editor/controls/Button.h"
#include "editor/controls/ButtonControl.h"
#include "editor/controls/KnobUnit.h"
#include "editor/controls/ParamDisplay.h"
#include "editor/look/PanelLayout.h"
#include "editor/overlays/ImagePanel.h"
#include "engine/wave/WavePointTable.h"

using namespace zb;
using namespace zb::test;

// What the user sees of the toggles and of disabled texts, read from the
// pixels of the painted product editor.
namespace
{
    class AudioEditorLookTest : public ProductEditorFixture
    {
    protected:
        void SetUp() override
        {
            ProductEditorFixture::SetUp();
            deliverValues();
            drainEvents();
        }

        juce::Image paint() { return editor->createComponentSnapshot (editor->getLocalBounds()); }

        // An area of a component in the editor's coordinates.
        juce::Rectangle<int> areaOf (juce::Component& c, juce::Rectangle<int> local)
        {
            return editor->getLocalArea (&c, local);
        }

        ButtonControl* commandButton (int which)
        {
            const auto place = panel::commandButton (which);
            auto* hit = editor->getBackground()->getComponentAt (place.x + 9, place.y + 9);
            if (auto* control = dynamic_cast<ButtonControl*> (hit))
                return control;

            return hit != nullptr ? hit->findParentComponentOfClass<ButtonControl>() : nullptr;
        }

        // Press and release on the face as JUCE delivers them: the button
        // first, then the control as its listener.
        void click (ButtonControl& control)
        {
            juce::Component& face = control.getButton();
            const juce::Point<float> at (9.0f, 9.0f);
            face.mouseDown (mouseEventFor (face, at, juce::ModifierKeys::leftButtonModifier));
            const auto release = mouseEventFor (face, at, {}, at);
            face.mouseUp (release);
            control.mouseUp (release);
            drainEvents();
        }

        WavePointTable& table() { return *processor.getWaveProcessor()->wavePoints(); }
    };

    // How bright the glyph on a face is: the mean brightness (0 to 255) of the
    // brightest tenth of the area's pixels, so that the body around it,
    // which brightens under the pointer, counts for little.
    double glyphBrightness (const juce::Image& image, juce::Rectangle<int> area)
    {
        std::vector<double> levels;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                levels.push_back ((c.getRed() + c.getGreen() + c.getBlue()) / 3.0);
            }

        const auto n = juce::jmax ((size_t) 1, levels.size() / 10);
        std::partial_sort (levels.begin(), levels.begin() + (std::ptrdiff_t) n, levels.end(), std::greater<double>());
        return std::accumulate (levels.begin(), levels.begin() + (std::ptrdiff_t) n, 0.0) / (double) n;
    }

    // The brightest channel of any pixel in an area: for grey text over the
    // dark panel, the text's own level where a glyph covers a whole pixel.
    int brightestLevel (const juce::Image& image, juce::Rectangle<int> area)
    {
        int level = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                level = juce::jmax (level, (int) c.getRed(), (int) c.getGreen(), (int) c.getBlue());
            }

        return level;
    }
}

TEST_F (AudioEditorLookTest, EveryToggleIsLitExactlyWhileItsFunctionIsOn)
{
    const struct
    {
        const char* name;
        int button;
        std::function<bool (const WavePointTable&)> flag;
    } toggles[] =
    {
        { "snap", panel::snapButton, [] (const WavePointTable& t) { return t.snapToGrid; } },
        { "IN", panel::inputMeterButton, [] (const WavePointTable& t) { return t.showInputScope; } },
        { "OUT", panel::outputMeterButton, [] (const WavePointTable& t) { return t.showOutputScope; } },
        { "freeze", panel::freezeButton, [] (const WavePointTable& t) { return t.scopeFrozen; } },
    };

    // A lit face is clearly brighter, not a shade.
    constexpr double margin = 20.0;

    for (const auto& toggle : toggles)
    {
        auto* button = commandButton (toggle.button);
        ASSERT_NE (button, nullptr) << toggle.name;
        auto& control = *button;
        auto& face = control.getButton();
        const auto area = areaOf (face, face.getLocalBounds());

        // The face in its plain and its hover frame.
        auto looks = [&]
        {
            face.setState (juce::Button::buttonOver);
            const auto over = glyphBrightness (paint(), area);
            face.setState (juce::Button::buttonNormal);
            return std::make_pair (glyphBrightness (paint(), area), over);
        };

        // Both ways round, so the function's start value does not matter.
        for (int n = 0; n < 2; ++n)
        {
            const bool before = toggle.flag (table());
            const auto lookBefore = looks();

            click (control);
            const bool after = toggle.flag (table());
            ASSERT_NE (before, after) << toggle.name << ": the click did not reach the waveform editor";
            const auto lookAfter = looks();

            const auto on = after ? lookAfter : lookBefore;
            const auto off = after ? lookBefore : lookAfter;
            EXPECT_GT (on.first, off.first + margin) << toggle.name << " turned " << (after ? "on" : "off");
            EXPECT_GT (on.second, off.second + margin) << toggle.name << " turned " << (after ? "on" : "off")
                                                       << ", under the pointer";
        }
    }
}

TEST_F (AudioEditorLookTest, DisabledTextsShowTheirColourWhole)
{
    // Program 0 takes MIDI from the host for all notes: channel and note do
    // not apply. Speed Type steps: 0 Beat Synced, 3 Fixed Synced, 6 Note.
    auto& speedUnit = dynamic_cast<KnobUnit&> (control (speed));
    auto& speedName = speedUnit.getNameLabel();
    auto& speedValue = speedUnit.getValueDisplay();

    // A menu's text, clear of the arrow at its right end.
    auto menuText = [this] (int index)
    {
        auto& m = menu (index);
        return areaOf (m, m.getLocalBounds().withTrimmedRight (10));
    };

    // The unit's texts, clear of the Loop Length menu's right end, which
    // reaches under their first columns.
    auto unitText = [this] (juce::Component& c) { return areaOf (c, c.getLocalBounds().withTrimmedLeft (5)); };

    const struct
    {
        const char* what;
        int speedTypeStep;
        std::function<juce::Rectangle<int>()> area;
        bool enabled;
        int level;
    } cases[] =
    {
        { "Midi In Channel", 0, [&] { return menuText (midiInChannel); }, false, 0x50 },
        { "Midi In Note", 0, [&] { return menuText (midiInNote); }, false, 0x50 },
        { "Loop Length, Fixed", 3, [&] { return menuText (loopLength); }, false, 0x50 },
        { "Loop Length, Note", 6, [&] { return menuText (loopLength); }, false, 0x50 },
        { "Speed name, Beat", 0, [&] { return unitText (speedName); }, false, 0x50 },
        { "Speed value, Beat", 0, [&] { return unitText (speedValue); }, false, 0x50 },
        { "Speed name, Note", 6, [&] { return unitText (speedName); }, false, 0x50 },
        { "Speed value, Note", 6, [&] { return unitText (speedValue); }, false, 0x50 },

        // Enabled texts keep theirs.
        { "Midi In", 0, [&] { return menuText (midiIn); }, true, 0xE6 },
        { "Loop Length, Beat", 0, [&] { return menuText (loopLength); }, true, 0xE6 },
        { "Speed name, Fixed", 3, [&] { return unitText (speedName); }, true, 0xE6 },
        { "Speed value, Fixed", 3, [&] { return unitText (speedValue); }, true, 0xD2 },
    };

    ASSERT_FALSE (control (midiInChannel).isEnabled());
    ASSERT_FALSE (control (midiInNote).isEnabled());

    for (const auto& c : cases)
    {
        setStep (speedType, c.speedTypeStep);
        const auto image = paint();
        const auto level = brightestLevel (image, c.area());

        // Small text never covers a pixel quite whole everywhere; half the
        // colour is far outside this.
        EXPECT_LE (level, c.level) << c.what;
        EXPECT_GE (level, c.level - 8) << c.what << (c.enabled ? " (enabled)" : " (disabled)");
    }
}
