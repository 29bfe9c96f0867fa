/*
 * Draws the editor's panel background, the translucent overlay shown over the logo, and the about
 * card, each into a new ARGB image of fixed size. The background is built in layers: a vertical
 * gradient, then grain over every pixel, then the waveform unit, its captions, the right-hand
 * sections, the product sign and the logo. Later layers cover earlier ones, so where they are
 * opaque only the base panel shows grain. Positions come from the panel layout's places, and each
 * helper in the unnamed namespace draws one region onto the Graphics passed in. The about card
 * pictures mouse gestures with the markers the waveform view uses.
 */
#include "PanelImages.h"

#include "ControlImages.h"
#include "Drawing.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelLayout.h"
#include "editor/look/ProductTexts.h"

namespace zb::imagegen
{

namespace
{
    using panel::Place;

    juce::Rectangle<float> area (Place p)  { return p.bounds().toFloat(); }

    // A section: a softly raised card with its title in the top-left corner.
    void drawSection (juce::Graphics& g, Place place, const juce::String& title)
    {
        // A shadow 1 pixel lower, then the card, then a faint line along its top between the
        // 5-pixel corners; an empty title draws no text, which the mix section relies on.
        const auto r = area (place);
        g.setColour (juce::Colour (0x55000000));
        g.fillRoundedRectangle (r.translated (0.0f, 1.0f), 5.0f);
        g.setGradientFill (verticalGradient (juce::Colour (0xFF302D29), r.getY(), juce::Colour (0xFF262421), r.getBottom()));
        g.fillRoundedRectangle (r, 5.0f);
        g.setColour (juce::Colour (0x14FFFFFF));
        g.drawHorizontalLine ((int) r.getY(), r.getX() + 5.0f, r.getRight() - 5.0f);

        if (title.isNotEmpty())
            drawSpacedText (g, title, boldFont (9.0f), ink::title,
                            { r.getX() + 7.0f, r.getY() + 3.0f, 80.0f, 10.0f }, 1.2f, juce::Justification::centredLeft);
    }

    // A caption for the control row at y, in the section's left margin.
    void drawRowCaption (juce::Graphics& g, const juce::String& text, Place control)
    {
        // The box runs from x 340 to 3 pixels left of the control, at the control's y and height,
        // right-aligned: a control at x 400 gets a box 57 wide.
        drawText (g, text, bookFont (9.4f), ink::caption,
                  { 340, control.y, control.x - 343, control.h }, juce::Justification::centredRight);
    }

    void drawWaveUnit (juce::Graphics& g)
    {
        const auto wave = area (panel::waveControl);
        const auto rail = area (panel::commandRail);

        // One well spans both view and rail so they share a single recessed edge; the rail is then
        // repainted over its part.
        drawWell (g, wave.getUnion (rail), 3.0f, juce::Colour (0xFF0A0A09));

        // The rail of command buttons, a shade lighter than the view.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF1B1A18), rail.getX(), 0.0f,
                                                 juce::Colour (0xFF151413), rail.getRight(), 0.0f, false));
        g.fillRect (rail);
        g.setColour (juce::Colour (0xFF050505));
        g.fillRect (juce::Rectangle<float> (rail.getX(), rail.getY(), 1.0f, rail.getHeight()));

        // Dividers between the groups of buttons, in the gaps between them.
        using namespace panel;
        for (const auto after : { snapButton, freezeButton, switchButton, moveLaterButton, randomButton })
        {
            // Integer midpoint of the gap below each listed button: bottom 100 and next top 106
            // give y 103. Each listed button needs a following one, since after + 1 is read.
            const auto y = commandButton (after).bottom() + (commandButton (after + 1).y - commandButton (after).bottom()) / 2;
            g.setColour (juce::Colour (0xFF2E2B27));
            g.fillRect (juce::Rectangle<int> (commandButtonX + 4, y, commandButtonSize - 8, 1));
        }

        // The view's edges: the faint vertical centre line marks the middle of
        // the pan range, between the two channels.
        g.setColour (juce::Colour (0x08FFFFFF));
        g.fillRect (juce::Rectangle<float> (wave.getCentreX() - 0.5f, wave.getY(), 1.0f, wave.getHeight()));
    }

    void drawWaveCaptions (juce::Graphics& g)
    {
        const auto font = bookFont (9.4f);
        const auto left = panel::leftLabel.bounds();
        const auto right = panel::rightLabel.bounds();

        // Small arrowheads point at the side each caption names.
        juce::Path l, r;
        // Arrowheads point outward from each label's outer edge, at fixed y 3 to 8 whatever the
        // labels' own y.
        l.addTriangle ((float) left.getX(), 5.5f, (float) left.getX() + 4.0f, 3.0f, (float) left.getX() + 4.0f, 8.0f);
        r.addTriangle ((float) right.getRight(), 5.5f, (float) right.getRight() - 4.0f, 3.0f, (float) right.getRight() - 4.0f, 8.0f);
        g.setColour (ink::captionDim);
        g.fillPath (l);
        g.fillPath (r);

        drawSpacedText (g, "LEFT", font, ink::caption, left.withTrimmedLeft (7).toFloat(), 0.8f,
                        juce::Justification::centredLeft);
        drawSpacedText (g, "RIGHT", font, ink::caption, right.withTrimmedRight (7).toFloat(), 0.8f,
                        juce::Justification::centredRight);

        // The wave numbers sit in a well of their own; the caption runs up
        // along the column below them.
        drawWell (g, area (panel::waveSwitch).withWidth (15.0f), 3.0f);

        const auto w = panel::waveLabel.bounds();
        juce::Graphics::ScopedSaveState state (g);
        // Rotating by -90 degrees, then moving the origin to the label's bottom-left, makes local
        // x run up the column and local y run right. The box is therefore label height long and
        // label width high, and WAVE reads upwards. The saved state restores the transform when
        // the function returns.
        g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
                            .translated ((float) w.getX(), (float) w.getBottom()));
        drawSpacedText (g, "WAVE", font, ink::caption, { 0.0f, 0.0f, (float) w.getHeight(), (float) w.getWidth() },
                        0.8f, juce::Justification::centred);
    }

    void drawRightColumn (juce::Graphics& g)
    {
        using namespace panel;

        drawSection (g, lfoFrame, "LFO");
        drawRowCaption (g, "Wave", usedWaveMenu);
        drawRowCaption (g, "Mode", speedTypeMenu);
        drawRowCaption (g, "Loop", loopLengthMenu);

        drawSection (g, midiFrame, "MIDI");
        drawRowCaption (g, "In", midiInMenu);
        drawRowCaption (g, "Note", midiInOctaveMenu);

        // Mix: a section of one value, its title beside the value.
        drawSection (g, mixFrame, {});
        // The mix title sits on the display's row rather than in the card's corner.
        drawSpacedText (g, "MIX", boldFont (9.0f), ink::title,
                        { (float) mixFrame.x + 7.0f, (float) mixDisplay.y, 40.0f, (float) mixDisplay.h }, 1.2f,
                        juce::Justification::centredLeft);
        // Negative trims grow the well: 4 pixels to the left, 1 above and 1 below the display.
        drawWell (g, mixDisplay.bounds().toFloat().withTrimmedLeft (-4.0f).withTrimmedTop (-1.0f).withTrimmedBottom (-1.0f), 2.0f);

        drawWell (g, area (infoFrame), 4.0f);
    }

    void drawBrand (juce::Graphics& g)
    {
        const auto r = area (panel::brandArea);
        const auto cx = r.getCentreX();

        // The product's sign, as its view shows it: a wave running down between
        // the left and the right side.
        const auto top = r.getY() + 18.0f;
        // The wave starts 18 below the area's top, runs 92 down and swings 30 either side of the
        // centre.
        const auto height = 92.0f;
        const auto swing = 30.0f;

        g.setColour (juce::Colour (0x14FFFFFF));
        // Faint rails 6 beyond the swing on each side, with L and R just outside them.
        for (const float x : { cx - swing - 6.0f, cx + swing + 6.0f })
            g.fillRect (juce::Rectangle<float> (x - 0.5f, top - 4.0f, 1.0f, height + 8.0f));
        drawText (g, "L", bookFont (9.0f), ink::captionDim,
                  juce::Rectangle<float> (cx - swing - 16.0f, top - 3.0f, 8.0f, 10.0f).getSmallestIntegerContainer(),
                  juce::Justification::centred);
        drawText (g, "R", bookFont (9.0f), ink::captionDim,
                  juce::Rectangle<float> (cx + swing + 8.0f, top - 3.0f, 8.0f, 10.0f).getSmallestIntegerContainer(),
                  juce::Justification::centred);

        juce::Path wave;
        for (int i = 0; i <= 160; ++i)
        {
            const auto t = (float) i / 160.0f;
            // x = cx - swing·sin(2π·1.25·t) over 161 points: at t = 0 the wave is at the centre,
            // and after 1.25 cycles sin is 1, so it ends at cx - 30, top + 92.
            const juce::Point<float> q (cx - swing * std::sin (juce::MathConstants<float>::twoPi * 1.25f * t), top + height * t);
            if (i == 0)
                wave.startNewSubPath (q);
            else
                wave.lineTo (q);
        }
        // A wide faint stroke under the narrow one gives a glow; the narrow stroke fades from 15%
        // alpha at the top to full at the bottom.
        g.setColour (highlightColour.withAlpha (0.12f));
        g.strokePath (wave, juce::PathStrokeType (8.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setGradientFill (verticalGradient (highlightColour.withAlpha (0.15f), top, highlightColour, top + height));
        g.strokePath (wave, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        // The last point added, marked by the bright dot.
        const auto end = wave.getCurrentPosition();
        g.setColour (highlightColour.brighter (0.4f));
        g.fillEllipse (end.x - 3.5f, end.y - 3.5f, 7.0f, 7.0f);

        // The name sits 26 below the wave's end, the subtitle 30 below the name's top.
        const auto nameTop = top + height + 26.0f;
        drawSpacedText (g, displayName.toUpperCase(), boldFont (21.0f), juce::Colour (0xFFDCD1B8),
                        { r.getX(), nameTop, r.getWidth(), 24.0f }, 3.5f, juce::Justification::centred);
        drawSpacedText (g, "STEREO AUTO-PANNER", bookFont (8.4f), ink::caption,
                        { r.getX(), nameTop + 30.0f, r.getWidth(), 10.0f }, 1.6f, juce::Justification::centred);
    }
}

juce::Image background()
{
    juce::Image image (juce::Image::ARGB, panel::editorWidth, panel::editorHeight, true);
    {
        // This Graphics ends with its block, before addGrain rewrites the pixels; a second one
        // then draws the rest.
        juce::Graphics g (image);
        g.setGradientFill (verticalGradient (ink::panelTop, 0.0f, ink::panelBottom, (float) panel::editorHeight));
        g.fillAll();
    }
    // Seed 1, strength 2: each pixel shifts by at most 2 levels, the same way on every run.
    addGrain (image, image.getBounds(), 1, 2);

    juce::Graphics g (image);
    drawWaveUnit (g);
    drawWaveCaptions (g);
    drawRightColumn (g);
    drawBrand (g);
    // The logo fills the click area, matching the overlay that logoHighlight draws at the same
    // size.
    drawLogo (g, area (panel::logoClickArea), juce::Colour (0xFF9E8B5C), ink::caption);
    return image;
}

juce::Image logoHighlight()
{
    const auto size = panel::logoClickArea;
    juce::Image image (juce::Image::ARGB, size.w, size.h, true);
    juce::Graphics g (image);
    // Same size as the click area and based at 0, so drawLogo lays out emblem and name exactly as
    // on the background, in brighter colours.
    const auto r = juce::Rectangle<float> (0.0f, 0.0f, (float) size.w, (float) size.h);

    g.setColour (highlightColour.withAlpha (0.12f));
    // Reduced by half a pixel so the 1-pixel outline lies on pixel centres.
    g.fillRoundedRectangle (r.reduced (0.5f), 4.0f);
    g.setColour (highlightColour.withAlpha (0.35f));
    g.drawRoundedRectangle (r.reduced (0.5f), 4.0f, 1.0f);
    drawLogo (g, r, highlightColour.brighter (0.35f), juce::Colour (0xFFF2EBDD));
    return image;
}

//==============================================================================
namespace
{
    // A mouse seen from above, with the button the gesture uses lit.
    void drawMouse (juce::Graphics& g, juce::Rectangle<float> r, bool rightButton)
    {
        const auto body = r.withSizeKeepingCentre (14.0f, 20.0f);
        g.setColour (juce::Colour (0xFF8F8A82));
        g.drawRoundedRectangle (body, 6.5f, 1.3f);

        juce::Path lit;
        const auto half = body.withHeight (8.0f);
        // Half of the button area, left or right, rounded only at its outer top corner.
        lit.addRoundedRectangle (rightButton ? half.getCentreX() : half.getX(), half.getY(), half.getWidth() * 0.5f,
                                 half.getHeight(), 6.5f, 6.5f, ! rightButton, rightButton, false, false);
        g.setColour (highlightColour);
        g.fillPath (lit);
        g.setColour (juce::Colour (0xFF8F8A82));
        g.fillRect (juce::Rectangle<float> (body.getX() + 1.0f, half.getBottom(), body.getWidth() - 2.0f, 1.0f));
        g.fillRect (juce::Rectangle<float> (body.getCentreX() - 0.5f, body.getY(), 1.0f, 8.0f));
    }

    void drawMarker (juce::Graphics& g, juce::Point<float> c, int type)
    {
        drawPointMarker (g, c, type);
    }

    struct Gesture
    {
        bool rightButton;
        juce::String where;
        juce::String what;
        // before is the point the gesture starts from, after what it becomes, and last a further
        // step shown at the far right when set.
        int before, after, last;   // marker types pictured, 0 for none
    };
}

juce::Image about()
{
    juce::Image image (juce::Image::ARGB, panel::editorWidth, panel::editorHeight, true);
    juce::Graphics g (image);

    const auto card = juce::Rectangle<float> (36.0f, 34.0f, 441.0f, 595.0f);
    g.setColour (juce::Colour (0x80000000));
    g.fillRoundedRectangle (card.expanded (2.0f).translated (0.0f, 2.0f), 12.0f);
    g.setGradientFill (verticalGradient (juce::Colour (0xFF2A2825), card.getY(), juce::Colour (0xFF171615), card.getBottom()));
    g.fillRoundedRectangle (card, 10.0f);
    g.setColour (highlightColour.withAlpha (0.45f));
    g.drawRoundedRectangle (card.reduced (0.5f), 10.0f, 1.0f);

    const auto x = card.getX();
    const auto w = card.getWidth();

    // Product and maker.
    drawSpacedText (g, displayName.toUpperCase(), boldFont (34.0f), juce::Colour (0xFFE2D6BC),
                    { x, 66.0f, w, 40.0f }, 6.0f, juce::Justification::centred);
    drawText (g, juce::String (juce::CharPointer_UTF8 ("Stereo auto-panner  \xc2\xb7  version ")) + versionText, bookFont (12.0f), ink::caption,
              { (int) x, 112, (int) w, 16 }, juce::Justification::centred);

    const auto emblem = juce::Rectangle<float> (card.getCentreX() - 24.0f, 142.0f, 48.0f, 48.0f);
    g.setColour (highlightColour);
    g.fillPath (harrowendEmblem (emblem));
    drawSpacedText (g, "HARROWEND", boldFont (12.0f), highlightColour, { x, 198.0f, w, 16.0f }, 3.0f,
                    juce::Justification::centred);

    g.setColour (juce::Colour (0xFF3E3A35));
    g.fillRect (juce::Rectangle<float> (x + 40.0f, 236.0f, w - 80.0f, 1.0f));

    // What the mouse does in the waveform view.
    drawSpacedText (g, "DRAWING THE WAVE", boldFont (10.0f), ink::title, { x, 252.0f, w, 14.0f }, 1.6f,
                    juce::Justification::centred);

    // Each row names the button, where it clicks, what it does and the marker types pictured.
    const Gesture gestures[] =
    {
        { false, "Left-click a point", "move it (drag)", 1, 1, 0 },
        { false, "Left-click a free area", "create a soft point", 0, 1, 0 },
        { true, "Right-click a free area", "create a sharp point", 0, 3, 0 },
        { true, "Right-click a soft point", "sharpen it, a step at a time", 1, 2, 3 },
        { true, "Right-click a sharp point", "delete it", 3, 0, 0 },
    };

    auto y = 282.0f;
    for (const auto& gesture : gestures)
    {
        const auto row = juce::Rectangle<float> (x + 34.0f, y, w - 68.0f, 42.0f);
        g.setColour (juce::Colour (0x0FFFFFFF));
        g.fillRoundedRectangle (row, 6.0f);

        drawMouse (g, row.withWidth (36.0f), gesture.rightButton);
        drawText (g, gesture.where, bookFont (13.0f), valueColour,
                  row.withTrimmedLeft (40.0f).withHeight (22.0f).translated (0.0f, 2.0f).getSmallestIntegerContainer(),
                  juce::Justification::centredLeft);
        drawText (g, gesture.what, bookFont (12.0f), highlightColour,
                  row.withTrimmedLeft (40.0f).withTrimmedTop (20.0f).withTrimmedBottom (2.0f).getSmallestIntegerContainer(),
                  juce::Justification::centredLeft);

        // The point before and after, where the gesture touches one.
        const auto cy = row.getCentreY();
        // Markers are laid out right to left from 18 pixels inside the row's right edge.
        auto x1 = row.getRight() - 18.0f;
        auto step = [&g, cy] (float from, float to)
        {
            g.setColour (ink::caption);
            juce::Path a;
            a.addArrow ({ from, cy, to, cy }, 1.2f, 6.0f, 5.0f);
            g.fillPath (a);
        };

        // When last is set it takes the rightmost place with an arrow leading to it, and the rest
        // moves 44 pixels left: sharpening reads type 1, then 2, then 3.
        if (gesture.last != 0)
        {
            drawMarker (g, { x1, cy }, gesture.last);
            step (x1 - 34.0f, x1 - 10.0f);
            x1 -= 44.0f;
        }

        // A result of type 0 is drawn as a cross, a point removed.
        if (gesture.after != 0)
            drawMarker (g, { x1, cy }, gesture.after);
        else
        {
            g.setColour (juce::Colour (0xFFB0504A));
            g.drawLine (x1 - 4.0f, cy - 4.0f, x1 + 4.0f, cy + 4.0f, 1.6f);
            g.drawLine (x1 + 4.0f, cy - 4.0f, x1 - 4.0f, cy + 4.0f, 1.6f);
        }

        // The starting point sits 44 further left, with an arrow from it to the result.
        if (gesture.before != 0)
        {
            step (x1 - 34.0f, x1 - 10.0f);
            drawMarker (g, { x1 - 44.0f, cy }, gesture.before);
        }
        // Rows are 42 high and 50 apart from y 282, so after five rows y is 532 and the notes
        // below sit at 540 and 558.
        y += 50.0f;
    }

    drawText (g, "CTRL-click or double-click acts as a right-click.", bookFont (11.5f), ink::caption,
              { (int) x, (int) y + 8, (int) w, 14 }, juce::Justification::centred);
    drawText (g, "SHIFT while dragging moves a point off the grid.", bookFont (11.5f), ink::caption,
              { (int) x, (int) y + 26, (int) w, 14 }, juce::Justification::centred);

    drawText (g, "Click anywhere to close.", bookFont (11.0f), ink::captionDim,
              { (int) x, (int) card.getBottom() - 30, (int) w, 14 }, juce::Justification::centred);
    return image;
}

} // namespace zb::imagegen
