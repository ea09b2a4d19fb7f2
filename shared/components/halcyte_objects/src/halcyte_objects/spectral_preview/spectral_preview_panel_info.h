#pragma once

#include <halcyte_objects/colour/rgbf_panel_params.h>

#include <archive/object_base.h>

#include <QString>
#include <QtGlobal>

// A panel type the spectral preview can show, with its spectral model.
// Stored one per panel type in the spectral preview array, saved with the
// project, listed by SpectralPreviewPanelInfoDirectory.
class SpectralPreviewPanelInfo : public Archive::ObjectBase
{
public:
    SpectralPreviewPanelInfo() = default;

    // The name, the panel id, the panel parameters.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    SpectralPreviewPanelInfo* clone() const override;

    static unsigned int _getClassTag() { return 344; }

    // The simulated panel type a project gets when it has none with id 0.
    static SpectralPreviewPanelInfo simulated();

    // Shown in the preview's panel-type list.
    QString name;
    // The key of the list and of the preview's choice.
    quint32 panelId = 0;
    Clarivane::RgbfPanelParams params;
};

// The type registry's factory, as a stored object; loading fills it.
void* createSpectralPreviewPanelInfo();
