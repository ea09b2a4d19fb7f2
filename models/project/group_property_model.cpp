/*
 * Caches what the selected groups have in common, which is name, colour, lock and their geometry
 * in the edit preset, and turns panel edits into commands on that selection. refresh() is the one
 * place that fills those cached values; value() and flags() only read them. The setters leave the
 * cache alone: they execute a command, and new values arrive when one of the change handlers calls
 * refresh(). Preset changes are followed only between onProjectOpened() and onProjectClosed(),
 * which connect and disconnect the preset editor's notifier.
 */
#include "group_property_model.h"

#include "common_value.h"
#include "current_selection.h"

#include <appengine/halcyte_selection_manager.h>
#include <models/presets/preset_editor.h>

#include <commands/archive_command.h>
#include <commands/groups/offset_group_rotation_command.h>
#include <commands/groups/set_group_anchor_pos_command.h>
#include <commands/groups/set_group_colour_command.h>
#include <commands/groups/set_group_locked_command.h>
#include <commands/groups/set_group_name_command.h>
#include <commands/groups/set_group_offset_command.h>
#include <commands/groups/set_group_rotation_command.h>

#include <models/canvas/geometry/geometry_cache.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QRectF>
#include <QTransform>

#include <array>
#include <optional>

namespace {

// Falls back to a default Transformation when there is no edit preset or it has no position
// preset, so the callers below need no null checks of their own.
PositionPreset::Transformation groupPropertyTransformation(Preset const* editPreset, unsigned int groupId)
{
    PositionPreset const* const positions = editPreset ? editPreset->positionPreset() : nullptr;
    return positions ? positions->transformation(groupId) : PositionPreset::Transformation();
}

// The point of the members' bounding box that the edge bits name.
std::optional<QPointF> groupPropertyAnchorPoint(QRectF const& r, int edges)
{
    // The cases are exact bit combinations, so opposite edges such as top with bottom reach the
    // default and give no point. For a box at (10, 20) that is 100 wide and 40 high, 0 gives (60,
    // 40), top alone (60, 20) and bottom with right (110, 60).
    switch (edges) {
    case 0:
        return QPointF(r.x() + r.width() / 2, r.y() + r.height() / 2);
    case Gorvik::TopEdge:
        return QPointF(r.x() + r.width() / 2, r.y());
    case Gorvik::LeftEdge:
        return QPointF(r.x(), r.y() + r.height() / 2);
    case Gorvik::TopEdge | Gorvik::LeftEdge:
        return QPointF(r.x(), r.y());
    case Gorvik::BottomEdge:
        return QPointF(r.x() + r.width() / 2, r.y() + r.height());
    case Gorvik::LeftEdge | Gorvik::BottomEdge:
        return QPointF(r.x(), r.y() + r.height());
    case Gorvik::RightEdge:
        return QPointF(r.x() + r.width(), r.y() + r.height() / 2);
    case Gorvik::TopEdge | Gorvik::RightEdge:
        return QPointF(r.x() + r.width(), r.y());
    case Gorvik::BottomEdge | Gorvik::RightEdge:
        return QPointF(r.x() + r.width(), r.y() + r.height());
    default:
        return std::nullopt;
    }
}

} // namespace

// The editor may be null, and is then never asked for its notifier. No signal is connected here;
// that waits for onProjectOpened().
GroupPropertyModel::GroupPropertyModel(PresetEditor* presetEditor, QObject* parent)
    : AbstractPropertyModel(parent)
    , m_presetEditor(presetEditor)
{
}

GroupPropertyModel::~GroupPropertyModel() = default;

QString GroupPropertyModel::name() const
{
    return tr("Group");
}

QVariant GroupPropertyModel::value(int propertyId) const
{
    // noValue is infinity, so every finite number passes the comparison and a value the selection
    // does not share comes out as an invalid QVariant, which is distinct from a real 0.
    auto const doubleValue = [](double v) { return v < noValue ? QVariant(v) : QVariant(); };
    switch (propertyId) {
    case NameProperty:
        return QVariant(m_name);
    case ColourProperty:
        return QVariant(m_colour);
    case OffsetXProperty:
        return doubleValue(m_offsetX);
    case OffsetYProperty:
        return doubleValue(m_offsetY);
    case RotationProperty:
        return doubleValue(m_rotation);
    case AnchorXProperty:
        return doubleValue(m_anchorX);
    case AnchorYProperty:
        return doubleValue(m_anchorY);
    case LockedProperty:
        return QVariant(m_locked);
    default:
        return QVariant();
    }
}

bool GroupPropertyModel::setValue(int propertyId, QVariant const& value)
{
    switch (propertyId) {
    case NameProperty:
        return setName(value.toString());
    case ColourProperty:
        // A value that cannot become a colour is passed on as an invalid QColor.
        return setColour(value.canConvert<QColor>() ? value.value<QColor>() : QColor());
    case OffsetXProperty:
        return setOffsetX(value.toDouble());
    case OffsetYProperty:
        return setOffsetY(value.toDouble());
    case RotationProperty:
        return setRotation(value.toDouble());
    case AnchorXProperty:
        return setAnchorX(value.toDouble());
    case AnchorYProperty:
        return setAnchorY(value.toDouble());
    case AnchorPointProperty:
        return setAnchorPoint(Gorvik::Edges(int(value.toUInt())));
    case LockedProperty:
        return setLocked(value.toBool());
    default:
        return false;
    }
}

bool GroupPropertyModel::offsetValue(int propertyId, QVariant const& steps)
{
    // The step count is cut towards zero: 2.7 becomes 2 and -0.5 becomes 0.
    int const count = int(steps.toDouble());
    switch (propertyId) {
    case OffsetXProperty:
        return offsetOffsetX(count);
    case OffsetYProperty:
        return offsetOffsetY(count);
    case RotationProperty:
        return offsetRotation(count);
    case AnchorXProperty:
        return offsetAnchorX(count);
    case AnchorYProperty:
        return offsetAnchorY(count);
    default:
        return false;
    }
}

AbstractPropertyModel::Flags GroupPropertyModel::geometryFlags() const
{
    // One locked group in the selection makes the geometry of the whole selection read-only. The
    // lock itself takes the default case of flags() and stays editable, otherwise a lock could not
    // be lifted from the panel.
    return (m_locked || !m_canvasEditsEnabled) ? Flags(Visible) : Flags(Visible | Editable);
}

AbstractPropertyModel::Flags GroupPropertyModel::flags(int propertyId) const
{
    switch (propertyId) {
    case NameProperty:
        // The extra flag tells a view that the name shown was made up by refresh() for an unnamed
        // group and is not stored in it.
        return m_defaultName ? Flags(Visible | Editable | Flag(defaultNameFlag)) : Flags(Visible | Editable);
    case OffsetXProperty:
    case OffsetYProperty:
    case AnchorXProperty:
    case AnchorYProperty:
        return geometryFlags();
    case RotationProperty: {
        Flags f = geometryFlags();
        // Mode 0 clears Visible and keeps Editable only if geometryFlags() had granted it: Visible
        // | Editable becomes Editable alone, and Visible alone becomes no flag at all. Mode 1 adds
        // a flag to what is there, and other modes leave the flags as they are.
        if (m_panelRotationMode == 0)
            f &= Editable;
        else if (m_panelRotationMode == 1)
            f |= Flags(Flag(axisAlignedRotationFlag));
        return f;
    }
    default:
        return Flags(Visible | Editable);
    }
}

void GroupPropertyModel::onProjectOpened(PlatformDefinition const& definition)
{
    int const rotationMode = int(definition.getPanelRotationMode());
    // The mode only affects the flags of the rotation, so that property alone is announced, and
    // only when the mode really differs from the previous project's.
    if (rotationMode != m_panelRotationMode) {
        m_panelRotationMode = rotationMode;
        emitFlagsChanged(RotationProperty);
    }
    if (Archive::ConstObjectPtr<CanvasProperties> const canvas{Archive::get(Halcyte::canvasPropertiesTag)})
        refreshCanvasProperties(*canvas);
    refresh();
    // Qt::UniqueConnection keeps a second opening without a close in between from connecting
    // twice, which would run refresh() twice for each change. It works only with a member function
    // as the slot, not with a lambda.
    if (m_presetEditor)
        connect(m_presetEditor->notifier(), &PresetEditorNotifier::changed, this, &GroupPropertyModel::onPresetChanged,
                Qt::UniqueConnection);
}

void GroupPropertyModel::onProjectClosed()
{
    // Removes every connection from the notifier to this model. The cached values are not cleared;
    // they stay until the next refresh() that finds groups selected.
    if (m_presetEditor)
        disconnect(m_presetEditor->notifier(), nullptr, this, nullptr);
}

void GroupPropertyModel::onPresetChanged(unsigned int flags)
{
    // The flags are a bit set and may carry several changes at once; the position bit alone
    // concerns the values shown here.
    if (flags & PresetEditorNotifier::PositionChange)
        refresh();
}

void GroupPropertyModel::onGroupArrayChange(Archive::ArrayChangeSignal const&)
{
    refresh();
}

void GroupPropertyModel::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // If the new object is not a CanvasProperties, the step and the edit switch keep their last
    // values.
    if (auto const* canvas = dynamic_cast<CanvasProperties const*>(signal.newObject.object()))
        refreshCanvasProperties(*canvas);
}

void GroupPropertyModel::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    // Deselected groups matter as much as selected ones, since taking one away can turn a mixed
    // value into a common one.
    if (deselected.contains(Halcyte::GROUP_ARRAY_ID) || selected.contains(Halcyte::GROUP_ARRAY_ID))
        refresh();
}

void GroupPropertyModel::refreshCanvasProperties(CanvasProperties const& canvas)
{
    // The length of one step in offsetValue(). With interpolation and a pixel pitch of 0.5, three
    // steps move a group by 1.5; without interpolation they move it by 3.
    m_positionStep = canvas.interpolated ? canvas.pixelPitch : 1.0;
    // The switch is stored before the signals go out, because geometryFlags() reads it when a
    // listener asks for the new flags.
    if (canvas.canvasEditsEnabled != m_canvasEditsEnabled) {
        m_canvasEditsEnabled = canvas.canvasEditsEnabled;
        for (int id : {OffsetXProperty, OffsetYProperty, RotationProperty, AnchorXProperty, AnchorYProperty})
            emitFlagsChanged(id);
    }
}

void GroupPropertyModel::refresh()
{
    HalcyteSelectionManager const* const manager = HalcyteSelectionManager::get();
    // While another kind of object is selected the cached values stay frozen and nothing is
    // emitted.
    if (!manager || manager->selectedArrayId() != Halcyte::GROUP_ARRAY_ID)
        return;
    // The old values are kept so that signals go out below only for what really changed.
    QString const oldName = m_name;
    QColor const oldColour = m_colour;
    double const oldValues[] = {m_offsetX, m_offsetY, m_rotation, m_anchorX, m_anchorY};
    bool const oldLocked = m_locked;

    Archive::ConstObjectPtr<Preset> const editPreset(Archive::get(Halcyte::editPresetTag));
    bitvector const& selection = manager->getSelection(Halcyte::GROUP_ARRAY_ID);
    CommonValue<QString> name;
    CommonValue<QColor> colour;
    std::array<CommonValue<double>, 5> values;
    // Locked as soon as any selected group is.
    bool locked = false;
    for (auto id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id)) {
        Archive::ConstObjectPtr<Group> const group(
            Archive::get(Halcyte::GROUP_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
        // An id that names no group is passed over; the others still count.
        if (!group)
            continue;
        PositionPreset::Transformation const t = groupPropertyTransformation(editPreset.get(), unsigned(id));
        // The preset holds the anchor relative to the offset, while the panel shows its canvas
        // position, hence the sum: offset 10 and anchor 5 show as 15. The order of these five must
        // match oldValues, newValues and geometryIds, which are paired by index.
        double const groupValues[] = {t.offset.x(), t.offset.y(), t.rotation, t.offset.x() + t.anchor.x(),
                                      t.offset.y() + t.anchor.y()};
        name.fold(group->name());
        colour.fold(group->colour());
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i].fold(groupValues[i]);
        locked = locked || group->isLocked();
    }
    bool defaultName = false;
    m_name = name.valueOr(QString());
    // Only a single selected group gets a generated name. With several groups an empty name stays
    // empty, whether the groups are unnamed or their names differ.
    if (selection.count() == 1 && m_name.isEmpty()) {
        m_name = Halcyte::groupName(unsigned(selection.find_first()));
        defaultName = true;
    }
    m_defaultName = defaultName;
    m_colour = colour.valueOr(QColor());
    m_offsetX = values[0].valueOr(noValue);
    m_offsetY = values[1].valueOr(noValue);
    m_rotation = values[2].valueOr(noValue);
    m_anchorX = values[3].valueOr(noValue);
    m_anchorY = values[4].valueOr(noValue);
    m_locked = locked;

    // Signals start only after every member is assigned, so a listener that calls value() or
    // flags() for another property sees the complete new state.
    if (m_name != oldName)
        emitValueChanged(NameProperty);
    if (m_colour != oldColour)
        emitValueChanged(ColourProperty);
    int const geometryIds[] = {OffsetXProperty, OffsetYProperty, RotationProperty, AnchorXProperty, AnchorYProperty};
    double const newValues[] = {m_offsetX, m_offsetY, m_rotation, m_anchorX, m_anchorY};
    for (std::size_t i = 0; i < std::size(newValues); ++i) {
        // Infinity equals infinity, so going from one mixed selection to another emits nothing for
        // that property.
        if (newValues[i] != oldValues[i])
            emitValueChanged(geometryIds[i]);
    }
    if (m_locked != oldLocked) {
        // A changed lock also changes whether the geometry can be edited, so the flags of those
        // five properties are announced along with the value.
        emitValueChanged(LockedProperty);
        for (int id : geometryIds)
            emitFlagsChanged(id);
    }
}

bool GroupPropertyModel::setName(QString const& name)
{
    return ArchiveCommand::execute(
        std::make_unique<SetGroupNameCommand>(currentSelection(Halcyte::GROUP_ARRAY_ID), name));
}

bool GroupPropertyModel::setColour(QColor const& colour)
{
    return ArchiveCommand::execute(
        std::make_unique<SetGroupColourCommand>(currentSelection(Halcyte::GROUP_ARRAY_ID), colour));
}

// Assigns one coordinate in all selected groups and keeps the other one of each. The member
// pointer is &QPointF::rx or &QPointF::ry, both of which return a reference that can be written
// through.
bool GroupPropertyModel::setOffset(double& (QPointF::*coordinate)(), double value)
{
    bitvector const& selection = currentSelection(Halcyte::GROUP_ARRAY_ID);
    Archive::ConstObjectPtr<Preset> const editPreset(Archive::get(Halcyte::editPresetTag));
    auto command = std::make_unique<SetGroupOffsetCommand>(SetGroupOffsetCommand::noMergeKey);
    for (auto id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id)) {
        // The offset is read for each group separately: with groups at (1, 2) and (5, 6),
        // setOffsetX(9) sends (9, 2) and (9, 6).
        QPointF offset = groupPropertyTransformation(editPreset.get(), unsigned(id)).offset;
        (offset.*coordinate)() = value;
        command->addGroup(unsigned(id), offset);
    }
    return ArchiveCommand::execute(std::move(command));
}

bool GroupPropertyModel::setOffsetX(double x)
{
    return setOffset(&QPointF::rx, x);
}

bool GroupPropertyModel::setOffsetY(double y)
{
    return setOffset(&QPointF::ry, y);
}

bool GroupPropertyModel::setRotation(double degrees)
{
    return ArchiveCommand::execute(
        std::make_unique<SetGroupRotationCommand>(currentSelection(Halcyte::GROUP_ARRAY_ID), degrees));
}

// Takes a canvas position, the same quantity refresh() shows, and not the relative anchor held in
// the preset.
bool GroupPropertyModel::setAnchor(bool horizontal, double value)
{
    bitvector const& selection = currentSelection(Halcyte::GROUP_ARRAY_ID);
    Archive::ConstObjectPtr<Preset> const editPreset(Archive::get(Halcyte::editPresetTag));
    auto command = std::make_unique<SetGroupAnchorPosCommand>();
    for (auto id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id)) {
        PositionPreset::Transformation const t = groupPropertyTransformation(editPreset.get(), unsigned(id));
        // The coordinate that is not edited is rebuilt from the group's own offset and anchor.
        // With offset (10, 20) and anchor (5, 5), setAnchorX(40) asks for position (40, 25).
        QPointF const position =
            horizontal ? QPointF(value, t.offset.y() + t.anchor.y()) : QPointF(t.offset.x() + t.anchor.x(), value);
        command->addGroup(unsigned(id), t, position);
    }
    return ArchiveCommand::execute(std::move(command));
}

bool GroupPropertyModel::setAnchorX(double x)
{
    return setAnchor(true, x);
}

bool GroupPropertyModel::setAnchorY(double y)
{
    return setAnchor(false, y);
}

bool GroupPropertyModel::setAnchorPoint(Gorvik::Edges edges)
{
    bitvector const& selection = currentSelection(Halcyte::GROUP_ARRAY_ID);
    Archive::ConstObjectPtr<Preset> const editPreset(Archive::get(Halcyte::editPresetTag));
    GeometryCache* const geometry = GeometryCache::get();
    auto command = std::make_unique<SetGroupAnchorPosCommand>();
    for (auto id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id)) {
        Archive::ConstObjectPtr<Group> const group(
            Archive::get(Halcyte::GROUP_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
        // Groups that are gone are left out, and without a geometry cache so are all of them; the
        // command is still executed with whatever was added.
        if (!group || !geometry)
            continue;
        std::optional<QPointF> const point =
            groupPropertyAnchorPoint(geometry->fixturesBoundingRect(group->fixtureIds(), false), int(edges));
        if (!point)
            continue;
        // The point is taken from the members' box and then put through the group's current
        // transform, because addGroup() is given a canvas position here just as in setAnchor().
        QPointF const mapped = geometry->groupTransform(unsigned(id)).map(*point);
        command->addGroup(unsigned(id), groupPropertyTransformation(editPreset.get(), unsigned(id)), mapped);
    }
    return ArchiveCommand::execute(std::move(command));
}

bool GroupPropertyModel::setLocked(bool locked)
{
    return ArchiveCommand::execute(
        std::make_unique<SetGroupLockedCommand>(currentSelection(Halcyte::GROUP_ARRAY_ID), locked));
}

// Moves each selected group by the same distance, so differing offsets keep their differences,
// unlike setOffsetX(), which makes them equal. With a step of 0.25, -2 steps move by -0.5.
bool GroupPropertyModel::offsetOffsetX(int steps)
{
    return ArchiveCommand::execute(std::make_unique<SetGroupOffsetCommand>(
        currentSelection(Halcyte::GROUP_ARRAY_ID), QPointF(steps * m_positionStep, 0),
        SetGroupOffsetCommand::noMergeKey));
}

bool GroupPropertyModel::offsetOffsetY(int steps)
{
    return ArchiveCommand::execute(std::make_unique<SetGroupOffsetCommand>(
        currentSelection(Halcyte::GROUP_ARRAY_ID), QPointF(0, steps * m_positionStep),
        SetGroupOffsetCommand::noMergeKey));
}

bool GroupPropertyModel::offsetRotation(int steps)
{
    // The raw step count goes to the command; m_positionStep is a length and plays no part in a
    // rotation.
    return ArchiveCommand::execute(
        std::make_unique<OffsetGroupRotationCommand>(currentSelection(Halcyte::GROUP_ARRAY_ID), steps));
}

// Shifts the anchors by a distance in canvas units, where setAnchorX() would bring them all to one
// position.
bool GroupPropertyModel::offsetAnchorX(int steps)
{
    return ArchiveCommand::execute(
        std::make_unique<SetGroupAnchorPosCommand>(currentSelection(Halcyte::GROUP_ARRAY_ID),
                                                   QPointF(steps * m_positionStep, 0)));
}

bool GroupPropertyModel::offsetAnchorY(int steps)
{
    return ArchiveCommand::execute(
        std::make_unique<SetGroupAnchorPosCommand>(currentSelection(Halcyte::GROUP_ARRAY_ID),
                                                   QPointF(0, steps * m_positionStep)));
}
