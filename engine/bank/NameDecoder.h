#pragma once

#include <cstddef>

#include <juce_core/juce_core.h>

namespace zb
{

/** Reads a stored program name: UTF-8 bytes ending at the first zero byte or
    at the end of the field. Chunks come from anywhere, so the bytes need not
    be valid UTF-8: each ill-formed sequence (by the maximal-subpart rule of
    Unicode) becomes U+FFFD, and nothing past the field is read.
*/
class NameDecoder
{
public:
    /** Decodes at most maxBytes bytes into out, which must hold maxBytes + 1
        code points; returns the number of code points and zero-terminates out.
    */
    static std::size_t decode (const unsigned char* bytes, std::size_t maxBytes, char32_t* out) noexcept;

    /** The same decoding, as a String. */
    static juce::String text (const unsigned char* bytes, std::size_t maxBytes);

    static constexpr char32_t replacementCharacter = 0xfffd;
};

} // namespace zb
