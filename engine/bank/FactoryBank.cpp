/*
 * Exposes the embedded factory image and, past a fixed offset into it, the bank chunk that
 * Document converts at construction; chunkSize is the image size less that offset.
 */
#include "engine/bank/FactoryBank.h"

#include "engine/bank/ProgramLayout.h"
#include "resources/EmbeddedResources.h"

namespace zb
{

const unsigned char* FactoryBank::image() noexcept   { return resources::factoryBankImage; }
int FactoryBank::imageSize() noexcept                 { return resources::factoryBankImageSize; }

const unsigned char* FactoryBank::chunk() noexcept   { return image() + programLayout::factoryChunkOffset; }
int FactoryBank::chunkSize() noexcept                 { return imageSize() - programLayout::factoryChunkOffset; }

} // namespace zb
