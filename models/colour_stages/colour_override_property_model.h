#pragma once

#include "colour_property_model.h"

#include <models/project/common_value.h>

#include <gorvik_core/bitvector.h>

#include <optional>

class IdChangeSet;

// The colour parameters in force for the selected fixtures or groups
// ("Colour"): each property holds one value when every selected object
// shares it and none otherwise, and edits go to the preset editor as
// overrides of its selection. The temperature, gamma, low-end boost and
// gains are kept as 32-bit values with -1 for "mixed", which an empty
// selection leaves as they were. The source of the colour-override proxy
// registered under PropertyId 4. Owned by the platform configuration; GUI
// thread only.
class ColourOverridePropertyModel : public ColourPropertyModel
{
    Q_OBJECT

public:
    // Not one of the named stack groups: overrides are never stacked.
    static constexpr StackGroup OverrideStackGroup = StackGroup(10);
    static constexpr qint32 Mixed = -1;

    ColourOverridePropertyModel(PresetEditor& presetEditor, Solvenor::SupportTracker& supportTracker,
                                QObject* parent);
    ~ColourOverridePropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    // Hands the edit to the preset editor as an override; always true.
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;

    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    // The merged support of the selected groups (kind 3), while uniformity is
    // on for all of them; none for other selections.
    void refreshSolvenorSupportData(unsigned int kind, bitvector const& selection);

public slots:
    void onSolvenorSupportChange(Archive::ObjectIdSet const& scopeIds) override;
    void refresh() override;
    void resetToDefaults() override;

private:
    struct Aggregates {
        CommonValue<std::optional<quint16>> luminance;
        CommonValue<bool> overdrive;
        CommonValue<bool> limitEnabled;
        CommonValue<quint16> limitValue;
        CommonValue<bool> clarivaneEnabled;
        CommonValue<double> spectralPreference;
        CommonValue<double> spectralBoost;
        CommonValue<bool> spectralBalanceEnabled;
        CommonValue<double> redSpectralBalance;
        CommonValue<double> greenSpectralBalance;
        CommonValue<double> blueSpectralBalance;
        CommonValue<qint32> previewTemperature;
        CommonValue<quint32> previewBatchHash;
        CommonValue<Clarivane::Gains> previewGains;
        CommonValue<bool> extendedBitDepth;
        CommonValue<bool> nightveil;
        CommonValue<bool> solvenor;
        qint32 temperature = Mixed;
        qint32 gamma = Mixed;
        qint32 lowEndBoost = Mixed;
        qint32 intensityGain = Mixed;
        qint32 redGain = Mixed;
        qint32 greenGain = Mixed;
        qint32 blueGain = Mixed;
    };

    bool nightveilOn() const { return m_values.nightveil.isSingle() && m_values.nightveil.value(); }
    // The selected kind (panels count as fixtures) and its selection; kind
    // 0xFFFFFFFF and nothing when neither fixtures nor groups are selected.
    static unsigned int selectedKind(bitvector* selection);

    Aggregates m_values;
};
