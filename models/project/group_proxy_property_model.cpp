/*
 * Lays live control values over the stored offset and rotation of the selected groups and
 * withdraws editing of the anchor while their geometry is driven. The base class is given the
 * source model and the enable flag; the overrides here tell it which controls concern the
 * selection, which property each one drives and how a live value combines with a stored one. A
 * change of the group selection or of the profile goes through refreshSelection(), which ends in
 * the base class's rebuild().
 */
#include "group_proxy_property_model.h"

#include "current_selection.h"
#include "group_property_model.h"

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

#include <limits>

namespace {

// Offset x, offset y and rotation must keep consecutive ids in GroupPropertyModel, since an index
// is turned into an id by adding this first one.
constexpr int groupProxyFirstProperty = GroupPropertyModel::OffsetXProperty;
constexpr int groupProxyPropertyCount = 3;

} // namespace

// The virtual resetControlValues() is called from the constructor and so resolves to the version
// in this class, even for an object of a derived one.
GroupProxyPropertyModel::GroupProxyPropertyModel(GroupPropertyModel* source, QObject* parent)
    : LiveControlProxyPropertyModel(parent, drivenFlag, liveFlag)
{
    setSourceModel(source);
    // The entries exist, undriven, before the first selection.
    resetControlValues();
}

QVariant GroupProxyPropertyModel::applyControlValue(int propertyId, QVariant const& sourceValue,
                                                    double controlValue) const
{
    // Infinity stands for no live value and adds nothing.
    double const live = controlValue < std::numeric_limits<double>::infinity() ? controlValue : 0.0;
    if (propertyId == GroupPropertyModel::RotationProperty) {
        double rotation = sourceValue.toDouble() + live;
        // Brings the sum into the range above -180 up to and including 180: 170 plus 30 gives 200
        // and shows as -160, while -180 shows as 180.
        while (rotation <= -180.0)
            rotation += 360.0;
        while (rotation > 180.0)
            rotation -= 360.0;
        return QVariant(rotation);
    }
    // A live offset counts position steps, not canvas units: stored 4 with live 3 and a step of
    // 0.5 gives 5.5.
    return QVariant(sourceValue.toDouble() + live * m_positionStep);
}

AbstractPropertyModel::Flags GroupProxyPropertyModel::flags(int propertyId) const
{
    Flags f = LiveControlProxyPropertyModel::flags(propertyId);
    // The anchor has no entry of its own among the controlled properties, so its editability is
    // decided here. Only Editable is cleared; the other flags stay.
    if ((propertyId == GroupPropertyModel::AnchorXProperty || propertyId == GroupPropertyModel::AnchorYProperty)
        && m_groupGeometryControlled && isLiveControlEnabled())
        f.setFlag(Editable, false);
    return f;
}

void GroupProxyPropertyModel::onProjectOpened()
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    // Must follow the same rule as GroupPropertyModel::refreshCanvasProperties(), or live and
    // typed offsets would differ in scale.
    m_positionStep = canvas && canvas->interpolated ? canvas->pixelPitch : 1.0;
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::get(Halcyte::liveControlProfileTag));
    setLiveControlEnabled(profile && profile->enabled);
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
        setLiveControlEnabled(profile->enabled);
    refreshSelection();
}

void GroupProxyPropertyModel::refreshSelection()
{
    bitvector const& selection = currentSelection(Halcyte::GROUP_ARRAY_ID);
    // Set before rebuild(), because flags() reads it. An empty selection never reaches the
    // tracker.
    m_groupGeometryControlled = selection.any() && LiveControlTracker::get().isAnyGroupGeometryControlled(selection);
    rebuild();
}

void GroupProxyPropertyModel::cacheControlIds()
{
    bitvector const& selection = currentSelection(Halcyte::GROUP_ARRAY_ID);
    setControlledFrom(Halcyte::CONTROL_ARRAY_ID, [&selection](LiveControlValue const& control) {
        // The size check must stay ahead of test(), so that an id past the end of the selection
        // counts as not selected.
        return control.target == Controllable::Group && control.groupId != 0xFFFFFFFF
               && control.groupId < selection.size() && selection.test(control.groupId);
    });
}

void GroupProxyPropertyModel::resetControlValues()
{
    for (int index = 0; index < groupProxyPropertyCount; ++index)
        resetControlValue(groupProxyFirstProperty + index, std::numeric_limits<double>::infinity());
}

void GroupProxyPropertyModel::emitAll()
{
    for (int id : {GroupPropertyModel::OffsetXProperty, GroupPropertyModel::OffsetYProperty,
                   GroupPropertyModel::RotationProperty})
        emitValueChanged(id);
    // The anchor's flags are announced too, since they depend on live control although no live
    // value is added to the anchor here.
    for (int id : {GroupPropertyModel::OffsetXProperty, GroupPropertyModel::OffsetYProperty,
                   GroupPropertyModel::RotationProperty, GroupPropertyModel::AnchorXProperty,
                   GroupPropertyModel::AnchorYProperty})
        emitFlagsChanged(id);
}

int GroupProxyPropertyModel::propertyIdToIndex(int propertyId) const
{
    // Id 2 gives index 0 and id 4 gives 2; the anchor's 5 is out of range and gives -1.
    int const index = propertyId - groupProxyFirstProperty;
    return index >= 0 && index < groupProxyPropertyCount ? index : -1;
}

int GroupProxyPropertyModel::controllableToPropertyId(Controllable::Property property) const
{
    switch (property) {
    case Controllable::XOffset:
        return GroupPropertyModel::OffsetXProperty;
    case Controllable::YOffset:
        return GroupPropertyModel::OffsetYProperty;
    case Controllable::RotationOffset:
        return GroupPropertyModel::RotationProperty;
    default:
        return -1;
    }
}
