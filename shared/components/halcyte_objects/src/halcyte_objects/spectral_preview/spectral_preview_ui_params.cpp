/*
 * Streams the two preview choices and registers their factory under the class tag. Both fields are
 * 32 bits wide, so swapping them in load or save alone would read a temperature as a panel id
 * without any stream error.
 */
#include "spectral_preview_ui_params.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_spectralPreviewUiParamsFactory(SpectralPreviewUiParams::_getClassTag(),
                                                           &createSpectralPreviewUiParams,
                                                           &typeid(Archive::ObjectBase));

} // namespace

void SpectralPreviewUiParams::load(InStream& in)
{
    in >> previewTemperature >> previewPanelId;
}

void SpectralPreviewUiParams::save(OutStream& out) const
{
    out << previewTemperature << previewPanelId;
}

unsigned int SpectralPreviewUiParams::getInstanceTag() const
{
    return _getClassTag();
}

SpectralPreviewUiParams* SpectralPreviewUiParams::clone() const
{
    // The implicit copy constructor picks up a new member by itself; load and save have to be
    // extended by hand.
    return new SpectralPreviewUiParams(*this);
}

void* createSpectralPreviewUiParams()
{
    return createAs<Archive::ObjectBase, SpectralPreviewUiParams>();
}
