#pragma once

#include "engine/bank/ProgramLayout.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zb
{

/** One program of the current version, exactly as it is stored: the version,
    the name (UTF-8, ending at the first zero byte or after 24 bytes) and the
    normalised value of every parameter, in parameter-index order.
*/
struct ProgramRecord
{
    std::int32_t version;
    char name[programLayout::nameSize];
    float values[programLayout::parameterCount];
};

static_assert (std::is_trivially_copyable_v<ProgramRecord> && std::is_standard_layout_v<ProgramRecord>);
static_assert (sizeof (ProgramRecord) == programLayout::recordSize);
static_assert (offsetof (ProgramRecord, name) == programLayout::nameOffset);
static_assert (offsetof (ProgramRecord, values) == programLayout::valuesOffset);

// The record is read and written as raw bytes, which are little-endian.
static_assert (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "stored programs are little-endian");

} // namespace zb
