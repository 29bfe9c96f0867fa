#include "engine/bank/DocumentConverter.h"

#include "engine/bank/ProgramLayout.h"

#include <cstring>
#include <vector>

namespace zb
{

namespace
{
    namespace layout = programLayout;
    using Bytes = std::vector<unsigned char>;

    std::int32_t readInt32 (const unsigned char* p) noexcept
    {
        std::int32_t v;
        std::memcpy (&v, p, sizeof (v));
        return v;
    }

    void writeInt32 (unsigned char* p, std::int32_t v) noexcept
    {
        std::memcpy (p, &v, sizeof (v));
    }

    float valueOf (const unsigned char* record, int index) noexcept
    {
        float v;
        std::memcpy (&v, record + layout::valuesOffset + 4 * index, sizeof (v));
        return v;
    }

    void setValue (unsigned char* record, int index, float v) noexcept
    {
        std::memcpy (record + layout::valuesOffset + 4 * index, &v, sizeof (v));
    }

    // Where the conversion steps find the global values in a record.
    enum ValueIndex
    {
        loopLength = 0, usedWave = 1, visibleWave = 2, reserved3 = 3, speedType = 4, speed = 5,
        midiIn = 8, midiInChannel = 9, midiInOctave = 10, midiInNote = 11, scopeZoom = 14, mix = 16
    };

    // A converted name keeps its bytes up to the first zero; whatever followed
    // it in the old record (left-over text, filler) is dropped.
    void padName (unsigned char* record) noexcept
    {
        auto* name = record + layout::nameOffset;
        const auto* end = static_cast<unsigned char*> (std::memchr (name, 0, layout::nameSize));

        if (end != nullptr)
            std::memset (name + (end - name), 0, (size_t) (layout::nameSize - (end - name)));
    }

    // One step, version -> version + 1, in place. The record buffer is always
    // of the current size, and the bytes past the old layout are zero, which is
    // what the 3 -> 4 step wants for points 21 to 40.
    void stepRecord (unsigned char* record, int version) noexcept
    {
        writeInt32 (record + layout::versionOffset, version + 1);
        padName (record);

        switch (version)
        {
            case 1:
                setValue (record, speedType, 0.0f);
                setValue (record, speed, 0.0f);
                break;

            case 2:
                // Raw step numbers become normalised values.
                setValue (record, loopLength, valueOf (record, loopLength) / 18.0f);
                setValue (record, usedWave, valueOf (record, usedWave) / 10.0f);
                setValue (record, visibleWave, valueOf (record, visibleWave) / 10.0f);
                setValue (record, reserved3, valueOf (record, reserved3) / 3.0f);
                setValue (record, speedType, valueOf (record, speedType) * 0.5f);
                break;

            case 4:
            {
                // The two-way speed type's second choice becomes "Fixed Synced",
                // step 3 of 7. By the step rule its step is 1 from 0.5 - 0.00001
                // up, its last step included (a two-step value at its last step
                // reads 1.0). Compared as a float: a made-up value need not fit an int.
                const float withTolerance = valueOf (record, speedType) + 0.00001f;
                const float scaled = withTolerance * 2.0f;
                setValue (record, speedType, scaled >= 1.0f ? 3.0f / 7.0f : 0.0f);

                setValue (record, reserved3, 1.0f);
                setValue (record, midiIn, 0.0f);                  // from the host
                setValue (record, midiInChannel, 1.0f / 17.0f);   // channel 1
                setValue (record, midiInOctave, 0.0f);
                setValue (record, midiInNote, 0.0f);
                setValue (record, scopeZoom, 5.0f / 13.0f);
                setValue (record, mix, 1.0f);                     // fully processed
                break;
            }

            default:
                break;
        }
    }

    Bytes nextBank (const Bytes& bank, int version, const DocumentConverter& converter)
    {
        const int next = version + 1;
        const int sourceSize = layout::recordSizeOf (version);
        const int slotSize = layout::recordSizeOf (next);

        Bytes result ((size_t) layout::bankSizeOf (next), 0);
        writeInt32 (result.data(), next);

        auto slot = [&] (int i) { return result.data() + layout::bankHeaderSize + i * slotSize; };

        for (int i = 0; i < layout::bankProgramCount (version); ++i)
        {
            const auto* record = bank.data() + layout::bankHeaderSize + i * sourceSize;

            // A record that cannot be converted leaves its slot zero-filled.
            // Banks of 8 programs grow to 16 by repeating the first eight.
            if (converter.convertProgram (record, sourceSize, slot (i), next) && version == 1)
                std::memcpy (slot (i + layout::oldBankProgramCount), slot (i), (size_t) slotSize);
        }

        return result;
    }
}

bool DocumentConverter::convertProgram (const void* source, std::int64_t size,
                                        void* destination, int targetVersion) const
{
    if (source == nullptr || destination == nullptr || size < 4)
        return false;

    const auto* bytes = static_cast<const unsigned char*> (source);
    const auto version = readInt32 (bytes + layout::versionOffset);

    if (! layout::isKnownVersion (version) || size < layout::recordSizeOf (version))
        return false;

    // No step leads back to an older version or beyond the current one, so
    // such a conversion fails as a whole instead of leaving a half-done record.
    if (! layout::isKnownVersion (targetVersion) || version > targetVersion)
        return false;

    Bytes record ((size_t) layout::recordSize, 0);
    std::memcpy (record.data(), bytes, (size_t) layout::recordSizeOf (version));

    for (int v = version; v < targetVersion; ++v)
        stepRecord (record.data(), v);

    std::memmove (destination, record.data(), (size_t) layout::recordSizeOf (targetVersion));
    return true;
}

bool DocumentConverter::convertBank (const void* source, std::int64_t size, void* destination) const
{
    if (source == nullptr || destination == nullptr || size < 4)
        return false;

    const auto* bytes = static_cast<const unsigned char*> (source);
    const auto version = readInt32 (bytes);

    if (! layout::isKnownVersion (version) || size < layout::bankSizeOf (version))
        return false;

    Bytes bank (bytes, bytes + layout::bankSizeOf (version));

    for (int v = version; v < layout::currentVersion; ++v)
        bank = nextBank (bank, v, *this);

    // A current bank is taken as it is, but a record in it may carry another
    // version (a slot left zero-filled, or a made-up chunk). Exported on its
    // own and loaded back, such a record would be run through the old steps a
    // second time and its values corrupted, so every record is labelled with
    // the version its layout already has.
    for (int i = 0; i < layout::programCount; ++i)
        writeInt32 (bank.data() + layout::bankHeaderSize + i * layout::recordSize + layout::versionOffset,
                    layout::currentVersion);

    std::memmove (destination, bank.data(), (size_t) layout::bankSize);
    return true;
}

} // namespace zb
