#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zb
{

/** The 56 bytes in front of the bank in a .tfx settings file: Pro Tools'
    plug-in chunk header. The four codes are characters, first character first;
    the integers are little-endian.

    Settings files already written carry this layout: it MUST NEVER CHANGE.
*/
struct TfxHeader
{
    static constexpr int nameSize = 32;

    std::int32_t size;      // this header plus the bank that follows
    std::int32_t version;   // always 0
    char manufacturer[4];
    char product[4];
    char plugInType[4];
    char chunkType[4];
    char name[nameSize];    // UTF-8, zero-padded
};

static_assert (std::is_trivially_copyable_v<TfxHeader> && std::is_standard_layout_v<TfxHeader>);
static_assert (sizeof (TfxHeader) == 56);
static_assert (offsetof (TfxHeader, manufacturer) == 8 && offsetof (TfxHeader, chunkType) == 20
               && offsetof (TfxHeader, name) == 24);
static_assert (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the header's integers are little-endian");

} // namespace zb
