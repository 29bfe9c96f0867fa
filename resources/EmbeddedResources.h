#pragma once

// Files compiled into the libraries by resources/CMakeLists.txt. The editor's
// images are declared in EditorImages.h.

namespace zb::resources
{
    // FactoryBank.fxb: the built-in bank, made by tools/factorybank.
    extern const unsigned char factoryBankImage[];
    extern const int factoryBankImageSize;

    // DejaVu Sans (Debian's fonts-dejavu-core), the typeface of every editor font.
    extern const unsigned char dejaVuSansTypeface[];
    extern const int dejaVuSansTypefaceSize;
}
