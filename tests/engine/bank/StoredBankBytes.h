#pragma once

// Builders for stored records and banks of every version, as raw bytes the way
// hosts hand them over, for the bank and converter tests.

#include "engine/bank/ProgramLayout.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zb::test
{
    using Bytes = std::vector<unsigned char>;

    inline std::int32_t getInt32 (const unsigned char* p)
    {
        std::int32_t v;
        std::memcpy (&v, p, 4);
        return v;
    }

    inline void putInt32 (unsigned char* p, std::int32_t v)     { std::memcpy (p, &v, 4); }

    inline float getFloat (const unsigned char* p)
    {
        float v;
        std::memcpy (&v, p, 4);
        return v;
    }

    inline void putFloat (unsigned char* p, float v)            { std::memcpy (p, &v, 4); }

    inline std::uint32_t bitsOf (float v)
    {
        std::uint32_t b;
        std::memcpy (&b, &v, 4);
        return b;
    }

    inline float value (const unsigned char* record, int index)
    {
        return getFloat (record + programLayout::valuesOffset + 4 * index);
    }

    inline void setValue (unsigned char* record, int index, float v)
    {
        putFloat (record + programLayout::valuesOffset + 4 * index, v);
    }

    /** A record of `version` whose values are all different: seed + index / 4096. */
    inline Bytes makeRecord (int version, const std::string& name, float seed)
    {
        Bytes record ((size_t) programLayout::recordSizeOf (version), 0);
        putInt32 (record.data(), version);
        std::memcpy (record.data() + programLayout::nameOffset, name.data(), std::min<size_t> (name.size(), 24));

        for (int i = 0; i < programLayout::valueCount (version); ++i)
            setValue (record.data(), i, seed + (float) i / 4096.0f);

        return record;
    }

    inline unsigned char* recordIn (Bytes& bank, int index, int recordSize)
    {
        return bank.data() + programLayout::bankHeaderSize + index * recordSize;
    }

    inline const unsigned char* recordIn (const Bytes& bank, int index, int recordSize)
    {
        return bank.data() + programLayout::bankHeaderSize + index * recordSize;
    }

    /** A bank of `version` whose records carry that version, are named
        "Program <i>" and are filled as makeRecord with seed i.
    */
    inline Bytes makeBank (int version)
    {
        Bytes bank ((size_t) programLayout::bankSizeOf (version), 0);
        putInt32 (bank.data(), version);
        const int size = programLayout::recordSizeOf (version);

        for (int i = 0; i < programLayout::bankProgramCount (version); ++i)
        {
            const auto record = makeRecord (version, "Program " + std::to_string (i), (float) i);
            std::memcpy (recordIn (bank, i, size), record.data(), record.size());
        }

        return bank;
    }
}
