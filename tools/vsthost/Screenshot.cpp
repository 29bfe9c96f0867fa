/*
 * Checks a screenshot against a flat colour and encodes it as an RGB PNG in memory with libpng's
 * simplified API, then hands the bytes to OutputFile.
 */
#include "tools/vsthost/Screenshot.h"

#include <algorithm>
#include <cstring>

#include <png.h>

#include "tools/outputfile/OutputFile.h"

namespace zb
{

// An empty screenshot has no differing pixel, so the answer is false.
bool Screenshot::differsFrom (std::uint32_t colour) const
{
    return std::any_of (pixels.begin(), pixels.end(), [colour] (std::uint32_t p) { return p != colour; });
}

bool Screenshot::writePng (const std::string& path, std::string& error) const
{
    // A pixel count that does not match width times height is refused as well as a zero size.
    if (width <= 0 || height <= 0 || pixels.size() != (std::size_t) width * (std::size_t) height)
    {
        error = "cannot write " + path + ": the screenshot is empty";
        return false;
    }

    std::vector<std::uint8_t> rgb;
    rgb.reserve (pixels.size() * 3);

    for (auto p : pixels)
    {
        // Keeps red, green and blue from 0xAARRGGBB and drops the alpha byte.
        rgb.push_back ((std::uint8_t) (p >> 16));
        rgb.push_back ((std::uint8_t) (p >> 8));
        rgb.push_back ((std::uint8_t) p);
    }

    png_image image;
    std::memset (&image, 0, sizeof (image));
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32) width;
    image.height = (png_uint_32) height;
    image.format = PNG_FORMAT_RGB;

    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> encoded;

    // The first call only measures.
    if (png_image_write_to_memory (&image, nullptr, &size, 0, rgb.data(), 0, nullptr) != 0)
    {
        encoded.resize (size);

        // Stride 0 tells libpng the rows are packed at width times 3 bytes; this call may lower
        // size to the bytes actually written.
        if (png_image_write_to_memory (&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr) == 0)
            encoded.clear();
    }

    // Either call failing leaves encoded empty, and libpng's message says why.
    if (encoded.empty())
    {
        error = "cannot write " + path + ": " + image.message;
        png_image_free (&image);
        return false;
    }

    // size, not encoded.size(), is the length the second call reported.
    return OutputFile (path).write (encoded.data(), size, error);
}

} // namespace zb
