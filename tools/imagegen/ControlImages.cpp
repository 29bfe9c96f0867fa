/*
 * Renders the controls' pictures with JUCE graphics. Most are filmstrips: frames() stacks equal
 * frames vertically in one transparent image, then calls a painting lambda for each frame with the
 * clip and origin moved, so each lambda draws from (0, 0). The Glyph functions draw on an 18-unit
 * grid with the ink already set; drawGlyph scales and centres them inside plainButton and
 * toggleButton frames. The waveform markers are drawn upright and passed through transposed(). The
 * colours and the helpers verticalGradient, drawBody and drawText come from Drawing and Palette.
 */
#include "ControlImages.h"

#include "Drawing.h"
#include "editor/look/Palette.h"

namespace zb::imagegen
{

namespace
{
    // Kept as float so angle arithmetic stays in float throughout.
    constexpr float pi = juce::MathConstants<float>::pi;

    const juce::PathStrokeType thinStroke (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    // Used by sineGlyph; its width is in grid units, so drawGlyph's transform scales it along with
    // the glyph.
    const juce::PathStrokeType glyphStroke (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    // A single segment with rounded caps, so short strokes end in round dots.
    void strokeLine (juce::Graphics& g, float x0, float y0, float x1, float y1, float width = 1.6f)
    {
        juce::Path p;
        p.startNewSubPath (x0, y0);
        p.lineTo (x1, y1);
        g.strokePath (p, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // An arrow from (x0, y0) to its tip at (x1, y1): a shaft and a filled head.
    void arrow (juce::Graphics& g, float x0, float y0, float x1, float y1, float head = 3.6f, float shaft = 1.6f)
    {
        const juce::Line<float> line (x0, y0, x1, y1);
        // The shaft stops 0.9 × head before the tip, inside the filled head. With head 3.6 it ends
        // 3.24 from the tip, while the head starts 3.6 from the tip, so no square shaft end shows
        // past the head's sides.
        const auto back = line.getPointAlongLine (line.getLength() - head * 0.9f);
        strokeLine (g, x0, y0, back.x, back.y, shaft);

        juce::Path h;
        // A line head long that ends at the tip, drawn with zero line thickness, so only the head
        // is drawn: head × 1.7 wide and head long.
        h.addArrow (juce::Line<float> (line.getPointAlongLine (line.getLength() - head), line.getEnd()),
                    0.0f, head * 1.7f, head);
        g.fillPath (h);
    }

    juce::Image frames (int width, int frameHeight, int count, std::function<void (juce::Graphics&, int)> paintFrame)
    {
        // Cleared to transparent; frame i occupies rows i × frameHeight to (i + 1) × frameHeight.
        juce::Image image (juce::Image::ARGB, width, frameHeight * count, true);
        juce::Graphics g (image);

        for (int i = 0; i < count; ++i)
        {
            // Restores the clip and origin after each frame, so the next frame's offsets are
            // absolute, not added to the last.
            juce::Graphics::ScopedSaveState state (g);
            // Stops strokes near a frame's edge from spilling into the frames next to it.
            g.reduceClipRegion (0, i * frameHeight, width, frameHeight);
            g.setOrigin (0, i * frameHeight);
            paintFrame (g, i);
        }

        return image;
    }
}

//==============================================================================
juce::Image knobStrip (bool enabled)
{
    constexpr int size = 36;
    // 121 frames give value steps of 1/120; frame 60 sits at the middle of the sweep.
    constexpr int numFrames = 121;
    const juce::Point<float> c (18.0f, 18.0f);
    // addCentredArc measures angles clockwise from 12 o'clock, so the sweep runs from -135°
    // through the top to +135°, 270° in all.
    constexpr float startAngle = -0.75f * pi;
    constexpr float sweep = 1.5f * pi;

    const auto arcColour = enabled ? ink::amber : juce::Colour (0xFF6C6964);
    const auto arcLight = enabled ? juce::Colour (0xFFF5C46A) : juce::Colour (0xFF8A8782);
    const auto pointer = enabled ? juce::Colour (0xFFF2EBDD) : juce::Colour (0xFF8C8984);

    return frames (size, size, numFrames, [&] (juce::Graphics& g, int frame)
    {
        // Frame 0 gives value 0 and angle -135°; frame 60 gives angle 0, pointing straight up;
        // frame 120 gives value 1.
        const auto value = (float) frame / (float) (numFrames - 1);
        const auto angle = startAngle + sweep * value;

        // The track: a recessed groove round the knob.
        juce::Path track;
        // Radius 15 about (18, 18): the 4.2-wide groove reaches 17.1 from the centre, inside the
        // 36-pixel frame.
        track.addCentredArc (c.x, c.y, 15.0f, 15.0f, 0.0f, startAngle, startAngle + sweep, true);
        g.setColour (juce::Colour (0xFF070707));
        // A wide black stroke, then a narrower lighter one on the same path, leaves dark edges:
        // the groove.
        g.strokePath (track, juce::PathStrokeType (4.2f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
        g.setColour (juce::Colour (0xFF34312C));
        g.strokePath (track, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));

        // The value: an arc from the start, growing clockwise.
        if (frame > 0)
        {
            // Only from frame 1 on: frame 0 would be an arc of zero length.
            juce::Path arc;
            arc.addCentredArc (c.x, c.y, 15.0f, 15.0f, 0.0f, startAngle, angle, true);
            g.setColour (arcColour);
            g.strokePath (arc, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
            // A thin half-transparent light stroke down the middle of the value arc.
            g.setColour (arcLight.withAlpha (0.55f));
            g.strokePath (arc, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
        }

        // The cap: a shadow, a rim lit from above and a domed face.
        g.setColour (juce::Colour (0x90000000));
        // The shadow is 23 wide with its centre 1 pixel below the knob's, so it shows mostly under
        // the rim.
        g.fillEllipse (c.x - 11.5f, c.y - 10.5f, 23.0f, 23.0f);
        g.setGradientFill (verticalGradient (juce::Colour (0xFF5C5852), c.y - 11.0f, juce::Colour (0xFF151413), c.y + 11.0f));
        g.fillEllipse (c.x - 11.0f, c.y - 11.0f, 22.0f, 22.0f);
        g.setGradientFill (verticalGradient (enabled ? juce::Colour (0xFF3D3A36) : juce::Colour (0xFF33312E), c.y - 10.0f,
                                             juce::Colour (0xFF232120), c.y + 10.0f));
        g.fillEllipse (c.x - 9.8f, c.y - 9.8f, 19.6f, 19.6f);

        // The pointer line, from near the centre to the rim.
        const auto dir = juce::Point<float> (std::sin (angle), -std::cos (angle));
        // The same angle convention as the arcs, where 0 points up: frame 0 gives a direction of
        // about (-0.71, 0.71), towards the lower left end of the track.
        g.setColour (pointer);
        // It runs from radius 3.5 to 8.6, inside the face's radius of 9.8.
        strokeLine (g, c.x + dir.x * 3.5f, c.y + dir.y * 3.5f, c.x + dir.x * 8.6f, c.y + dir.y * 8.6f, 2.0f);
    });
}

//==============================================================================
juce::Image menuStrip (int width, int numFrames)
{
    constexpr int height = 15;

    return frames (width, height, numFrames, [width] (juce::Graphics& g, int frame)
    {
        // Frames alternate plain and hover; frames 2 and on are disabled. With 4 frames that gives
        // normal, hover, disabled, disabled with hover.
        const bool hover = (frame % 2) == 1;
        const bool disabled = frame >= 2;
        const auto box = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);

        // A dark field framed by a thin edge; the edge warms under the pointer.
        auto edge = disabled ? juce::Colour (0xFF2B2926) : juce::Colour (0xFF4A463F);
        if (hover)
            edge = disabled ? juce::Colour (0xFF3A3733) : juce::Colour (0xFF8A7850);

        g.setColour (edge);
        // The edge colour fills the whole box; the body then covers all but a 1-pixel rim.
        g.fillRoundedRectangle (box, 3.0f);
        g.setGradientFill (verticalGradient (disabled ? juce::Colour (0xFF121211) : juce::Colour (0xFF0E0E0D), 1.0f,
                                             disabled ? juce::Colour (0xFF161514) : (hover ? juce::Colour (0xFF22201C)
                                                                                           : juce::Colour (0xFF1B1A18)),
                                             14.0f));
        g.fillRoundedRectangle (box.reduced (1.0f), 2.0f);

        // The arrow: a small down-pointing triangle at the right end, clear of
        // the text, which ends 8 pixels before the edge.
        const auto ax = (float) width - 5.0f;
        juce::Path arrowHead;
        // A triangle 5.2 wide and 3.2 high, centred 5 pixels in from the right edge.
        arrowHead.addTriangle (ax - 2.6f, 6.0f, ax + 2.6f, 6.0f, ax, 9.2f);
        auto arrowColour = disabled ? juce::Colour (0xFF45423D) : ink::title;
        // A disabled arrow keeps its dim colour even under the pointer.
        if (hover && ! disabled)
            arrowColour = highlightColour.brighter (0.3f);
        g.setColour (arrowColour);
        g.fillPath (arrowHead);
    });
}

//==============================================================================
juce::Image waveSwitch()
{
    // Unlike the other strips, its frames sit side by side, one column per selected position, each
    // showing all ten numbers.
    constexpr int frameWidth = 18;
    constexpr int height = 164;
    constexpr int positions = 10;
    // 164 / 10 = 16.4 pixels per position, so the cell tops fall between pixels.
    constexpr float cell = (float) height / (float) positions;

    // 18 × 10 = 180 pixels wide.
    juce::Image image (juce::Image::ARGB, frameWidth * positions, height, true);
    juce::Graphics g (image);

    for (int frame = 0; frame < positions; ++frame)
    {
        juce::Graphics::ScopedSaveState state (g);
        // Clip and origin move per column, so the drawing below uses column-local x.
        g.reduceClipRegion (frame * frameWidth, 0, frameWidth, height);
        g.setOrigin (frame * frameWidth, 0);

        for (int k = 0; k < positions; ++k)
        {
            // Numbers stay inside the 16 columns that react to the mouse.
            const auto top = cell * (float) k;
            // 14 wide from x = 1, with 1.5 of margin above and below inside each 16.4-high cell,
            // so each pill is 13.4 high.
            const auto pill = juce::Rectangle<float> (1.0f, top + 1.5f, 14.0f, cell - 3.0f);
            // The text gets the smallest whole-pixel rectangle holding the pill.
            const auto area = pill.getSmallestIntegerContainer().translated (0, 0);

            if (k == frame)
            {
                g.setColour (juce::Colour (0x66000000));
                // A dark copy 0.6 lower, as a drop shadow under the selected pill.
                g.fillRoundedRectangle (pill.translated (0.0f, 0.6f), 3.0f);
                g.setGradientFill (verticalGradient (highlightColour.brighter (0.15f), pill.getY(),
                                                     highlightColour.darker (0.2f), pill.getBottom()));
                g.fillRoundedRectangle (pill, 3.0f);
                // Labels count from 1, so the positions read 1 to 10.
                drawText (g, juce::String (k + 1), bookFont (10.0f), juce::Colour (0xFF1A1712), area,
                          juce::Justification::centred);
            }
            else
            {
                drawText (g, juce::String (k + 1), bookFont (10.0f), ink::caption, area, juce::Justification::centred);
            }
        }
    }

    return image;
}

//==============================================================================
juce::Image tick()
{
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    juce::Path p;
    p.startNewSubPath (1.6f, 5.4f);
    p.lineTo (4.0f, 7.9f);
    p.lineTo (8.5f, 2.2f);
    g.setColour (highlightColour);
    // The mitered join keeps the corner at the bottom of the check sharp.
    g.strokePath (p, juce::PathStrokeType (1.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    return image;
}

//==============================================================================
namespace
{
    // Draws a glyph designed on an 18 x 18 grid, centred in a frame of any size.
    void drawGlyph (juce::Graphics& g, Glyph glyph, int width, int height, juce::Colour colour, float dy)
    {
        juce::Graphics::ScopedSaveState state (g);
        // The smaller side sets the scale, so the glyph stays square. A 30 × 18 frame gives scale
        // 1 and a 6-pixel left offset; 36 × 36 gives scale 2 and no offset.
        const auto scale = juce::jmin ((float) width, (float) height) / 18.0f;
        // The translation comes after the scale, so the centring offsets and dy are in pixels, not
        // grid units.
        g.addTransform (juce::AffineTransform::scale (scale)
                            .translated (((float) width - 18.0f * scale) * 0.5f,
                                         ((float) height - 18.0f * scale) * 0.5f + dy));
        g.setColour (colour);
        // The colour is already set, so glyphs that ignore their ink argument draw in it; the ink
        // is used for their tinted parts.
        glyph (g, { 0.0f, 0.0f, 18.0f, 18.0f }, colour);
    }
}

juce::Image plainButton (int width, int height, Glyph glyph)
{
    return frames (width, height, 3, [=] (juce::Graphics& g, int frame)
    {
        drawBody (g, { 0.0f, 0.0f, (float) width, (float) height }, 3.0f, frame);
        // Normal, hover and pressed colours; the pressed glyph also drops 0.5 pixels.
        const auto colour = frame == 0 ? ink::glyph : (frame == 1 ? juce::Colour (0xFFF4EEE2) : highlightColour);
        drawGlyph (g, glyph, width, height, colour, frame == 2 ? 0.5f : 0.0f);
    });
}

juce::Image toggleButton (Glyph glyph)
{
    constexpr int size = 18;

    return frames (size, size, 4, [=] (juce::Graphics& g, int frame)
    {
        // The waveform editor turns a toggle's state off to say that its
        // function (snap, a scope, the freeze) is on: the lit frames are the
        // last two, which the button shows while its state is off.
        const bool lit = frame >= 2;
        const bool hover = (frame % 2) == 1;
        // The body only ever gets the plain or hover state, never the pressed one.
        drawBody (g, { 0.0f, 0.0f, (float) size, (float) size }, 3.0f, hover ? 1 : 0);

        if (lit)
        {
            // Warm light from inside the body.
            g.setGradientFill (juce::ColourGradient (highlightColour.withAlpha (0.28f), 9.0f, 9.0f,
                                                     highlightColour.withAlpha (0.0f), 9.0f, 1.0f, true));
            g.fillRoundedRectangle (1.0f, 1.0f, 16.0f, 16.0f, 2.0f);
        }

        // Under the pointer an unlit glyph brightens only part of the way, so
        // that it never reads as lit.
        auto colour = lit ? highlightColour : ink::glyphDim;
        if (hover)
            colour = lit ? highlightColour.brighter (0.35f) : ink::glyphDim.interpolatedWith (ink::glyph, 0.4f);

        drawGlyph (g, glyph, size, size, colour, 0.0f);
    });
}

//==============================================================================
void magnifierGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour)
{
    // A ring centred at (7.6, 7.6) with radius 3.8; the handle starts at (10.5, 10.5), just
    // outside the ring on the diagonal.
    g.drawEllipse (3.8f, 3.8f, 7.6f, 7.6f, 1.6f);
    strokeLine (g, 10.5f, 10.5f, 13.8f, 13.8f, 2.4f);
}

void zoomGlyph (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
{
    magnifierGlyph (g, box, ink);
    // The plus is centred on the ring's centre at 7.6, with arms 1.7 long each way.
    strokeLine (g, 5.9f, 7.6f, 9.3f, 7.6f, 1.2f);
    strokeLine (g, 7.6f, 5.9f, 7.6f, 9.3f, 1.2f);
}

void gridGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour)
{
    // Four lines each way, 3 units apart, every one 10 long, from 4 to 14.
    for (const float v : { 4.5f, 7.5f, 10.5f, 13.5f })
    {
        g.fillRect (juce::Rectangle<float> (v - 0.5f, 4.0f, 1.0f, 10.0f));
        g.fillRect (juce::Rectangle<float> (4.0f, v - 0.5f, 10.0f, 1.0f));
    }
}

void snapGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour ink)
{
    // The grid, faint, and a point held on one of its crossings.
    g.setColour (ink.withMultipliedAlpha (0.45f));
    // The grid is spaced 5 apart here, so the ring centred at (9.5, 9.5) sits on the middle
    // crossing.
    for (const float v : { 4.5f, 9.5f, 14.5f })
    {
        g.fillRect (juce::Rectangle<float> (v - 0.5f, 4.0f, 1.0f, 11.0f));
        g.fillRect (juce::Rectangle<float> (4.0f, v - 0.5f, 11.0f, 1.0f));
    }
    g.setColour (ink);
    g.drawEllipse (6.5f, 6.5f, 6.0f, 6.0f, 1.3f);
    g.fillEllipse (8.0f, 8.0f, 3.0f, 3.0f);
}

namespace
{
    void meterGlyph (juce::Graphics& g, const juce::String& text, juce::Colour ink)
    {
        // The label fills the band from y = 3 to 11, above the bars at y = 12 to 14.
        drawText (g, text, boldFont (7.4f), ink, { 0, 3, 18, 8 }, juce::Justification::centred);

        // Two levels growing from the middle, as the view shows them.
        g.setColour (ink);
        // The bars meet on either side of the middle line at x = 9, 1 unit apart.
        g.fillRect (juce::Rectangle<float> (3.5f, 12.0f, 5.0f, 2.0f));
        g.fillRect (juce::Rectangle<float> (9.5f, 12.0f, 3.5f, 2.0f));
    }
}

void inputMeterGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour ink)
{
    meterGlyph (g, "IN", ink);
}

void outputMeterGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour ink)
{
    meterGlyph (g, "OUT", ink);
}

void freezeGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour)
{
    const juce::Point<float> c (9.0f, 9.0f);

    // Six spokes 60° apart, the first pointing up, each 5.4 long.
    for (int i = 0; i < 6; ++i)
    {
        const auto a = (float) i * pi / 3.0f;
        const juce::Point<float> d (std::sin (a), -std::cos (a));
        const auto end = c + d * 5.4f;
        strokeLine (g, c.x, c.y, end.x, end.y, 1.2f);

        // A small V on each spoke.
        const auto mid = c + d * 3.4f;
        for (const float side : { -1.0f, 1.0f })
        {
            // Each V has two arms at ±45° to its spoke, 1.9 long, from 3.4 along the spoke, so
            // they open outward.
            const auto b = a + side * pi / 4.0f;
            const juce::Point<float> e (std::sin (b), -std::cos (b));
            const auto tip = mid + e * 1.9f;
            strokeLine (g, mid.x, mid.y, tip.x, tip.y, 1.0f);
        }
    }
}

void switchGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour)
{
    // Two opposite arrows, 5 units apart: the top one points right, the bottom one left.
    arrow (g, 3.5f, 6.5f, 14.5f, 6.5f, 3.2f, 1.4f);
    arrow (g, 14.5f, 11.5f, 3.5f, 11.5f, 3.2f, 1.4f);
}

namespace
{
    // A chevron with its point at x, opening away from the direction it points.
    void chevron (juce::Graphics& g, float x, float pointing)
    {
        juce::Path p;
        // With pointing = 1 the arms reach 3.2 back to the left, so the point faces right; -1
        // mirrors it.
        p.startNewSubPath (x - pointing * 3.2f, 5.2f);
        p.lineTo (x, 9.0f);
        p.lineTo (x - pointing * 3.2f, 12.8f);
        g.strokePath (p, juce::PathStrokeType (1.7f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    }
}

void narrowGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour ink)
{
    // Both sides pointing in at the middle.
    chevron (g, 7.2f, 1.0f);
    // The tips at 7.2 and 10.8 face each other across the faint middle bar from 8.5 to 9.5.
    chevron (g, 10.8f, -1.0f);
    g.setColour (ink.withMultipliedAlpha (0.5f));
    g.fillRect (juce::Rectangle<float> (8.5f, 4.0f, 1.0f, 10.0f));
}

void widenGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour ink)
{
    // Both sides pointing out from the middle.
    chevron (g, 2.8f, -1.0f);
    // The tips lie 2.8 from each edge, facing outward.
    chevron (g, 15.2f, 1.0f);
    g.setColour (ink.withMultipliedAlpha (0.5f));
    g.fillRect (juce::Rectangle<float> (8.5f, 4.0f, 1.0f, 10.0f));
}

// Each arrow spans 3.5 to 14.5 through the grid's middle, 9; the earlier arrow points up and the
// later arrow points down.
void moveRightGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour)  { arrow (g, 3.5f, 9.0f, 14.5f, 9.0f); }
void moveLeftGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour)   { arrow (g, 14.5f, 9.0f, 3.5f, 9.0f); }
void moveEarlierGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour) { arrow (g, 9.0f, 14.5f, 9.0f, 3.5f); }
void moveLaterGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour)  { arrow (g, 9.0f, 3.5f, 9.0f, 14.5f); }

// The shapes as a wave is usually pictured, time running across: easier to
// read at this size than upright.
void flatGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour)
{
    // A level line at mid-height.
    strokeLine (g, 3.5f, 9.0f, 14.5f, 9.0f, 1.7f);
}

void sineGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour)
{
    juce::Path p;
    // 45 points over one period, x from 3 to 15. The minus sign makes the first half rise, since y
    // grows downward.
    for (int i = 0; i <= 44; ++i)
    {
        const auto t = (float) i / 44.0f;
        const juce::Point<float> q (3.0f + 12.0f * t, 9.0f - 4.4f * std::sin (2.0f * pi * t));
        if (i == 0)
            p.startNewSubPath (q);
        else
            p.lineTo (q);
    }
    g.strokePath (p, glyphStroke);
}

void triangleGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour)
{
    juce::Path p;
    // The path starts at mid-height, peaks at x = 6 and bottoms at x = 12. Both slopes are the
    // same: 4.4 over 3 and 8.8 over 6.
    p.startNewSubPath (3.0f, 9.0f);
    p.lineTo (6.0f, 4.6f);
    p.lineTo (12.0f, 13.4f);
    p.lineTo (15.0f, 9.0f);
    g.strokePath (p, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
}

void randomGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour)
{
    // A line jumping between unforeseen levels.
    const juce::Point<float> points[] = { { 3.0f, 10.0f }, { 5.0f, 5.0f }, { 7.2f, 12.6f }, { 9.2f, 7.0f },
                                          { 11.2f, 13.2f }, { 13.2f, 5.6f }, { 15.0f, 9.4f } };
    juce::Path p;
    p.startNewSubPath (points[0]);
    for (const auto& q : points)
        p.lineTo (q);
    g.strokePath (p, juce::PathStrokeType (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
}

namespace
{
    void turnArrow (juce::Graphics& g, bool clockwise)
    {
        // An arc over the top, its head pointing down at the end it turns to.
        const float s = clockwise ? 1.0f : -1.0f;
        juce::Path arc;
        // Radius 4.8 about (9, 10.5). For clockwise the arc runs from -0.55π, just below the left,
        // over the top to 0.36π on the right; counter-clockwise mirrors this.
        arc.addCentredArc (9.0f, 10.5f, 4.8f, 4.8f, 0.0f, -s * 0.55f * pi, s * 0.36f * pi, true);
        g.strokePath (arc, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));

        // The head sits at the arc's horizontal extent on the side it turns to, 9 ± 4.8, and
        // points down from y = 9.4 to 14.2.
        const auto tipX = 9.0f + s * 4.8f;
        juce::Path head;
        head.addTriangle (tipX - 3.2f, 9.4f, tipX + 3.2f, 9.4f, tipX, 14.2f);
        g.fillPath (head);
    }
}

void undoGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour) { turnArrow (g, false); }
void redoGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour) { turnArrow (g, true); }

void copyGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour)
{
    // Two sheets: the copy in front, the original showing round two of its sides.
    juce::Path back;
    // Only the back sheet's left and top sides are drawn, as an open path. It stops short of the
    // front sheet (7.2 to 14.2 across, 6.7 to 15.3 down), leaving a gap round it.
    back.startNewSubPath (6.0f, 11.6f);
    back.lineTo (3.8f, 11.6f);
    back.lineTo (3.8f, 3.3f);
    back.lineTo (10.8f, 3.3f);
    back.lineTo (10.8f, 5.4f);
    g.strokePath (back, juce::PathStrokeType (1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.drawRoundedRectangle (7.2f, 6.7f, 7.0f, 8.6f, 1.2f, 1.3f);
}

void pasteGlyph (juce::Graphics& g, juce::Rectangle<float>, juce::Colour ink)
{
    // A clipboard with its clip and a sheet on it.
    g.drawRoundedRectangle (4.2f, 4.4f, 9.6f, 10.6f, 1.4f, 1.3f);
    // The clip is filled in the ink colour over the board's top edge.
    g.fillRoundedRectangle (6.6f, 3.0f, 4.8f, 2.6f, 0.8f);
    // The lines of text on the sheet are drawn at 80% of the ink's alpha.
    g.setColour (ink.withMultipliedAlpha (0.8f));
    g.fillRect (juce::Rectangle<float> (6.4f, 8.0f, 5.2f, 1.0f));
    g.fillRect (juce::Rectangle<float> (6.4f, 10.2f, 5.2f, 1.0f));
    g.fillRect (juce::Rectangle<float> (6.4f, 12.4f, 3.4f, 1.0f));
}

//==============================================================================
juce::Image pointMarker (int type)
{
    // 17 pixels wide and high, so the point at 8.5 falls in the middle of pixel 8.
    juce::Image upright (juce::Image::ARGB, 17, 17, true);
    juce::Graphics g (upright);
    drawPointMarker (g, { 8.5f, 8.5f }, type);
    // A square picture stays 17 × 17 after the axes are swapped.
    return transposed (upright);
}

juce::Image pointBrackets (bool dragging)
{
    // Upright the picture is 18 wide and 17 high, centred on (8.5, 8.5) like
    // the markers: a bracket left and right of the point.
    juce::Image upright (juce::Image::ARGB, 18, 17, true);
    juce::Graphics g (upright);

    // While dragging, the brackets are brighter and thicker: 1.6 instead of 1.2.
    const auto colour = dragging ? highlightColour.brighter (0.2f) : juce::Colour (0xFFE8E2D6);
    const float w = dragging ? 1.6f : 1.2f;

    for (const float side : { -1.0f, 1.0f })
    {
        // The brackets stand at x = 1.3 and 15.7; their top and bottom arms run 2.4 inward, at y =
        // 1.6 and 15.4.
        const auto x = 8.5f + side * 7.2f;
        const auto inner = x - side * 2.4f;
        juce::Path p;
        p.startNewSubPath (inner, 1.6f);
        p.lineTo (x, 1.6f);
        p.lineTo (x, 15.4f);
        p.lineTo (inner, 15.4f);

        g.setColour (juce::Colour (0x99000000));
        // A dark stroke 1.6 wider goes under the coloured one, so the brackets read against both
        // light and dark ground.
        g.strokePath (p, juce::PathStrokeType (w + 1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::square));
        g.setColour (colour);
        // The upright picture is 18 × 17, so the stored one is 17 × 18.
        g.strokePath (p, juce::PathStrokeType (w, juce::PathStrokeType::mitered, juce::PathStrokeType::square));
    }

    return transposed (upright);
}

//==============================================================================
juce::Image learnRemoveButton()
{
    return frames (11, 11, 2, [] (juce::Graphics& g, int frame)
    {
        // Frame 0 is a translucent dark disc with a pale cross; frame 1 is opaque black with a
        // white cross.
        g.setColour (frame == 0 ? juce::Colour (0xD9271606) : juce::Colour (0xFF000000));
        g.fillEllipse (0.5f, 0.5f, 10.0f, 10.0f);
        g.setColour (frame == 0 ? juce::Colour (0xFFF6E6D2) : juce::Colours::white);
        strokeLine (g, 3.6f, 3.6f, 7.4f, 7.4f, 1.4f);
        strokeLine (g, 7.4f, 3.6f, 3.6f, 7.4f, 1.4f);
    });
}

juce::Image onePixel()
{
    // Opaque RGB, not ARGB: a single solid white pixel.
    juce::Image image (juce::Image::RGB, 1, 1, false);
    image.setPixelAt (0, 0, juce::Colours::white);
    return image;
}

juce::Image dialogButton (const juce::String& text)
{
    constexpr int width = 73;
    constexpr int height = 20;

    return frames (width, height, 2, [text] (juce::Graphics& g, int frame)
    {
        const auto box = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
        // Frame 0 has a light face with dark text; frame 1 has a dark face with highlight-coloured
        // text.
        const bool light = frame == 0;

        g.setColour (juce::Colour (0xFF1A1917));
        g.fillRoundedRectangle (box, 5.0f);
        g.setGradientFill (light ? verticalGradient (juce::Colour (0xFFEDE9E1), 1.0f, juce::Colour (0xFFC4BFB5), 19.0f)
                                 : verticalGradient (juce::Colour (0xFF34312D), 1.0f, juce::Colour (0xFF1F1D1B), 19.0f));
        // The 1-pixel dark rim left round the face is the button's border.
        g.fillRoundedRectangle (box.reduced (1.0f), 4.0f);

        drawText (g, text, bookFont (13.0f), light ? juce::Colour (0xFF1C1B19) : highlightColour,
                  { 0, 0, width, height }, juce::Justification::centred);
    });
}

} // namespace zb::imagegen
