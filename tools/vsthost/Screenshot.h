#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zb
{

// The pixels of a window as the X server shows them, 0xAARRGGBB with alpha
// always 0xFF, row by row from the top left.
struct Screenshot
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t pixel (int x, int y) const { return pixels.at ((std::size_t) (y * width + x)); }

    // True when some pixel differs from colour.
    bool differsFrom (std::uint32_t colour) const;

    // Writes an 8-bit RGB PNG; false, with a reason, when it cannot.
    bool writePng (const std::string& path, std::string& error) const;
};

} // namespace zb
