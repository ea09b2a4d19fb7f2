#pragma once

#include "preset_colour_stage_property_model.h"

#include <halcyte_objects/colour_processing/colour_replace.h>

class PresetEditor;
class QAction;
class QColor;

// The colour-replace stage of the edit preset: a source colour keyed in the
// video and replaced by a target colour. Properties 4 to 7 are the colour
// and brightness tolerances, softness and strength (ints), 8 and 9 the
// source and target colours (QColor), 10 to 13 the hue, saturation and
// brightness changes and the matte view (bools), 14 the mode (int). Edits go
// to the preset editor, which gates the amounts and colours. Actions: 0 the
// switch, 1 the reset, 2 and 3 the application's eye droppers for the source
// and target colours, 4 and 5 copy one colour onto the other. Shared by a
// stack as group "Colour Replace". GUI thread only.
class ColourReplacePropertyModel : public PresetColourStagePropertyModel
{
    Q_OBJECT

public:
    enum Property {
        ColourToleranceProperty = 4,
        BrightnessToleranceProperty = 5,
        SoftnessProperty = 6,
        StrengthProperty = 7,
        SourceColourProperty = 8,
        TargetColourProperty = 9,
        ChangeHueProperty = 10,
        ChangeSaturationProperty = 11,
        ChangeBrightnessProperty = 12,
        ViewMatteProperty = 13,
        ModeProperty = 14,
    };
    enum Action {
        EnableAction = 0,
        ResetAction = 1,
        SourceEyeDropperAction = 2,
        TargetEyeDropperAction = 3,
        CopySourceToTargetAction = 4,
        CopyTargetToSourceAction = 5,
    };

    ColourReplacePropertyModel(PresetEditor& editor, QObject* parent);
    ~ColourReplacePropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    QAction* action(int actionId) const override;
    void retranslate() override;

public slots:
    // Takes the edit colour preset's colour replace and signals what changed.
    void refresh() override;
    void setEnabled(bool enabled) override;
    void resetToDefaults() override;
    void copySourceToTarget();
    void copyTargetToSource();

private:
    static QVariant valueOf(ColourReplace const& replace, int propertyId);

    ColourReplace m_replace;
    QAction* m_copySourceToTarget;
    QAction* m_copyTargetToSource;
};
