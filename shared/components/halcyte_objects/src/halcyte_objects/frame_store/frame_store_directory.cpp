/*
 * Registers the factory that makes an empty frame-store directory for its class tag.
 */
#include "frame_store_directory.h"

#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_frameStoreDirectoryFactory(FrameStoreDirectory::_getClassTag(),
                                                       &Halcyte::createArchiveDirectoryFrameImageMetadataFRAME_STORE_METADATA_ARRAY_ID,
                                                       &typeid(Archive::ObjectBase));

} // namespace

namespace Halcyte {

void* createArchiveDirectoryFrameImageMetadataFRAME_STORE_METADATA_ARRAY_ID()
{
    // Cast before becoming void*, as a void* may only be turned back into the type it came from,
    // here the registered base.
    return static_cast<Archive::ObjectBase*>(new FrameStoreDirectory);
}

} // namespace Halcyte
