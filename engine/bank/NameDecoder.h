#pragma once

#include <cstddef>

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

    static constexpr char32_t replacementCharacter = 0xfffd;
};

} // namespace zb
