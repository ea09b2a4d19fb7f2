#pragma once

#include "preset_colour_stage_property_model.h"

#include <halcyte_objects/colour_processing/colour_correction.h>

class PresetEditor;

// The 14-way colour corrector of the edit preset: the red, green and blue
// offsets of white and black (properties 4 to 9) and the hue, saturation and
// brightness of twelve colours (10 + 3c, 11 + 3c, 12 + 3c for colour c), each
// an int. Edits go to the preset editor, which gates them; the switch
// (action 0) and the reset (action 1) are undoable steps of their own.
// Shared by a stack as group "Colour Correction". GUI thread only.
class ColourCorrectionPropertyModel : public PresetColourStagePropertyModel
{
    Q_OBJECT

public:
    enum Property {
        FirstOffsetProperty = 4,
        FirstSpectrumProperty = 10,
        LastProperty = FirstSpectrumProperty + 3 * ColourCorrection::ColourCount - 1,
    };
    enum Action {
        EnableAction = 0,
        ResetAction = 1,
    };

    ColourCorrectionPropertyModel(PresetEditor& editor, QObject* parent);
    ~ColourCorrectionPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    void retranslate() override;

public slots:
    // Takes the preset editor's copy of the corrector and signals what changed.
    void refresh() override;
    void setEnabled(bool enabled) override;
    void resetToDefaults() override;

private:
    static qint16 valueOf(ColourCorrection const& correction, int propertyId);

    ColourCorrection m_correction;
};
