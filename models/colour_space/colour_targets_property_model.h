#pragma once

#include <models/project/common_value.h>
#include <models/stages/stacking_property_model.h>

#include <halcyte_objects/gravisk/gravisk_targets.h>

class IdChangeSet;
class QAction;

// The frame of the two models that edit the dynamic-calibration targets of
// the selection (video inputs or fixture types): the targets of the selected
// items merged into one value per property (4 to 17), their flags, the
// announcement of every change, and the "Reset To Defaults" action (index 0).
// The subclasses decide what is selected, where the targets come from and
// which command a write executes. Owned by the platform configuration; GUI
// thread only.
class ColourTargetsPropertyModel : public StackingPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        TargetsTypeProperty = 4,
        RedTargetTypeProperty = 5,
        RedTargetXProperty = 6,
        RedTargetYProperty = 7,
        GreenTargetTypeProperty = 8,
        GreenTargetXProperty = 9,
        GreenTargetYProperty = 10,
        BlueTargetTypeProperty = 11,
        BlueTargetXProperty = 12,
        BlueTargetYProperty = 13,
        WhiteTargetTypeProperty = 14,
        WhiteTargetXProperty = 15,
        WhiteTargetYProperty = 16,
        WhiteTemperatureProperty = 17,
    };

    // The targets of the selected items, one merged value per property in
    // property order.
    struct ColourTargetsPropertyValues {
        CommonValue<Gravisk::RgbTargets> targetsType;
        CommonValue<Gravisk::RgbTargets> redTargetType;
        CommonValue<double> redTargetX;
        CommonValue<double> redTargetY;
        CommonValue<Gravisk::RgbTargets> greenTargetType;
        CommonValue<double> greenTargetX;
        CommonValue<double> greenTargetY;
        CommonValue<Gravisk::RgbTargets> blueTargetType;
        CommonValue<double> blueTargetX;
        CommonValue<double> blueTargetY;
        CommonValue<Gravisk::WhiteTargets> whiteTargetType;
        CommonValue<double> whiteTargetX;
        CommonValue<double> whiteTargetY;
        CommonValue<quint16> whiteTemperature;
    };

    ColourTargetsPropertyModel(StackGroup group, QObject* parent);
    ~ColourTargetsPropertyModel() override;

    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;
    // The reset action at index 0; null for any other index.
    QAction* action(int index) const override;
    void retranslate() override;
    void onProjectOpened() override;
    void onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal) override;
    void onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal) override;

    virtual bool isAnySelected() const = 0;
    virtual void handleSelectionChangeInternal(IdChangeSet const& deselected, IdChangeSet const& selected);
    virtual ColourTargetsPropertyValues& propertyValues() = 0;
    virtual ColourTargetsPropertyValues const& propertyValues() const = 0;
    virtual void resetToDefaults() = 0;

    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    // Stores the values and announces what differs from the stored ones.
    void applyPropertyChanges(ColourTargetsPropertyValues const& values);
    void refreshActions();

protected:
    // Property 4 is single and not "Match Input".
    bool targetsEditable() const;

private:
    QAction* m_resetAction = nullptr;
};
