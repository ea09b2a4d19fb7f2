/*
 * Streams a panel type and builds the simulated one from fixed values and the Clarivane
 * simulation's parameters. Fields are read by position, so load and save must keep the same order.
 */
#include "spectral_preview_panel_info.h"

#include <halcyte_objects/colour/clarivane_simulation.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <QCoreApplication>

namespace {

TagFactoryRegistrar const s_spectralPreviewPanelInfoFactory(SpectralPreviewPanelInfo::_getClassTag(),
                                                            &createSpectralPreviewPanelInfo,
                                                            &typeid(Archive::ObjectBase));

} // namespace

void SpectralPreviewPanelInfo::load(InStream& in)
{
    in >> name >> panelId >> params;
}

void SpectralPreviewPanelInfo::save(OutStream& out) const
{
    out << name << panelId << params;
}

unsigned int SpectralPreviewPanelInfo::getInstanceTag() const
{
    return _getClassTag();
}

SpectralPreviewPanelInfo* SpectralPreviewPanelInfo::clone() const
{
    return new SpectralPreviewPanelInfo(*this);
}

SpectralPreviewPanelInfo SpectralPreviewPanelInfo::simulated()
{
    SpectralPreviewPanelInfo info;
    // Translated once, when the entry is made, then kept as plain text: save writes that wording,
    // and a later change of language leaves it alone.
    info.name = QCoreApplication::translate("SpectralPreviewPanelInfo", "Simulated");
    // Matches the default of SpectralPreviewUiParams::previewPanelId, so an untouched choice
    // refers to this entry.
    info.panelId = 0;
    info.params = Clarivane::simulatedParams();
    return info;
}

void* createSpectralPreviewPanelInfo()
{
    return createAs<Archive::ObjectBase, SpectralPreviewPanelInfo>();
}
