// libFuzzer target for the program and bank converters and the name reader.
// Built and run by tests/fuzz/run.sh, outside the normal test build.
//
// Input: one control byte, then the source handed to the converter. Bit 0 of
// the control byte picks the bank or the record converter; the next three
// bits pick the record converter's target version, -1 to 6.

#include "engine/bank/DocumentConverter.h"
#include "engine/bank/NameDecoder.h"
#include "engine/bank/ProgramLayout.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
    namespace layout = zb::programLayout;

    constexpr unsigned char pattern = 0x5a;
    constexpr size_t guard = 64;

    void require (bool condition)
    {
        if (! condition)
            std::abort();
    }

    std::int32_t int32At (const unsigned char* p)
    {
        std::int32_t v;
        std::memcpy (&v, p, 4);
        return v;
    }

    bool allPattern (const std::vector<unsigned char>& bytes, size_t from)
    {
        for (size_t i = from; i < bytes.size(); ++i)
            if (bytes[i] != pattern)
                return false;
        return true;
    }

    void readName (const unsigned char* field)
    {
        char32_t decoded[layout::nameSize + 1];
        const auto count = zb::NameDecoder::decode (field, layout::nameSize, decoded);
        require (count <= (size_t) layout::nameSize && decoded[count] == 0);

        for (size_t i = 0; i < count; ++i)
            require (decoded[i] != 0 && decoded[i] <= 0x10ffff && (decoded[i] < 0xd800 || decoded[i] > 0xdfff));
    }

    void fuzzBank (const unsigned char* source, size_t size)
    {
        const zb::DocumentConverter converter;
        std::vector<unsigned char> destination ((size_t) layout::bankSize + guard, pattern);

        if (! converter.convertBank (source, (std::int64_t) size, destination.data()))
        {
            require (allPattern (destination, 0));
            return;
        }

        require (allPattern (destination, (size_t) layout::bankSize));
        require (int32At (destination.data()) == layout::currentVersion);

        for (int i = 0; i < layout::programCount; ++i)
        {
            const auto* record = destination.data() + layout::bankHeaderSize + i * layout::recordSize;
            require (int32At (record) == layout::currentVersion);
            readName (record + layout::nameOffset);
        }

        // A converted bank is current: loading it again changes nothing.
        std::vector<unsigned char> again ((size_t) layout::bankSize, 0);
        require (converter.convertBank (destination.data(), layout::bankSize, again.data()));
        require (std::memcmp (again.data(), destination.data(), (size_t) layout::bankSize) == 0);
    }

    void fuzzProgram (const unsigned char* source, size_t size, int target)
    {
        const zb::DocumentConverter converter;
        std::vector<unsigned char> destination ((size_t) layout::recordSize + guard, pattern);

        if (! converter.convertProgram (source, (std::int64_t) size, destination.data(), target))
        {
            require (allPattern (destination, 0));
            return;
        }

        require (layout::isKnownVersion (target));
        require (allPattern (destination, (size_t) layout::recordSizeOf (target)));
        require (int32At (destination.data()) == target);
        readName (destination.data() + layout::nameOffset);

        std::vector<unsigned char> again ((size_t) layout::recordSize, 0);
        require (converter.convertProgram (destination.data(), layout::recordSizeOf (target), again.data(), target));
        require (std::memcmp (again.data(), destination.data(), (size_t) layout::recordSizeOf (target)) == 0);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    const unsigned char control = data[0];

    // libFuzzer's buffer ends exactly at data + size, so any read past the
    // source is an AddressSanitizer report.
    const auto* source = data + 1;
    const size_t sourceSize = size - 1;

    const size_t nameStart = control % 4u;

    if (sourceSize >= nameStart + (size_t) layout::nameSize)
        readName (source + nameStart);

    if ((control & 1) != 0)
        fuzzBank (source, sourceSize);
    else
        fuzzProgram (source, sourceSize, ((control >> 1) & 7) - 1);

    return 0;
}
