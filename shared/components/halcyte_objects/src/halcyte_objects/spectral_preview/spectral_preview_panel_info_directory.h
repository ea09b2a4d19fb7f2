#pragma once

#include "spectral_preview_panel_info.h"

#include <halcyte_objects/data_model/archive_directory.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <type_traits>

template <>
struct ArchiveDirectoryTag<SpectralPreviewPanelInfo, Halcyte::SPECTRAL_PREVIEW_PARAMS_ARRAY_ID>
    : std::integral_constant<unsigned int, 345> {
};

// The panel types of the spectral preview, at
// Halcyte::spectralPreviewPanelInfoDirectoryTag.
using SpectralPreviewPanelInfoDirectory
    = ArchiveDirectory<SpectralPreviewPanelInfo, Halcyte::SPECTRAL_PREVIEW_PARAMS_ARRAY_ID>;

namespace Halcyte {

// The type registry's factory of the panel-type directory, made as a stored object.
void* createArchiveDirectorySpectralPreviewPanelInfoSPECTRAL_PREVIEW_PARAMS_ARRAY_ID();

} // namespace Halcyte
