/*
 * Shared scaffolding for the integration tests. PluginFixture loads a fresh plug-in instance for
 * each test through the project's VstPlugin host. ChunkWriter builds raw program records and banks
 * in the stored layouts, so tests can feed the plug-in chunks it did not write itself. The size
 * constants describe the current layout.
 */
#pragma once

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/vsthost/OfflineRender.h"
#include "tools/vsthost/VstPlugin.h"
#include "tools/vsthost/WavFile.h"

// Every test gets a fresh instance of the built plug-in, loaded through the
// project's own host exactly as a host would load it.
class PluginFixture : public testing::Test
{
protected:
    static constexpr int numParameters = 1224;
    // 4 bytes of bank version plus 16 records of programBytes each: 4 + 16 × 4924 = 78788.
    static constexpr int bankBytes = 78788;
    // 28 header bytes (4 of version, 24 of name) plus 1224 floats of 4 bytes each.
    static constexpr int programBytes = 4924;

    static std::unique_ptr<zb::VstPlugin> loadPlugin()
    {
        std::string error;
        auto plugin = zb::VstPlugin::load (TOLVANE_VST_PATH, error);
        // EXPECT rather than ASSERT, so the helper can still return null with the error recorded;
        // callers assert on the result.
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    void SetUp() override
    {
        plugin = loadPlugin();
        ASSERT_NE (plugin, nullptr);
    }

    // Stops at the first NaN or infinity; a file with no samples counts as finite.
    static bool allFinite (const zb::WavFile& file)
    {
        for (const auto& channel : file.channels)
            for (float v : channel)
                if (! std::isfinite (v))
                    return false;

        return true;
    }

    std::unique_ptr<zb::VstPlugin> plugin;
};

// Little-endian program records and banks of the stored layouts, for chunks
// as older versions of the plug-in wrote them.
class ChunkWriter
{
public:
    static std::vector<std::uint8_t> record (int version, const std::string& name, const std::vector<float>& values)
    {
        // Versions 4 and up hold 1224 values; older ones hold 624.
        const std::size_t count = version >= 4 ? 1224 : 624;
        std::vector<std::uint8_t> bytes (28 + 4 * count, 0);
        putInt (bytes, 0, version);
        // The name field is 24 bytes: longer names are cut, a 24-byte name gets no terminator, and
        // unused bytes stay zero.
        std::memcpy (bytes.data() + 4, name.data(), std::min<std::size_t> (name.size(), 24));

        // Values not supplied stay zero, and values past the count are dropped.
        for (std::size_t i = 0; i < std::min (count, values.size()); ++i)
            std::memcpy (bytes.data() + 28 + 4 * i, &values[i], 4);

        return bytes;
    }

    static std::vector<std::uint8_t> bank (int version, const std::vector<std::vector<std::uint8_t>>& records)
    {
        // No record count is stored: a bank is its version followed directly by its records.
        std::vector<std::uint8_t> bytes (4, 0);
        putInt (bytes, 0, version);

        for (const auto& r : records)
            bytes.insert (bytes.end(), r.begin(), r.end());

        return bytes;
    }

    // Reads 4 bytes in the host's byte order; offset + 4 must not exceed the vector's size.
    static int intAt (const std::vector<std::uint8_t>& bytes, std::size_t offset)
    {
        std::int32_t v;
        std::memcpy (&v, bytes.data() + offset, 4);
        return v;
    }

    static float floatAt (const std::vector<std::uint8_t>& bytes, std::size_t offset)
    {
        float v;
        std::memcpy (&v, bytes.data() + offset, 4);
        return v;
    }

private:
    static void putInt (std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t v)
    {
        std::memcpy (bytes.data() + offset, &v, 4);
    }
};
