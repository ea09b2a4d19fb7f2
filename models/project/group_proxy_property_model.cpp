#include "group_proxy_property_model.h"

#include "group_property_model.h"

#include <appengine/halcyte_selection_manager.h>

#include <commands/live_control_tracker.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <map>

namespace {

// Controllable properties X Offset, Y Offset and Rotation Offset map to the
// group properties 2, 3 and 4.
constexpr unsigned int groupProxyFirstGeometryControl = 14;
constexpr int groupProxyFirstProperty = GroupPropertyModel::OffsetXProperty;
constexpr unsigned int groupProxyGroupTarget = 2;

bitvector const& groupProxySelection()
{
    static bitvector const none;
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    return selection ? selection->getSelection(Halcyte::GROUP_ARRAY_ID) : none;
}

} // namespace

GroupProxyPropertyModel::GroupProxyPropertyModel(GroupPropertyModel* source, QObject* parent)
    : AbstractProxyPropertyModel(parent)
{
    setSourceModel(source);
}

GroupProxyPropertyModel::~GroupProxyPropertyModel()
{
    // The tracker outlives the model; its callbacks must not reach a dead one.
    LiveControlTracker::get().clearCallbacks(this);
}

GroupProxyPropertyModel::ControlEntry const* GroupProxyPropertyModel::entry(int propertyId) const
{
    int const index = propertyId - groupProxyFirstProperty;
    return index >= 0 && index < int(m_entries.size()) ? &m_entries[std::size_t(index)] : nullptr;
}

QVariant GroupProxyPropertyModel::value(int propertyId) const
{
    QVariant const source = AbstractProxyPropertyModel::value(propertyId);
    ControlEntry const* const driven = entry(propertyId);
    if (!m_liveControlEnabled || !source.isValid() || !driven || driven->state == 0)
        return source;
    if (driven->state == 2)
        return QVariant();
    double const live = driven->value < std::numeric_limits<double>::infinity() ? driven->value : 0.0;
    if (propertyId == GroupPropertyModel::RotationProperty) {
        double rotation = source.toDouble() + live;
        while (rotation <= -180.0)
            rotation += 360.0;
        while (rotation > 180.0)
            rotation -= 360.0;
        return QVariant(rotation);
    }
    return QVariant(source.toDouble() + live * m_positionStep);
}

AbstractPropertyModel::Flags GroupProxyPropertyModel::flags(int propertyId) const
{
    Flags f = AbstractProxyPropertyModel::flags(propertyId);
    ControlEntry const* const driven = entry(propertyId);
    if (driven && driven->state != 0) {
        f |= Flag(drivenFlag);
        if (m_liveControlEnabled) {
            f |= Flag(liveFlag);
            f.setFlag(Editable, false);
        }
        return f;
    }
    if ((propertyId == GroupPropertyModel::AnchorXProperty || propertyId == GroupPropertyModel::AnchorYProperty)
        && m_groupGeometryControlled && m_liveControlEnabled)
        f.setFlag(Editable, false);
    return f;
}

void GroupProxyPropertyModel::onProjectOpened()
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    m_positionStep = canvas && canvas->interpolated ? canvas->pixelPitch : 1.0;
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::get(Halcyte::liveControlProfileTag));
    m_liveControlEnabled = profile && profile->enabled;
}

void GroupProxyPropertyModel::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    if (!deselected.contains(Halcyte::GROUP_ARRAY_ID) && !selected.contains(Halcyte::GROUP_ARRAY_ID))
        return;
    refreshSelection();
}

void GroupProxyPropertyModel::onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* profile = dynamic_cast<LiveControlProfile const*>(signal.newObject.object()))
        m_liveControlEnabled = profile->enabled;
    refreshSelection();
}

void GroupProxyPropertyModel::refreshSelection()
{
    bitvector const& selection = groupProxySelection();
    m_groupGeometryControlled = selection.any() && LiveControlTracker::get().isAnyGroupGeometryControlled(selection);
    cacheControlIds();
    for (int id : {GroupPropertyModel::OffsetXProperty, GroupPropertyModel::OffsetYProperty,
                   GroupPropertyModel::RotationProperty})
        emitValueChanged(id);
    for (int id : {GroupPropertyModel::OffsetXProperty, GroupPropertyModel::OffsetYProperty,
                   GroupPropertyModel::RotationProperty, GroupPropertyModel::AnchorXProperty,
                   GroupPropertyModel::AnchorYProperty})
        emitFlagsChanged(id);
}

void GroupProxyPropertyModel::cacheControlIds()
{
    resetControlValues();
    LiveControlTracker::get().clearCallbacks(this);
    bitvector const& selection = groupProxySelection();
    std::map<int, std::set<std::pair<double, unsigned>>> drivers;
    Archive::TypedObjectIterator<LiveControlValue> it =
        Archive::getIterator(Halcyte::CONTROL_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next()) {
        LiveControlValue const& control = *it;
        if (control.target != groupProxyGroupTarget || control.groupId == 0xFFFFFFFF)
            continue;
        if (control.property < groupProxyFirstGeometryControl || control.property > groupProxyFirstGeometryControl + 2)
            continue;
        if (control.groupId >= selection.size() || !selection.test(control.groupId))
            continue;
        int const propertyId = int(control.property - groupProxyFirstGeometryControl) + groupProxyFirstProperty;
        drivers[propertyId].emplace(control.value, it.current()->getObjectId());
    }
    for (auto const& [propertyId, set] : drivers)
        setControlled(propertyId, set);
}

void GroupProxyPropertyModel::setControlled(int propertyId, std::set<std::pair<double, unsigned>> const& drivers)
{
    if (!entry(propertyId))
        return;
    if (drivers.size() != 1) {
        m_entries[std::size_t(propertyId - groupProxyFirstProperty)].state = 2;
        return;
    }
    setControlled(propertyId, drivers.begin()->first, drivers.begin()->second);
}

void GroupProxyPropertyModel::setControlled(int propertyId, double value, unsigned controlId)
{
    if (!entry(propertyId))
        return;
    ControlEntry& driven = m_entries[std::size_t(propertyId - groupProxyFirstProperty)];
    if (controlId != 0xFFFFFFFF) {
        LiveControlTracker::get().setCallback(this, controlId,
                                              [this, propertyId](double v) { controlValueChanged(propertyId, v); });
        if (m_liveControlEnabled && value < std::numeric_limits<double>::infinity())
            driven.value = value;
    }
    driven.state = 1;
}

void GroupProxyPropertyModel::controlValueChanged(int propertyId, double value)
{
    if (!entry(propertyId))
        return;
    m_entries[std::size_t(propertyId - groupProxyFirstProperty)].value = value;
    if (m_liveControlEnabled)
        emitValueChanged(propertyId);
}

void GroupProxyPropertyModel::resetControlValues()
{
    m_entries.fill(ControlEntry());
}
