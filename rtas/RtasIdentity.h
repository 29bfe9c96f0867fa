#pragma once

#include <cstdint>

// What the RTAS-style deliverable tells its host about itself, and the codes
// its settings files carry.
//
// Host projects and the written settings files identify the plug-in by these
// values: they MUST NEVER CHANGE.

namespace zb::rtasIdentity
{
    constexpr std::uint32_t fourCharCode (const char (&code)[5]) noexcept
    {
        return (std::uint32_t (std::uint8_t (code[0])) << 24) | (std::uint32_t (std::uint8_t (code[1])) << 16)
             | (std::uint32_t (std::uint8_t (code[2])) << 8) | std::uint32_t (std::uint8_t (code[3]));
    }

    constexpr const char* productName = "Tolvane2";
    constexpr const char* manufacturerName = "Harrowend";

    // The long and the short name, separated by a line feed.
    constexpr const char* plugInNames = "Tolvane2\nTolv";

    constexpr char manufacturerCode[] = "Harw";
    constexpr char productCode[] = "ZBT1";

    // The code of the one effect type (stereo in, stereo out), and the type of
    // the chunk that carries the processor's state block.
    constexpr char effectTypeCode[] = "jcaa";
    constexpr char stateChunkCode[] = "juce";

    constexpr std::uint32_t manufacturerId = fourCharCode (manufacturerCode);
    constexpr std::uint32_t productId = fourCharCode (productCode);
    constexpr std::uint32_t effectTypeId = fourCharCode (effectTypeCode);

    static_assert (manufacturerId == 0x48617277u && productId == 0x5a425431u && effectTypeId == 0x6a636161u);

    constexpr std::uint32_t version = 0x00010000;

    constexpr int numInputs = 2;
    constexpr int numOutputs = 2;
}
