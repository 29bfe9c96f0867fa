#pragma once

#include <cstdint>

// Byte layouts of the stored program records and banks.
//
// Hosts keep these bytes in their projects, the settings files carry them and
// the built-in bank is one of them: every number here MUST NEVER CHANGE. A new
// layout gets a new version number and a conversion step; old layouts stay.
//
// All integers and floats are little-endian. A record is
//   int32 version | 24-byte UTF-8 name | n float32 values (value i = parameter i)
// and a bank is
//   int32 bank version | its records back to back.

namespace zb::programLayout
{
    constexpr int currentVersion = 5;
    constexpr int oldestVersion = 0;

    constexpr int programCount = 16;
    constexpr int parameterCount = 1224;

    constexpr int versionOffset = 0;
    constexpr int nameOffset = 4;
    constexpr int nameSize = 24;
    constexpr int valuesOffset = 28;

    // Versions 0 to 3 know points 1 to 20 of each wave only.
    constexpr int oldParameterCount = 624;

    constexpr int oldRecordSize = valuesOffset + 4 * oldParameterCount;   // 2,524
    constexpr int recordSize = valuesOffset + 4 * parameterCount;         // 4,924

    constexpr int bankHeaderSize = 4;
    constexpr int oldBankProgramCount = 8;                                // versions 0 and 1
    constexpr int bankSize = bankHeaderSize + programCount * recordSize;  // 78,788

    static_assert (oldRecordSize == 2524 && recordSize == 4924 && bankSize == 78788,
                   "stored layouts must never change");

    constexpr bool isKnownVersion (std::int32_t version) noexcept
    {
        return version >= oldestVersion && version <= currentVersion;
    }

    // Only for known versions.
    constexpr int valueCount (int version) noexcept      { return version >= 4 ? parameterCount : oldParameterCount; }
    constexpr int recordSizeOf (int version) noexcept    { return version >= 4 ? recordSize : oldRecordSize; }
    constexpr int bankProgramCount (int version) noexcept { return version >= 2 ? programCount : oldBankProgramCount; }
    constexpr int bankSizeOf (int version) noexcept
    {
        return bankHeaderSize + bankProgramCount (version) * recordSizeOf (version);
    }

    static_assert (bankSizeOf (0) == 20196 && bankSizeOf (1) == 20196
                   && bankSizeOf (2) == 40388 && bankSizeOf (3) == 40388
                   && bankSizeOf (4) == 78788 && bankSizeOf (5) == 78788,
                   "stored layouts must never change");

    // The built-in bank is a VST bank file image ("CcnK" / "FBCh") whose opaque
    // chunk is a version 2 bank; only the chunk is read, at a fixed offset.
    constexpr int factoryImageSize = 40548;
    constexpr int factoryChunkOffset = 160;
    constexpr int factoryChunkVersion = 2;

    static_assert (factoryImageSize - factoryChunkOffset == bankSizeOf (factoryChunkVersion),
                   "the built-in bank image holds exactly one version 2 bank");
}
