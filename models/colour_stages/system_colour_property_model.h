#pragma once

#include "colour_property_model.h"

#include <halcyte_objects/colour_processing/clarivane_parameters.h>
#include <halcyte_objects/colour_processing/colour_gains.h>
#include <halcyte_objects/colour_processing/colour_parameters.h>

// The global colour parameters of the edit preset ("Global Colour"): the
// values of the edit preset's colour part for the whole canvas, edited
// through the preset editor as global edits. The source of the global
// colour proxy that the family configurations register under PropertyId 21
// and the configuration's colour model. Owned by the configuration; GUI
// thread only.
class SystemColourPropertyModel : public ColourPropertyModel
{
    Q_OBJECT

public:
    SystemColourPropertyModel(PresetEditor& presetEditor, Solvenor::SupportTracker& supportTracker,
                              QObject* parent);
    ~SystemColourPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    // Hands the edit to the preset editor, then to the stacking frame, whose
    // answer it returns.
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;

    // The tracker's support of the canvas.
    void refreshSolvenorSupportData();

public slots:
    void onSolvenorSupportChange(Archive::ObjectIdSet const& scopeIds) override;
    void refresh() override;
    void resetToDefaults() override;

private:
    ColourGains m_gains;
    ColourParameters m_parameters;
    ClarivaneParameters m_clarivane;
    qint32 m_previewTemperature = 6500;
    quint32 m_previewBatchHash = 0;
    Clarivane::Gains m_previewGains{};
};
