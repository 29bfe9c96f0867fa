#pragma once

// Files of resources/ compiled into the libraries by resources/CMakeLists.txt.

namespace zb::resources
{
    // FactoryBank.fxb: the built-in bank, made by tools/factorybank.
    extern const unsigned char factoryBankImage[];
    extern const int factoryBankImageSize;
}
