/*
 * Converts between WavFile's per-channel float vectors and little-endian RIFF/WAVE bytes. write
 * builds the whole file in memory and hands it to OutputFile in one call: a RIFF header, a fmt
 * chunk declaring 32-bit float, a fact chunk, then interleaved samples. read loads the whole file,
 * walks its chunks for fmt and data, and deinterleaves the samples into channels, scaling integer
 * PCM to floats. Both report failure as false with a message in error, and read changes sampleRate
 * and channels only once every check has passed.
 */
#include "tools/vsthost/WavFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

#include <sys/stat.h>

#include "tools/outputfile/OutputFile.h"

namespace zb
{

namespace
{
    // Low byte first, as RIFF requires: 16 becomes the bytes 0x10, 0x00.
    void put16 (std::vector<char>& out, std::uint16_t v)
    {
        out.push_back ((char) (v & 0xff));
        out.push_back ((char) (v >> 8));
    }

    // Lowest byte first: 0x12345678 is appended as 78 56 34 12.
    void put32 (std::vector<char>& out, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back ((char) ((v >> (8 * i)) & 0xff));
    }

    // Copies exactly four characters and no terminator, so tag must hold at least four.
    void putTag (std::vector<char>& out, const char* tag)
    {
        out.insert (out.end(), tag, tag + 4);
    }

    // The caller must make sure four bytes are readable at p.
    std::uint32_t get32 (const unsigned char* p)
    {
        return (std::uint32_t) p[0] | ((std::uint32_t) p[1] << 8) | ((std::uint32_t) p[2] << 16) | ((std::uint32_t) p[3] << 24);
    }

    std::uint16_t get16 (const unsigned char* p)
    {
        return (std::uint16_t) (p[0] | (p[1] << 8));
    }

    constexpr std::uint16_t formatPcm = 1;
    constexpr std::uint16_t formatFloat = 3;
}

bool WavFile::write (const std::string& path, std::string& error) const
{
    // RIFF sizes are 32 bits: a longer file would be written with sizes that
    // wrapped round, and read back as a fraction of itself.
    constexpr std::uint64_t headerBytes = 4 + 8 + 16 + 8 + 4 + 8;
    // Widened to 64 bits before multiplying, so the product cannot wrap before the check below; 2
    // channels of 1,000,000 frames give 8,000,000 bytes.
    const std::uint64_t wantedBytes = (std::uint64_t) numSamples() * channels.size() * 4;

    if (wantedBytes + headerBytes > std::numeric_limits<std::uint32_t>::max())
    {
        error = path + ": too long for a WAVE file (at most 4 GiB)";
        return false;
    }

    const auto numChannels = (std::uint32_t) channels.size();
    // The frame count comes from channel 0 and the loop below indexes every channel with it, so
    // all channels must be at least that long.
    const auto frames = (std::uint32_t) numSamples();
    const auto dataBytes = (std::uint32_t) wantedBytes;

    std::vector<char> out;
    out.reserve (dataBytes + 64);
    putTag (out, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: "WAVE" 4, fmt 8+16, fact 8+4, the
    // data header 8, plus the samples, that is 48 + dataBytes.
    put32 (out, 4 + 8 + 16 + 8 + 4 + 8 + dataBytes);
    putTag (out, "WAVE");
    putTag (out, "fmt ");
    put32 (out, 16);
    put16 (out, formatFloat);
    put16 (out, (std::uint16_t) numChannels);
    put32 (out, (std::uint32_t) sampleRate);
    // Byte rate: 44100 Hz stereo gives 44100 × 2 × 4 = 352800; the next line's block align is then
    // 8.
    put32 (out, (std::uint32_t) sampleRate * numChannels * 4);
    put16 (out, (std::uint16_t) (numChannels * 4));
    put16 (out, 32);
    // Float data needs a fact chunk with the frame count.
    putTag (out, "fact");
    put32 (out, 4);
    put32 (out, frames);
    putTag (out, "data");
    put32 (out, dataBytes);

    for (std::uint32_t i = 0; i < frames; ++i)
    {
        for (const auto& channel : channels)
        {
            char bytes[4];
            // The float's bytes are copied as they lie in memory, so the file holds the host's
            // byte order for floats.
            std::memcpy (bytes, &channel[i], 4);
            out.insert (out.end(), bytes, bytes + 4);
        }
    }

    return OutputFile (path).write (out.data(), out.size(), error);
}

bool WavFile::read (const std::string& path, std::string& error)
{
    // stat comes first so that a directory or device is refused with its own message rather than
    // opened as a stream.
    struct stat status {};

    if (::stat (path.c_str(), &status) != 0)
    {
        error = "cannot open " + path + ": " + std::strerror (errno);
        return false;
    }

    if (! S_ISREG (status.st_mode))
    {
        error = "cannot read " + path + ": not a file";
        return false;
    }

    std::ifstream file (path, std::ios::binary);

    if (! file.is_open())
    {
        error = "cannot open " + path + ": " + std::strerror (errno);
        return false;
    }

    std::vector<unsigned char> bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());

    // Twelve bytes cover "RIFF", its size and "WAVE"; the RIFF size field itself is not checked.
    if (bytes.size() < 12 || std::memcmp (bytes.data(), "RIFF", 4) != 0 || std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
    {
        error = path + " is not a WAVE file";
        return false;
    }

    std::uint16_t format = 0, numChannels = 0, bits = 0;
    std::uint32_t rate = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;

    // pos + 8 <= size guarantees the chunk's tag and size field are readable before they are used.
    for (std::size_t pos = 12; pos + 8 <= bytes.size();)
    {
        const unsigned char* chunk = bytes.data() + pos;
        const std::size_t size = get32 (chunk + 4);
        // Clamps a size that claims more than the file holds: a data chunk claiming 1000 bytes
        // with 600 left yields 600.
        const std::size_t available = std::min (size, bytes.size() - pos - 8);

        if (std::memcmp (chunk, "fmt ", 4) == 0 && available >= 16)
        {
            // Offsets count from the chunk tag, so the body starts at 8: format, channels, rate,
            // then bits at body offset 14; byte rate and block align are skipped.
            format = get16 (chunk + 8);
            numChannels = get16 (chunk + 10);
            rate = get32 (chunk + 12);
            bits = get16 (chunk + 22);

            // WAVE_FORMAT_EXTENSIBLE keeps the real format in its sub-format.
            if (format == 0xfffe && available >= 26)
                format = get16 (chunk + 32);
        }
        else if (std::memcmp (chunk, "data", 4) == 0)
        {
            // A later data chunk replaces an earlier one, and a later fmt chunk overwrites the
            // fields above.
            data = chunk + 8;
            dataSize = available;
        }

        // Advances by the declared size plus a pad byte for odd sizes (7 advances 16), so a
        // truncated chunk ends the loop.
        pos += 8 + size + (size & 1);
    }

    const bool supported = (format == formatFloat && bits == 32) || (format == formatPcm && (bits == 16 || bits == 24));

    // A format of 0 means no usable fmt chunk was seen.
    if (format == 0 || data == nullptr)
    {
        error = path + " is not a complete WAVE file (no format or no data chunk)";
        return false;
    }

    if (! supported)
    {
        error = path + ": only 32-bit float and 16- or 24-bit PCM files are read";
        return false;
    }

    if (numChannels == 0 || rate == 0)
    {
        error = path + " gives " + std::to_string (numChannels) + " channels at " + std::to_string (rate) + " Hz";
        return false;
    }

    const std::size_t bytesPerSample = bits / 8;
    // A trailing partial frame is dropped: 1003 bytes of 16-bit stereo give 250 frames and 3 bytes
    // ignored.
    const std::size_t frames = dataSize / (bytesPerSample * numChannels);

    if (frames == 0)
    {
        error = path + " holds no audio";
        return false;
    }

    sampleRate = rate;
    channels.assign (numChannels, std::vector<float> (frames));

    for (std::size_t i = 0; i < frames; ++i)
    {
        for (std::size_t c = 0; c < numChannels; ++c)
        {
            const unsigned char* p = data + (i * numChannels + c) * bytesPerSample;
            float value;

            // 24-bit samples are shifted into the top of a 32-bit word and shifted back
            // arithmetically to extend the sign, then divided by 2^23: bytes 00 00 80 give
            // -8388608, that is -1.0.
            if (format == formatFloat)
                std::memcpy (&value, p, 4);
            else if (bits == 16)
                value = (float) (std::int16_t) get16 (p) / 32768.0f;
            else
                value = (float) ((std::int32_t) (((std::uint32_t) p[0] << 8) | ((std::uint32_t) p[1] << 16) | ((std::uint32_t) p[2] << 24)) >> 8) / 8388608.0f;

            channels[c][i] = value;
        }
    }

    return true;
}

} // namespace zb
