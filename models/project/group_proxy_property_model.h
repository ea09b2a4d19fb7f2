#pragma once

#include <gorvik_widgets/models/abstract_proxy_property_model.h>

#include <array>
#include <limits>
#include <set>
#include <utility>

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
// group's geometry is driven. Live values arrive through callbacks that it
// registers with the live-control tracker and drops when it is destroyed.
// Made by the platform configuration (registered as PropertyId 2); GUI
// thread only.
class GroupProxyPropertyModel : public AbstractProxyPropertyModel
{
    Q_OBJECT

public:
    static constexpr unsigned int drivenFlag = 0x2000;
    static constexpr unsigned int liveFlag = 0x4000;

    GroupProxyPropertyModel(GroupPropertyModel* source, QObject* parent);
    ~GroupProxyPropertyModel() override;

    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;

    void onProjectOpened();
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal);

    // Rebuilds the entries and callbacks for the current group selection.
    void cacheControlIds();
    // Pairs of (current value, control object id) that drive the property.
    void setControlled(int propertyId, std::set<std::pair<double, unsigned>> const& drivers);
    void setControlled(int propertyId, double value, unsigned controlId);
    void controlValueChanged(int propertyId, double value);
    void resetControlValues();

private:
    struct ControlEntry {
        // 0 not driven, 1 one driver, 2 several drivers.
        int state = 0;
        double value = std::numeric_limits<double>::infinity();
    };

    void refreshSelection();
    ControlEntry const* entry(int propertyId) const;

    double m_positionStep = 1.0;
    std::array<ControlEntry, 3> m_entries{};
    bool m_liveControlEnabled = false;
    bool m_groupGeometryControlled = false;
};
