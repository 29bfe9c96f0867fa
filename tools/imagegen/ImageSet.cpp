/*
 * Gathers every picture the editor embeds under its resource name, encodes pictures as PNG, and
 * composes a layout snapshot from the same set. The snapshot redraws the whole set and copies the
 * background. It then paints one chosen frame of each strip at its panel place and adds sample
 * texts in the editor's fonts and colours, showing what a running editor would look like. Strips
 * stack their frames vertically, and drawFrame cuts one out by dividing the height by the frame
 * count. Pictures are looked up by name through a linear search.
 */
#include "ImageSet.h"

#include "ControlImages.h"
#include "Drawing.h"
#include "PanelImages.h"
#include "editor/look/Font.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelLayout.h"

namespace zb::imagegen
{

std::vector<NamedImage> drawAllImages()
{
    // Every call draws each picture again, in this order; entries sharing a drawing function still
    // get separate calls.
    return {
        { "backgroundImage", background() },
        { "aboutImage", about() },
        { "logoHighlightImage", logoHighlight() },
        { "knobStripImage", knobStrip (true) },
        { "knobDisabledStripImage", knobStrip (false) },
        { "waveSwitchImage", waveSwitch() },
        { "wideMenuImage", menuStrip (84, 4) },
        { "narrowMenuImage", menuStrip (35, 4) },
        { "waveMenuImage", menuStrip (60, 2) },
        { "tickImage", tick() },
        { "showWaveButtonImage", plainButton (17, 16, magnifierGlyph) },
        { "zoomButtonImage", plainButton (18, 18, zoomGlyph) },
        { "gridButtonImage", plainButton (18, 18, gridGlyph) },
        { "snapButtonImage", toggleButton (snapGlyph) },
        { "inputMeterButtonImage", toggleButton (inputMeterGlyph) },
        { "outputMeterButtonImage", toggleButton (outputMeterGlyph) },
        { "freezeButtonImage", toggleButton (freezeGlyph) },
        { "switchButtonImage", plainButton (18, 18, switchGlyph) },
        { "narrowButtonImage", plainButton (18, 18, narrowGlyph) },
        { "widenButtonImage", plainButton (18, 18, widenGlyph) },
        { "moveRightButtonImage", plainButton (18, 18, moveRightGlyph) },
        { "moveLeftButtonImage", plainButton (18, 18, moveLeftGlyph) },
        { "moveEarlierButtonImage", plainButton (18, 18, moveEarlierGlyph) },
        { "moveLaterButtonImage", plainButton (18, 18, moveLaterGlyph) },
        { "flatButtonImage", plainButton (18, 18, flatGlyph) },
        { "sineButtonImage", plainButton (18, 18, sineGlyph) },
        { "triangleButtonImage", plainButton (18, 18, triangleGlyph) },
        { "randomButtonImage", plainButton (18, 18, randomGlyph) },
        { "undoButtonImage", plainButton (18, 18, undoGlyph) },
        { "redoButtonImage", plainButton (18, 18, redoGlyph) },
        { "takeSnapshotButtonImage", plainButton (18, 18, copyGlyph) },
        { "recallSnapshotButtonImage", plainButton (18, 18, pasteGlyph) },
        { "pointType1Image", pointMarker (1) },
        { "pointType2Image", pointMarker (2) },
        { "pointType3Image", pointMarker (3) },
        { "pointHoverImage", pointBrackets (false) },
        { "pointDragImage", pointBrackets (true) },
        { "learnRemoveButtonImage", learnRemoveButton() },
        { "okButtonImage", onePixel() },
        { "cancelButtonImage", onePixel() },
        { "yesButtonImage", dialogButton ("Yes") },
        { "noButtonImage", dialogButton ("No") },
    };
}

juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

//==============================================================================
namespace
{
    // Returns the first entry with that name, or a null image when none matches.
    juce::Image find (const std::vector<NamedImage>& all, const juce::String& name)
    {
        for (const auto& n : all)
            if (n.name == name)
                return n.image;
        return {};
    }

    void drawFrame (juce::Graphics& g, const juce::Image& strip, panel::Place at, int frame, int numFrames)
    {
        // Frames are strip height / numFrames tall: a strip 72 high with 4 frames has 18-pixel
        // frames, frame 2 starting at source y 36. It is copied at its own size, unscaled; the
        // place's width and height are not used.
        const auto h = strip.getHeight() / numFrames;
        g.drawImage (strip, at.x, at.y, strip.getWidth(), h, 0, frame * h, strip.getWidth(), h, false);
    }

    void drawMenu (juce::Graphics& g, const juce::Image& strip, panel::Place at, int numFrames, const juce::String& text)
    {
        // Frame 0 shows the closed box. The text box is then at.x + 6, at.y + 2, at.w - 14 wide
        // and at.h - 4 high, so a place 84 wide leaves 70 pixels, fitted on one line without
        // horizontal squeezing.
        drawFrame (g, strip, at, 0, numFrames);
        // As the combo box's label draws it: bounds (1, 1, w - 4, h - 2), border 1/5.
        g.setColour (labelColour);
        g.setFont (Font::make (Font::labelSize));
        g.drawFittedText (text, at.x + 1 + 5, at.y + 1 + 1, at.w - 4 - 10, at.h - 2 - 2,
                          juce::Justification::centredLeft, 1, 1.0f);
    }
}

juce::Image layoutSnapshot (bool outlines)
{
    using namespace panel;
    // The background is copied so drawing on it leaves the entry in the list unchanged.
    const auto all = drawAllImages();
    auto image = find (all, "backgroundImage").createCopy();
    juce::Graphics g (image);

    drawMenu (g, find (all, "wideMenuImage"), midiInMenu, 4, "In From Host");
    drawMenu (g, find (all, "narrowMenuImage"), midiInChannelMenu, 4, "All");
    drawMenu (g, find (all, "wideMenuImage"), midiInOctaveMenu, 4, "Octave -2");
    drawMenu (g, find (all, "narrowMenuImage"), midiInNoteMenu, 4, "C#");
    drawMenu (g, find (all, "wideMenuImage"), speedTypeMenu, 4, "Fixed Retrig.");
    drawMenu (g, find (all, "wideMenuImage"), loopLengthMenu, 4, "1,5 Bars (6/4)");
    drawMenu (g, find (all, "waveMenuImage"), usedWaveMenu, 2, "Wave 10");
    drawFrame (g, find (all, "showWaveButtonImage"), showWaveButton, 0, 3);

    const auto unit = speedKnobUnit;
    // Frame 72 of the 121 in the knob strip, placed at the unit's x plus the knob's offset in it.
    drawFrame (g, find (all, "knobStripImage"), { unit.x + knobInUnit.x, unit.y, 36, 36 }, 72, 121);
    g.setFont (Font::make (Font::labelSize));
    g.setColour (labelColour);
    g.drawText ("Speed", unit.x, unit.y + knobNameInUnit.y, unit.w, knobNameInUnit.h, juce::Justification (20));
    g.setFont (Font::make (Font::valueSize));
    g.setColour (valueColour);
    g.drawText ("1.50Hz", unit.x, unit.y + knobValueInUnit.y, unit.w, knobValueInUnit.h, juce::Justification (20));

    g.setFont (Font::make (Font::labelSize));
    g.drawText ("100%", mixDisplay.x, mixDisplay.y, mixDisplay.w, mixDisplay.h, juce::Justification (17));

    const auto sw = find (all, "waveSwitchImage");
    // The third 18-wide column of the wave switch picture, at its full 164 height.
    g.drawImage (sw, panel::waveSwitch.x, panel::waveSwitch.y, 18, 164, 2 * 18, 0, 18, 164, false);

    drawFrame (g, find (all, "zoomButtonImage"), zoomButton, 0, 3);
    const char* buttonImages[numCommandButtons] =
    {
        "gridButtonImage", "snapButtonImage", "inputMeterButtonImage", "outputMeterButtonImage", "freezeButtonImage",
        "switchButtonImage", "narrowButtonImage", "widenButtonImage", "moveRightButtonImage", "moveLeftButtonImage",
        "moveEarlierButtonImage", "moveLaterButtonImage", "flatButtonImage", "sineButtonImage", "triangleButtonImage",
        "randomButtonImage", "undoButtonImage", "redoButtonImage", "takeSnapshotButtonImage", "recallSnapshotButtonImage"
    };
    for (int i = 0; i < numCommandButtons; ++i)
    {
        // The toggles as a fresh editor shows them: both scopes on (lit),
        // snap and freeze off.
        const auto strip = find (all, buttonImages[i]);
        // A strip's frame count follows from its height at 18 pixels a frame; only four-frame
        // strips that are one of the two meter buttons use frame 2, the rest frame 0.
        const auto frames = strip.getHeight() / 18;
        const bool lit = i == inputMeterButton || i == outputMeterButton;
        drawFrame (g, strip, commandButton (i), frames == 4 && lit ? 2 : 0, frames);
    }

    // Info box, web label and link, as the editor writes them.
    g.setColour (valueColour);
    g.setFont (Font::make (Font::textSize));
    g.drawMultiLineText ("Tolvane 2.0.1\n\nClick the Harrowend logo for additional information.",
                         infoBox.x, infoBox.y + 13, infoBox.w);
    g.setColour (juce::Colour (0xFF878787));
    g.setFont (Font::make (Font::labelSize));
    g.drawText ("Web:", webLabel.x, webLabel.y, webLabel.w, webLabel.h, juce::Justification (17));
    const auto link = Font::make (Font::labelSize, juce::Font::underlined);
    g.setFont (link);
    // Measured with 6 pixels added, and kept for the outline step below.
    const auto linkWidth = link.getStringWidth ("Check for updates") + 6;
    g.drawText ("Check for updates", updateLink.x, updateLink.y, linkWidth, updateLink.h, juce::Justification::centred);

    // A few points on the view, as the waveform editor draws them (axes swapped).
    {
        juce::Graphics::ScopedSaveState state (g);
        // The matrix swaps x and y, then moves the origin to the view's corner, so the listed
        // coordinates are in the view's own swapped axes.
        g.addTransform (juce::AffineTransform (0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f)
                            .translated ((float) waveControl.x, (float) waveControl.y));
        // Each row is x, y and marker type; the type picks the picture by name, such as
        // pointType3Image.
        const int markers[][3] = { { 72, 60, 1 }, { 200, 200, 3 }, { 330, 90, 2 }, { 450, 240, 1 } };
        for (const auto& m : markers)
            g.drawImageAt (find (all, "pointType" + juce::String (m[2]) + "Image"), m[0] - 8, m[1] - 8);
        // Each picture's top-left sits 8 pixels before its point in both axes; hover and drag
        // brackets go on the second and fourth points.
        g.drawImageAt (find (all, "pointHoverImage"), 200 - 8, 200 - 8);
        g.drawImageAt (find (all, "pointDragImage"), 450 - 8, 240 - 8);
    }

    if (outlines)
    {
        for (const auto& entry : controls)
        {
            g.setColour (juce::Colour (0xC000E0FF));
            auto r = entry.place.bounds();
            // The last entry of controls, matched by address, is outlined at the measured link
            // width instead of its stored width.
            if (&entry.place == &controls[std::size (controls) - 1].place)
                r.setWidth (linkWidth);
            g.drawRect (r, 1);
        }
    }

    return image;
}

} // namespace zb::imagegen
