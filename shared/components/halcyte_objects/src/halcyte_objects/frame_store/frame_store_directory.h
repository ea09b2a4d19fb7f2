#pragma once

#include "frame_image_metadata.h"

#include <halcyte_objects/data_model/archive_directory.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <type_traits>

template <>
struct ArchiveDirectoryTag<FrameImageMetadata, Halcyte::FRAME_STORE_METADATA_ARRAY_ID>
    : std::integral_constant<unsigned int, 327> {
};

// The user numbers of the stored frames, at Halcyte::frameStoreDirectoryTag.
using FrameStoreDirectory = ArchiveDirectory<FrameImageMetadata, Halcyte::FRAME_STORE_METADATA_ARRAY_ID>;

namespace Halcyte {

// The type registry's factory of the frame-store directory, made as a stored object.
void* createArchiveDirectoryFrameImageMetadataFRAME_STORE_METADATA_ARRAY_ID();

} // namespace Halcyte
