/*
 * Checks the embedded images against what their users expect. A table gives each image's name,
 * bytes, pixel size, frame count and layout. One test reads the PNG header bytes directly, then
 * decodes through JUCE's image cache to compare size and format and to check that the frames
 * divide the strip. Spot checks confirm that the knob's arc grows across frames, that neighbouring
 * wave switch frames differ, and that each switch frame keeps a clear last column. Two more tests
 * check that the cache returns one shared decoded copy and that the one-pixel two-frame button
 * images give a zero-height button.
 */
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "resources/EditorImages.h"

using namespace zb;

namespace
{
    struct ImageCase
    {
        const char* name;
        const unsigned char* data;
        // Byte count of the embedded data, taken from its generated Size constant.
        int size;
        int width, height;
        // Number of equal frames the picture is cut into along its length, which is the width when
        // frames sit side by side and the height otherwise.
        int frames;
        bool sideBySide;   // frames side by side (the wave switch) instead of stacked
        bool rgb;          // plain RGB instead of RGBA
    };

// Stringises the name for the trace and pastes Size onto it to find the byte count, which fills
// the first three fields of a case.
#define ZB_IMAGE(name) #name, images::name, images::name##Size

    // The pictures as their users take them: pixel size, frame count and layout.
    const ImageCase imageCases[] =
    {
        { ZB_IMAGE (backgroundImage),            513, 663,  1, false, false },
        { ZB_IMAGE (aboutImage),                 513, 663,  1, false, false },
        { ZB_IMAGE (logoHighlightImage),          56,  32,  1, false, false },
        { ZB_IMAGE (knobStripImage),              36, 4356, 121, false, false },
        { ZB_IMAGE (knobDisabledStripImage),      36, 4356, 121, false, false },
        { ZB_IMAGE (waveSwitchImage),            180, 164, 10, true,  false },
        { ZB_IMAGE (wideMenuImage),               84,  60,  4, false, false },
        { ZB_IMAGE (narrowMenuImage),             35,  60,  4, false, false },
        { ZB_IMAGE (waveMenuImage),               60,  30,  2, false, false },
        { ZB_IMAGE (tickImage),                   10,  10,  1, false, false },
        { ZB_IMAGE (showWaveButtonImage),         17,  48,  3, false, false },
        { ZB_IMAGE (zoomButtonImage),             18,  54,  3, false, false },
        { ZB_IMAGE (gridButtonImage),             18,  54,  3, false, false },
        { ZB_IMAGE (snapButtonImage),             18,  72,  4, false, false },
        { ZB_IMAGE (inputMeterButtonImage),       18,  72,  4, false, false },
        { ZB_IMAGE (outputMeterButtonImage),      18,  72,  4, false, false },
        { ZB_IMAGE (freezeButtonImage),           18,  72,  4, false, false },
        { ZB_IMAGE (switchButtonImage),           18,  54,  3, false, false },
        { ZB_IMAGE (narrowButtonImage),           18,  54,  3, false, false },
        { ZB_IMAGE (widenButtonImage),            18,  54,  3, false, false },
        { ZB_IMAGE (moveRightButtonImage),        18,  54,  3, false, false },
        { ZB_IMAGE (moveLeftButtonImage),         18,  54,  3, false, false },
        { ZB_IMAGE (moveEarlierButtonImage),      18,  54,  3, false, false },
        { ZB_IMAGE (moveLaterButtonImage),        18,  54,  3, false, false },
        { ZB_IMAGE (flatButtonImage),             18,  54,  3, false, false },
        { ZB_IMAGE (sineButtonImage),             18,  54,  3, false, false },
        { ZB_IMAGE (triangleButtonImage),         18,  54,  3, false, false },
        { ZB_IMAGE (randomButtonImage),           18,  54,  3, false, false },
        { ZB_IMAGE (undoButtonImage),             18,  54,  3, false, false },
        { ZB_IMAGE (redoButtonImage),             18,  54,  3, false, false },
        { ZB_IMAGE (takeSnapshotButtonImage),     18,  54,  3, false, false },
        { ZB_IMAGE (recallSnapshotButtonImage),   18,  54,  3, false, false },
        { ZB_IMAGE (pointType1Image),             17,  17,  1, false, false },
        { ZB_IMAGE (pointType2Image),             17,  17,  1, false, false },
        { ZB_IMAGE (pointType3Image),             17,  17,  1, false, false },
        { ZB_IMAGE (pointHoverImage),             17,  18,  1, false, false },
        { ZB_IMAGE (pointDragImage),              17,  18,  1, false, false },
        { ZB_IMAGE (learnRemoveButtonImage),      11,  22,  2, false, false },
        { ZB_IMAGE (okButtonImage),                1,   1,  2, false, true },
        { ZB_IMAGE (cancelButtonImage),            1,   1,  2, false, true },
        { ZB_IMAGE (yesButtonImage),              73,  40,  2, false, false },
        { ZB_IMAGE (noButtonImage),               73,  40,  2, false, false },
    };

#undef ZB_IMAGE

    // Reads four bytes as a big-endian 32-bit integer, the byte order PNG uses for the IHDR width
    // and height; for example, bytes 00 00 02 01 give 513.
    juce::uint32 bigEndian (const unsigned char* p)
    {
        return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
    }
}

TEST (EditorImages, EveryImageIsAPngOfItsSizeFormatAndFrames)
{
    // The count keeps the table and the set of images in step: adding or dropping an image changes
    // both.
    EXPECT_EQ (std::size (imageCases), 42u);

    for (const auto& c : imageCases)
    {
        SCOPED_TRACE (c.name);

        // The header as stored: PNG signature, then IHDR with the size, 8 bits
        // per channel and colour type 6 (RGBA) or 2 (RGB).
        ASSERT_GT (c.size, 33);
        // The first signature byte is not ASCII, so the text comparison starts at byte 1, where
        // the letters PNG sit.
        EXPECT_EQ (juce::String::fromUTF8 ((const char*) c.data + 1, 3), "PNG");
        // IHDR follows the 8-byte signature and the 4-byte chunk length. The width is at byte 16,
        // the height at 20, the bit depth at 24 and the colour type at 25.
        EXPECT_EQ (juce::String::fromUTF8 ((const char*) c.data + 12, 4), "IHDR");
        EXPECT_EQ ((int) bigEndian (c.data + 16), c.width);
        EXPECT_EQ ((int) bigEndian (c.data + 20), c.height);
        EXPECT_EQ (c.data[24], 8);
        EXPECT_EQ (c.data[25], c.rgb ? 2 : 6);

        const auto image = juce::ImageCache::getFromMemory (c.data, c.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
        // An RGB PNG decodes to JUCE's RGB format and an RGBA PNG to ARGB.
        EXPECT_EQ (image.getFormat(), c.rgb ? juce::Image::RGB : juce::Image::ARGB);

        // Frames divide the strip exactly, except the 1x1 pictures whose two
        // frames are meant to give no visible area.
        const auto length = c.sideBySide ? c.width : c.height;
        // The two 1 x 1 images are skipped, since 1 % 2 is not 0.
        if (! c.rgb)
        {
            // For example, the knob strip gives 4356 % 121 = 0 with 36-pixel frames, and the wave
            // switch gives 180 % 10 = 0 across its width, with 18-pixel frames.
            EXPECT_EQ (length % c.frames, 0);
        }
    }
}

TEST (EditorImages, FramesLieWhereTheirUsersLookForThem)
{
    // Spot checks of the frame layout: the knob's value arc grows (frame 120
    // has more lit pixels than frame 0), and each wave switch frame differs.
    const auto knob = juce::ImageCache::getFromMemory (images::knobStripImage, images::knobStripImageSize);
    // Counts the pixels with alpha above 200 in the 36 x 36 frame that starts at row frame * 36.
    auto opaquePixels = [&knob] (int frame)
    {
        int count = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x)
                count += knob.getPixelAt (x, frame * 36 + y).getAlpha() > 200 ? 1 : 0;
        return count;
    };
    EXPECT_GT (opaquePixels (120), opaquePixels (0));
    EXPECT_GT (opaquePixels (120), opaquePixels (60));

    const auto sw = juce::ImageCache::getFromMemory (images::waveSwitchImage, images::waveSwitchImageSize);
    for (int frame = 1; frame < 10; ++frame)
    {
        // Adjacent frames are neighbouring 18-pixel-wide columns of the full 164-pixel height.
        const auto a = sw.getClippedImage ({ (frame - 1) * 18, 0, 18, 164 });
        const auto b = sw.getClippedImage ({ frame * 18, 0, 18, 164 });
        bool differ = false;
        for (int y = 0; y < 164 && ! differ; ++y)
            for (int x = 0; x < 18 && ! differ; ++x)
                differ = a.getPixelAt (x, y) != b.getPixelAt (x, y);
        EXPECT_TRUE (differ) << "frames " << frame - 1 << " and " << frame;
    }

    // The two columns of the switch that do not react stay clear, so the
    // waveform view's edge shows through.
    for (int frame = 0; frame < 10; ++frame)
        for (int y = 0; y < 164; ++y)
            ASSERT_EQ (sw.getPixelAt (frame * 18 + 17, y).getAlpha(), 0) << frame << ", " << y;
}

TEST (EditorImages, TwoUsersOfOneImageShareOneDecodedCopy)
{
    const auto first = juce::ImageCache::getFromMemory (images::wideMenuImage, images::wideMenuImageSize);
    const auto second = juce::ImageCache::getFromMemory (images::wideMenuImage, images::wideMenuImageSize);

    EXPECT_TRUE (first.isValid());
    // Equal pixel data means the second call returned the cached image rather than decoding again.
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
    EXPECT_EQ (first, second);
}

TEST (EditorImages, AButtonFromTheOnePixelTwoFrameImageHasNoVisibleArea)
{
    // A button takes one frame of its picture: width x (height / frames).
    for (const auto* data : { images::okButtonImage, images::cancelButtonImage })
    {
        // The byte count is chosen to match whichever of the two images the pointer refers to.
        const auto image = juce::ImageCache::getFromMemory (data, data == images::okButtonImage ? images::okButtonImageSize
                                                                                                 : images::cancelButtonImageSize);
        juce::Component button;
        // Integer division makes the height 1 / 2 = 0, so a button cut from one of its two frames
        // has no height.
        button.setSize (image.getWidth(), image.getHeight() / 2);
        EXPECT_EQ (button.getWidth(), 1);
        EXPECT_EQ (button.getHeight(), 0);
        EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::white);
    }
}
