// Draws the editor's pictures.
//
//   tolvane_imagegen --write DIR        writes every NAME.png into DIR (resources/images)
//   tolvane_imagegen --check DIR        exits 1 unless DIR holds exactly what --write would write
//   tolvane_imagegen --snapshot FILE    the background with every control drawn in place
//   tolvane_imagegen --outlines FILE    the same with every control's bounds outlined
//   tolvane_imagegen --sheet FILE       the small pictures enlarged four times, for review
//   tolvane_imagegen --zoom FILE X Y W H [NAME]
//                                       a part of the snapshot (or of picture NAME), enlarged, for review
#include "ImageSet.h"

#include <juce_events/juce_events.h>

#include <iostream>

using namespace zb::imagegen;

namespace
{
    // Encodes with the shared encodePng, so the bytes --write stores are the same bytes --check
    // compares against; false when the file cannot be replaced.
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        const auto bytes = encodePng (image);
        return file.replaceWithData (bytes.getData(), bytes.getSize());
    }

    // Writes each named picture as NAME.png and creates the folder first if needed. It stops at
    // the first file that cannot be written and returns 1; pictures written before that one stay
    // in place.
    int write (const juce::File& dir)
    {
        dir.createDirectory();
        for (const auto& n : drawAllImages())
        {
            if (! writePng (n.image, dir.getChildFile (n.name + ".png")))
            {
                std::cerr << "cannot write " << dir.getChildFile (n.name + ".png").getFullPathName() << "\n";
                return 1;
            }
        }
        return 0;
    }

    // Compares stored bytes, not decoded pixels, so any change in drawing or in encoding counts as
    // a difference; a file that is missing or cannot be read counts too. Every picture is compared
    // before the result is returned, so each differing file is reported in one run.
    int check (const juce::File& dir)
    {
        int differing = 0;
        for (const auto& n : drawAllImages())
        {
            juce::MemoryBlock stored;
            const auto file = dir.getChildFile (n.name + ".png");
            if (! file.loadFileAsData (stored) || stored != encodePng (n.image))
            {
                std::cerr << file.getFullPathName() << " differs from what tools/imagegen draws\n";
                ++differing;
            }
        }

        if (differing > 0)
            std::cerr << "regenerate with: tolvane_imagegen --write resources/images\n";
        return differing == 0 ? 0 : 1;
    }

    // Lays out only the small pictures, at most 100 wide and 300 tall, in rows across a fixed
    // 1400-pixel sheet. Each is enlarged four times with its name above it, and pictures taller
    // than 80 show only their top 80 rows. Example: a 30 × 120 picture takes a 120 × 320 slot and
    // moves x on by max(120, 150) + 16 = 166, because narrow slots are widened to leave room for
    // the name.
    juce::Image sheet()
    {
        constexpr int scale = 4;
        constexpr int width = 1400;
        const auto all = drawAllImages();

        int x = 8, y = 8, rowHeight = 0;
        std::vector<std::pair<juce::Point<int>, const NamedImage*>> placed;
        for (const auto& n : all)
        {
            if (n.image.getWidth() > 100 || n.image.getHeight() > 300)
                continue;
            const auto w = n.image.getWidth() * scale, h = juce::jmin (n.image.getHeight(), 80) * scale;
            // Starts a new row when the slot would cross the right margin. The gap of 24 covers
            // the 14 pixels that the name line pushes each picture down.
            if (x + w > width - 8)
            {
                x = 8;
                y += rowHeight + 24;
                rowHeight = 0;
            }
            placed.push_back ({ { x, y }, &n });
            x += juce::jmax (w, 150) + 16;
            rowHeight = juce::jmax (rowHeight, h);
        }

        // The height is known only after layout: the last row's top, plus its height, plus a
        // bottom margin.
        juce::Image image (juce::Image::ARGB, width, y + rowHeight + 32, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xFF24221F));
        for (const auto& [at, n] : placed)
        {
            const auto h = juce::jmin (n->image.getHeight(), 80);
            // Low-quality resampling keeps each source pixel as a hard-edged block when enlarged,
            // so single pixels can be judged; the same holds in --zoom.
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.drawImage (n->image, at.x, at.y + 14, n->image.getWidth() * scale, h * scale,
                         0, 0, n->image.getWidth(), h);
            g.setColour (juce::Colours::white);
            g.setFont (12.0f);
            g.drawText (n->name, at.x, at.y, 300, 12, juce::Justification::left);
        }
        return image;
    }
}

int main (int argc, char** argv)
{
    // The JUCE GUI subsystem must be initialised before any image, font or graphics context is
    // used, including those inside drawAllImages and layoutSnapshot.
    juce::ScopedJuceInitialiser_GUI juce;

    // --zoom takes five or six arguments, so it is tested before the check that all other modes
    // take exactly one.
    if ((argc == 7 || argc == 8) && juce::String (argv[1]) == "--zoom")
    {
        // The snapshot is used unless a sixth argument names a picture; a name that matches
        // nothing leaves the snapshot as the source.
        auto source = layoutSnapshot (false);
        if (argc == 8)
            for (const auto& n : drawAllImages())
                if (n.name == argv[7])
                    source = n.image;

        const juce::Rectangle<int> area (atoi (argv[3]), atoi (argv[4]), atoi (argv[5]), atoi (argv[6]));
        // The largest whole factor that keeps both sides within 1000 pixels, and at least 1.
        // Example: a 40 × 25 area gives min(25, 40) = 25, so the output is 1000 × 625.
        const auto scale = juce::jmax (1, juce::jmin (1000 / area.getWidth(), 1000 / area.getHeight()));
        juce::Image zoomed (juce::Image::ARGB, area.getWidth() * scale, area.getHeight() * scale, true);
        {
            juce::Graphics g (zoomed);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            // Filled first, so any part of the area beyond the source keeps this colour instead of
            // staying transparent.
            g.fillAll (juce::Colour (0xFF202020));
            g.drawImage (source, 0, 0, zoomed.getWidth(), zoomed.getHeight(),
                         area.getX(), area.getY(), area.getWidth(), area.getHeight());
        }
        // Relative paths are resolved against the working directory, as in the other modes.
        return writePng (zoomed, juce::File::getCurrentWorkingDirectory().getChildFile (argv[2])) ? 0 : 1;
    }

    // Exit status 2 means a bad command line; 1 means a file could not be written or a check
    // failed.
    if (argc != 3)
    {
        std::cerr << "usage: tolvane_imagegen --write DIR | --check DIR | --snapshot FILE | --outlines FILE | --sheet FILE\n";
        return 2;
    }

    const juce::String mode (argv[1]);
    const auto target = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);

    if (mode == "--write")     return write (target);
    if (mode == "--check")     return check (target);
    if (mode == "--snapshot")  return writePng (layoutSnapshot (false), target) ? 0 : 1;
    if (mode == "--outlines")  return writePng (layoutSnapshot (true), target) ? 0 : 1;
    if (mode == "--sheet")     return writePng (sheet(), target) ? 0 : 1;

    std::cerr << "unknown mode " << mode << "\n";
    return 2;
}
