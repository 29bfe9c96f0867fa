/*
 * Decodes a zero-terminated, length-bounded UTF-8 name into UTF-32 code points, putting one
 * replacement character for each ill-formed sequence; text wraps the result as a juce::String.
 */
#include "engine/bank/NameDecoder.h"

#include <vector>

namespace zb
{

std::size_t NameDecoder::decode (const unsigned char* bytes, std::size_t maxBytes, char32_t* out) noexcept
{
    std::size_t count = 0;
    std::size_t i = 0;

    // Stops at the first zero byte or at maxBytes, so an unterminated field is never read past its
    // size.
    while (i < maxBytes && bytes[i] != 0)
    {
        const unsigned char lead = bytes[i];

        if (lead < 0x80)
        {
            out[count++] = lead;
            ++i;
            continue;
        }

        // Well-formed sequences: the length and the allowed range of the second
        // byte depend on the lead byte (no overlong forms, no surrogates,
        // nothing above U+10FFFF); every further byte is 80..BF.
        int length = 0;
        unsigned char low = 0x80, high = 0xbf;
        char32_t c = 0;

        // A lead byte outside these ranges keeps length 0, so it consumes only itself and becomes
        // one replacement character.
        if (lead >= 0xc2 && lead <= 0xdf)       { length = 2; c = lead & 0x1fu; }
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            length = 3;
            c = lead & 0x0fu;
            if (lead == 0xe0) low = 0xa0;
            if (lead == 0xed) high = 0x9f;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            length = 4;
            c = lead & 0x07u;
            if (lead == 0xf0) low = 0x90;
            if (lead == 0xf4) high = 0x8f;
        }

        std::size_t used = 1;

        // For E2 82 AC the loop takes 82 then AC, giving c = 0x20AC with used = 3; for E2 41 it
        // stops at used = 1, so 41 is decoded next on its own.
        for (; length > 0 && (int) used < length; ++used)
        {
            if (i + used >= maxBytes)
                break;

            const unsigned char b = bytes[i + used];

            if (b < low || b > high)
                break;

            c = (c << 6) | (b & 0x3fu);
            low = 0x80;
            high = 0xbf;
        }

        out[count++] = (length > 0 && (int) used == length) ? c : replacementCharacter;
        i += used;
    }

    out[count] = 0;
    return count;
}

juce::String NameDecoder::text (const unsigned char* bytes, std::size_t maxBytes)
{
    // There is at most one code point per byte, plus the terminating zero that decode writes.
    std::vector<char32_t> decoded (maxBytes + 1);
    const auto count = decode (bytes, maxBytes, decoded.data());
    std::vector<juce::juce_wchar> characters (decoded.begin(), decoded.begin() + (std::ptrdiff_t) count + 1);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}

} // namespace zb
