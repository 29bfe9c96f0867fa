/*
 * Supplies the drawing pieces the image generator builds its pictures from: fonts, gradients,
 * recessed wells, raised control bodies, pixel grain, text placement, the emblem with its logo,
 * and the waveform point markers. The two bold faces are read from DejaVu font files once, on
 * first use, and kept in function-local statics. Shapes are painted in layers onto a Graphics the
 * caller owns. Grain and transposition rewrite an Image's pixels directly, so the caller decides
 * when they run relative to that drawing. drawText measures each line itself and snaps its origin
 * to whole pixels, and drawSpacedText and drawLogo build on it.
 */
#include "Drawing.h"

#include "editor/look/Font.h"

namespace zb::imagegen
{

juce::Font bookFont (float height)
{
    return juce::Font (Font::getTypeface()).withHeight (height);
}

juce::Font boldFont (float height)
{
    static const juce::Typeface::Ptr bold = []
    {
        juce::MemoryBlock data;
        juce::File ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf").loadFileAsData (data);
        jassert (data.getSize() > 0);
        return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }();

    return juce::Font (bold).withHeight (height);
}

juce::ColourGradient verticalGradient (juce::Colour top, float y0, juce::Colour bottom, float y1)
{
    return juce::ColourGradient (top, 0.0f, y0, bottom, 0.0f, y1, false);
}

void drawWell (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour fill)
{
    // Light from above: the lip below the well catches it, its top edge is in shade.
    g.setColour (ink::bevelLight);
    // Painted in order: a light rim shifted down half a pixel, a dark rim shifted up over it, then
    // the fill. The dark rim covers the light one everywhere except a strip below the well, so
    // drawing it second keeps the light off the top edge.
    g.fillRoundedRectangle (area.expanded (1.0f).translated (0.0f, 0.5f), corner + 1.0f);
    g.setColour (ink::wellEdge);
    g.fillRoundedRectangle (area.expanded (1.0f).translated (0.0f, -0.5f), corner + 1.0f);
    g.setColour (fill);
    g.fillRoundedRectangle (area, corner);

    g.setGradientFill (verticalGradient (juce::Colour (0x50000000), area.getY(),
                                         juce::Colour (0x00000000), area.getY() + 5.0f));
    g.fillRoundedRectangle (area, corner);
}

void drawBody (juce::Graphics& g, juce::Rectangle<float> area, float corner, int state)
{
    auto top = ink::bodyTop;
    auto bottom = ink::bodyBottom;

    if (state == 1)
    {
        top = top.brighter (0.25f);
        bottom = bottom.brighter (0.2f);
    }
    else if (state == 2)
    {
        // Pressed swaps the ends so the body is darker at the top, then darkens both.
        std::swap (top, bottom);
        top = top.darker (0.35f);
        bottom = bottom.darker (0.1f);
    }

    g.setColour (juce::Colour (0xFF0A0A09));
    g.fillRoundedRectangle (area, corner);

    const auto inner = area.reduced (1.0f);
    g.setGradientFill (verticalGradient (top, inner.getY(), bottom, inner.getBottom()));
    g.fillRoundedRectangle (inner, juce::jmax (0.0f, corner - 1.0f));

    // The highlight is left off when pressed. It spans the inner width minus the corner at each
    // end, keeping to the flat edge: corner 3 draws it from inner.x + 2 to inner.right - 2.
    if (state != 2)
    {
        g.setColour (juce::Colour (0x22FFFFFF));
        g.drawHorizontalLine ((int) inner.getY(), inner.getX() + corner - 1.0f, inner.getRight() - corner + 1.0f);
    }
}

void addGrain (juce::Image& image, juce::Rectangle<int> area, int seed, int strength)
{
    // A fixed seed gives the same grain on every run; the sequence is consumed row by row, so
    // another area changes the pattern.
    juce::Random random (seed);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = pixels.getPixelColour (x, y);
            // nextInt (2s + 1) gives 0..2s, so d lies in [-strength, strength]; strength 2 gives
            // -2..2.
            const auto d = random.nextInt (2 * strength + 1) - strength;
            // One offset goes to red, green and blue alike, shifting brightness without tint;
            // results clamp to 0..255 and alpha is kept.
            auto shade = [d] (juce::uint8 v) { return (juce::uint8) juce::jlimit (0, 255, (int) v + d); };
            pixels.setPixelColour (x, y, juce::Colour (shade (c.getRed()), shade (c.getGreen()),
                                                       shade (c.getBlue()), c.getAlpha()));
        }
    }
}

juce::Image transposed (const juce::Image& source)
{
    // Width and height are swapped and the result starts cleared: a 16 x 20 source gives 20 x 16,
    // with pixel (x, y) landing at (y, x).
    juce::Image result (source.getFormat(), source.getHeight(), source.getWidth(), true);
    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (result, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < source.getHeight(); ++y)
        for (int x = 0; x < source.getWidth(); ++x)
            to.setPixelColour (y, x, from.getPixelColour (x, y));

    return result;
}

void drawText (juce::Graphics& g, const juce::String& text, juce::Font font, juce::Colour colour,
               juce::Rectangle<int> area, juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    const auto width = glyphs.getBoundingBox (0, -1, false).getWidth();

    float x = (float) area.getX();
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x = (float) area.getX() + ((float) area.getWidth() - width) * 0.5f;
    else if (justification.testFlags (juce::Justification::right))
        x = (float) area.getRight() - width;

    // Baseline: centred on the font's cap height, on a whole pixel.
    const auto capHeight = font.getAscent() * 0.73f;
    // With no vertical flag the baseline sits one descent above the bottom. Centring puts the
    // middle of the estimated cap height on the centre: area y 0, height 20, ascent 10 gives 10 +
    // 3.65 = 13.65, drawn at 14.
    float baseline = (float) area.getBottom() - font.getDescent();
    if (justification.testFlags (juce::Justification::verticallyCentred))
        baseline = (float) area.getCentreY() + capHeight * 0.5f;
    else if (justification.testFlags (juce::Justification::top))
        baseline = (float) area.getY() + font.getAscent();

    g.setColour (colour);
    g.setFont (font);
    g.drawSingleLineText (text, juce::roundToInt (x), juce::roundToInt (baseline));
}

void drawSpacedText (juce::Graphics& g, const juce::String& text, juce::Font font, juce::Colour colour,
                     juce::Rectangle<float> area, float spacing, juce::Justification justification)
{
    // The kerning factor is relative to the font height, so this turns pixels into a factor: 1.2
    // at height 9 gives about 0.133.
    font.setExtraKerningFactor (spacing / font.getHeight());
    drawText (g, text, font, colour, area.getSmallestIntegerContainer(), justification);
}

juce::Path harrowendEmblem (juce::Rectangle<float> area)
{
    // Designed on a 20 x 20 grid: a ring, and in it a harrow (a bar with five
    // tines, drawn by a short pole) over the end of a furrowed field.
    juce::Path p;
    // With even-odd filling set below, the inner ellipse cuts a hole, leaving a ring 1.5 units
    // thick.
    p.addEllipse (0.0f, 0.0f, 20.0f, 20.0f);
    p.addEllipse (1.5f, 1.5f, 17.0f, 17.0f);

    p.addRectangle (9.3f, 3.6f, 1.4f, 3.0f);
    p.addRoundedRectangle (4.4f, 6.4f, 11.2f, 1.8f, 0.5f);
    for (int i = 0; i < 5; ++i)
    {
        // Tine centres at 5.3, 7.65, 10, 12.35 and 14.7, symmetric about the grid's middle.
        const auto x = 5.3f + 2.35f * (float) i;
        p.addTriangle (x - 0.85f, 8.1f, x + 0.85f, 8.1f, x, 12.4f);
    }
    p.addRoundedRectangle (3.6f, 13.9f, 12.8f, 1.3f, 0.4f);
    p.addRoundedRectangle (5.4f, 16.0f, 9.2f, 1.0f, 0.4f);
    p.setUsingNonZeroWinding (false);

    p.applyTransform (p.getTransformToScaleToFit (area, true));
    return p;
}

juce::Font condensedBoldFont (float height)
{
    static const juce::Typeface::Ptr face = []
    {
        juce::MemoryBlock data;
        juce::File ("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf").loadFileAsData (data);
        jassert (data.getSize() > 0);
        return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }();

    return juce::Font (face).withHeight (height);
}

void drawLogo (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour emblem, juce::Colour name)
{
    // The emblem over the name, both centred.
    const auto side = area.getHeight() - 12.0f;
    // The emblem is a square of side height - 12, centred, 1 below the top: an area 40 high gives
    // side 28, bottom at y + 29, and the name's 9-pixel row from y + 30.
    const auto mark = juce::Rectangle<float> (area.getCentreX() - side * 0.5f, area.getY() + 1.0f, side, side);
    g.setColour (emblem);
    g.fillPath (harrowendEmblem (mark));

    drawSpacedText (g, "HARROWEND", condensedBoldFont (8.6f), name,
                    { area.getX(), mark.getBottom() + 1.0f, area.getWidth(), 9.0f }, 0.9f,
                    juce::Justification::centred);
}

void drawPointMarker (juce::Graphics& g, juce::Point<float> c, int type)
{
    const juce::Colour light (0xFFF4EBD4);
    const juce::Colour halo (0x8C000000);

    // Type 1 is a ring over a halo, type 2 a filled dot, type 3 a larger shaded ball; other types
    // draw nothing.
    if (type == 1)
    {
        g.setColour (halo);
        g.fillEllipse (c.x - 4.6f, c.y - 4.6f, 9.2f, 9.2f);
        g.setColour (light);
        g.drawEllipse (c.x - 3.1f, c.y - 3.1f, 6.2f, 6.2f, 1.5f);
    }
    else if (type == 2)
    {
        g.setColour (halo);
        g.fillEllipse (c.x - 3.8f, c.y - 3.8f, 7.6f, 7.6f);
        g.setColour (light);
        g.fillEllipse (c.x - 2.5f, c.y - 2.5f, 5.0f, 5.0f);
    }
    else if (type == 3)
    {
        g.setColour (juce::Colour (0xB0000000));
        g.fillEllipse (c.x - 6.6f, c.y - 6.6f, 13.2f, 13.2f);

        juce::ColourGradient shade (juce::Colour (0xFFFFF8E6), c.x - 2.0f, c.y - 2.0f,
                                    juce::Colour (0xFF5E4A20), c.x + 4.5f, c.y + 4.5f, true);
        shade.addColour (0.45, juce::Colour (0xFFD9BC72));
        g.setGradientFill (shade);
        g.fillEllipse (c.x - 5.5f, c.y - 5.5f, 11.0f, 11.0f);
    }
}

} // namespace zb::imagegen
