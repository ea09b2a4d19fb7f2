#pragma once

#include <models/live_control/live_control_proxy_property_model.h>

class GroupPropertyModel;
class IdChangeSet;

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive

// Stands between the group property model and the group panel and adds
// what live control does to groups: the offset x, offset y and rotation of
// the selected groups (properties 2 to 4) that a live control drives are
// marked (0x2000); while live control is enabled they show the live value
// added to the stored one, are marked in force (0x4000) and cannot be
// edited, and the anchor (5, 6) cannot be edited either when any selected
// group's geometry is driven. The entries follow the group selection rather
// than the profile alone. Made by the platform configuration (registered as
// PropertyId 2); GUI thread only.
class GroupProxyPropertyModel : public LiveControlProxyPropertyModel
{
    Q_OBJECT

public:
    static constexpr unsigned int drivenFlag = 0x2000;
    static constexpr unsigned int liveFlag = 0x4000;

    GroupProxyPropertyModel(GroupPropertyModel* source, QObject* parent);

    Flags flags(int propertyId) const override;

    // Reads the position step and the enable flag; the entries wait for the
    // next selection change.
    void onProjectOpened() override;
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    // Takes the enable flag of a changed profile and rebuilds for the current
    // selection.
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal) override;

protected:
    void cacheControlIds() override;
    void resetControlValues() override;
    QVariant applyControlValue(int propertyId, QVariant const& sourceValue, double controlValue) const override;
    void emitAll() override;
    int propertyIdToIndex(int propertyId) const override;
    int controllableToPropertyId(Controllable::Property property) const override;

private:
    void refreshSelection();

    double m_positionStep = 1.0;
    bool m_groupGeometryControlled = false;
};
