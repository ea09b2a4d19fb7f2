/*
 * Registers the class tag of the panel-type directory with the factory that creates it.
 */
#include "spectral_preview_panel_info_directory.h"

#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const
    s_spectralPreviewPanelInfoDirectoryFactory(SpectralPreviewPanelInfoDirectory::_getClassTag(),
              &Halcyte::createArchiveDirectorySpectralPreviewPanelInfoSPECTRAL_PREVIEW_PARAMS_ARRAY_ID,
              &typeid(Archive::ObjectBase));

} // namespace

namespace Halcyte {

void* createArchiveDirectorySpectralPreviewPanelInfoSPECTRAL_PREVIEW_PARAMS_ARRAY_ID()
{
    // Cast to the base before the type is lost, because the registrar names ObjectBase as the type
    // behind the void pointer.
    return static_cast<Archive::ObjectBase*>(new SpectralPreviewPanelInfoDirectory);
}

} // namespace Halcyte
