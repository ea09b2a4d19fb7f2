#pragma once

#include <archive/object_base.h>

#include <QtGlobal>

// The user's choices for the spectral preview: a live project singleton
// (Halcyte::spectralPreviewUiParamsTag), not saved.
class SpectralPreviewUiParams : public Archive::ObjectBase
{
public:
    SpectralPreviewUiParams() = default;

    // The temperature, then the panel id.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    SpectralPreviewUiParams* clone() const override;

    static unsigned int _getClassTag() { return 342; }

    // Colour temperature of the preview in kelvin.
    qint32 previewTemperature = 6500;
    // The panelId of the panel type previewed.
    quint32 previewPanelId = 0;
};

// The type registry's factory: the defaults, as a stored object.
void* createSpectralPreviewUiParams();
