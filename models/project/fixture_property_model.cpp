/*
 * Folds the stored values of the selected fixtures into one cached set for a property panel and
 * turns edits into commands. refresh() reads the selection, the edit preset's group offsets and
 * the fixture templates, then signals the properties whose cached value changed; value() and
 * flags() answer from that cache without reading the database. The setters leave the cache alone:
 * they execute a command over the selection, and the cache follows when refresh() next runs.
 * Platform limits arrive through onProjectOpened(), the canvas edit switch and the nudge step
 * through refreshCanvasProperties().
 */
#include "fixture_property_model.h"

#include "current_selection.h"
#include "fixture_type_chooser.h"

#include <models/prompts/user_prompts.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>

#include <commands/archive_command.h>
#include <commands/fixtures/change_fixture_type_command.h>
#include <commands/transforms/lock_fixtures_command.h>
#include <commands/transforms/move_fixtures_command.h>
#include <commands/transforms/reorient_fixtures_command.h>
#include <commands/transforms/rotate_fixtures_command.h>

#include <fixture_library/fixture_library.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/array_change.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <os/logging.h>

#include <QAction>
#include <QKeySequence>
#include <QPointF>

#include <map>

namespace {

// The group's offset in the edit preset; none for an ungrouped fixture.
QPointF fixturePropertyGroupOffset(PositionPreset const* preset, unsigned int groupId)
{
    // A null point leaves positions unchanged, so refresh() can add and setPosition() subtract the
    // result without a special case.
    if (!preset || groupId == Fixture::noGroup)
        return QPointF();
    return preset->transformation(groupId).offset;
}

// One part at its all-ones value is enough to make the key unset. changeFixtureType() relies on
// this to recognise a cancelled choice.
bool fixturePropertyKeyIsValid(FixTemplateKey const& key)
{
    return key.manufacturerId != 0xFFFF && key.familyId != 0xFF && key.productId != 0xFF;
}

} // namespace

FixturePropertyModel::FixturePropertyModel(FixtureLibrary* library, QObject* parent)
    : AbstractPropertyModel(parent)
    , m_library(library)
{
    m_changeTypeAction = new QAction(this);
    // Matches the initial empty m_typeClass. refresh() touches this action only when the class
    // changes, so the two must start out in agreement.
    m_changeTypeAction->setEnabled(false);
    m_reorientAction = new QAction(this);
    m_reorientAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_R));
    m_reorientAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/reorient_fixture_16x16.png")}));
    HalcyteActions::changeFixtureType = m_changeTypeAction;
    HalcyteActions::reorientFixture = m_reorientAction;
    connect(m_changeTypeAction, &QAction::triggered, this, &FixturePropertyModel::changeFixtureType);
    connect(m_reorientAction, &QAction::triggered, this, &FixturePropertyModel::reorientSelection);
    // Sets texts on both actions, so it has to come after they are created.
    retranslate();
}

// The actions are children of this object and are deleted in the QObject destructor, after this
// body. Each pointer is compared first, so that the actions of a model constructed later, which
// has overwritten the pointers, stay registered.
FixturePropertyModel::~FixturePropertyModel()
{
    // The process-wide pointers must not outlive the actions.
    if (HalcyteActions::changeFixtureType == m_changeTypeAction)
        HalcyteActions::changeFixtureType = nullptr;
    if (HalcyteActions::reorientFixture == m_reorientAction)
        HalcyteActions::reorientFixture = nullptr;
}

QString FixturePropertyModel::name() const
{
    return tr("Fixture");
}

QVariant FixturePropertyModel::value(int propertyId) const
{
    // noValue is infinity, so a finite number passes the comparison, while the marker for "none or
    // mixed" turns into an invalid QVariant and the field shows no number.
    auto const doubleValue = [](double v) { return v < noValue ? QVariant(v) : QVariant(); };
    switch (propertyId) {
    case ManufacturerProperty:
        return m_manufacturer.isEmpty() ? QVariant() : QVariant(m_manufacturer);
    case TypeNameProperty:
        return m_typeName.isEmpty() ? QVariant() : QVariant(m_typeName);
    case ResolutionProperty:
        return m_resolution.toVariant();
    case MaxFrameRateProperty:
        return m_maxFrameRate.toVariant();
    case GroupProperty:
        // Unlike its neighbours this hands out the raw marker: the reader gets -2 for no selection
        // or differing groups, not an invalid QVariant.
        return QVariant(m_groupId);
    case XProperty:
        return doubleValue(m_x);
    case YProperty:
        return doubleValue(m_y);
    case RotationProperty:
        return doubleValue(m_rotation);
    case LockedProperty:
        return QVariant(m_locked);
    default:
        return QVariant();
    }
}

bool FixturePropertyModel::setValue(int propertyId, QVariant const& value)
{
    switch (propertyId) {
    case XProperty:
        return setXPosition(value.toDouble());
    case YProperty:
        return setYPosition(value.toDouble());
    case RotationProperty:
        return setRotation(value.toDouble());
    case LockedProperty:
        return setLocked(value.toBool());
    default:
        return false;
    }
}

// Steps are counts, not distances: the position offsets multiply them by m_positionStep, while the
// rotation passes them to its command unscaled.
bool FixturePropertyModel::offsetValue(int propertyId, QVariant const& steps)
{
    switch (propertyId) {
    case XProperty:
        return offsetXPosition(steps.toDouble());
    case YProperty:
        return offsetYPosition(steps.toDouble());
    case RotationProperty:
        return offsetRotation(steps.toDouble());
    default:
        return false;
    }
}

// Shared by X, Y and rotation, so whatever changes m_locked or m_canvasEditsEnabled must emit
// flagsChanged for all three. The lock property does not go through here and stays editable,
// otherwise a locked fixture could not be unlocked.
AbstractPropertyModel::Flags FixturePropertyModel::geometryFlags() const
{
    return (m_locked || !m_canvasEditsEnabled) ? Flags(Visible) : Flags(Visible | Editable);
}

AbstractPropertyModel::Flags FixturePropertyModel::flags(int propertyId) const
{
    switch (propertyId) {
    case MaxFrameRateProperty:
        // Leaving out Visible is what hides the row on platforms without the high frame rate
        // capability.
        return m_frameRateShown ? Flags(Visible | Editable) : Flags(Editable);
    case XProperty:
    case YProperty:
        return geometryFlags();
    case RotationProperty: {
        Flags f = geometryFlags();
        // Masking drops Visible and keeps Editable if it was set: an unlocked fixture goes from
        // Visible | Editable to Editable alone, which hides the rotation. Mode 1 keeps the row and
        // adds the right-angle bit; other modes leave the geometry flags as they are.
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

QAction* FixturePropertyModel::action(int index) const
{
    switch (index) {
    case 0:
        return m_changeTypeAction;
    case 1:
        return m_reorientAction;
    default:
        return nullptr;
    }
}

void FixturePropertyModel::retranslate()
{
    m_changeTypeAction->setText(tr("Change Type..."));
    m_changeTypeAction->setToolTip(tr("Change the type of the selected fixtures"));
    m_changeTypeAction->setStatusTip(tr("Change the type of the selected fixtures"));
    m_reorientAction->setText(tr("Reorient"));
    // arg() replaces both %1 markers with the same degree sign, giving "90° or 180°". A
    // translation has to keep the marker wherever it wants the sign.
    QString const reorientTip = tr("Change fixture's orientation in steps of 90%1 or 180%1").arg(QChar(0x00B0));
    m_reorientAction->setToolTip(reorientTip);
    m_reorientAction->setStatusTip(reorientTip);
}

// Compares with the cached platform settings and signals just the differences. The defaults, frame
// rate hidden and mode 2, match the state of a new model, in which the reorient action is visible.
void FixturePropertyModel::onProjectOpened(PlatformDefinition const& definition)
{
    bool const frameRateShown = definition.hasCapability(PlatformDefinition::HighFrameRateCanvas);
    if (frameRateShown != m_frameRateShown) {
        m_frameRateShown = frameRateShown;
        emitFlagsChanged(MaxFrameRateProperty);
    }
    int const rotationMode = int(definition.getPanelRotationMode());
    if (rotationMode != m_panelRotationMode) {
        m_panelRotationMode = rotationMode;
        // Mode 0 hides the rotation row in flags(), so the action that changes the orientation
        // disappears with it.
        m_reorientAction->setVisible(rotationMode != 0);
        emitFlagsChanged(RotationProperty);
    }
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    // Without canvas properties the previous step and edit switch stay in force. In a new model
    // that step is 0, so position offsets move nothing until canvas properties have been read.
    if (canvas)
        refreshCanvasProperties(*canvas);
}

void FixturePropertyModel::onProjectClosed()
{
    // The values follow the selection, which empties with the project.
}

void FixturePropertyModel::onFixtureArrayChange(Archive::ArrayChange<Fixture> const&)
{
    refresh();
}

void FixturePropertyModel::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // The pointer cast yields null for a missing object or one of another type, and the signal is
    // then ignored.
    if (auto const* canvas = dynamic_cast<CanvasProperties const*>(signal.newObject.object()))
        refreshCanvasProperties(*canvas);
}

void FixturePropertyModel::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    // Both sets count: removing fixtures from the selection can turn a mixed value into a single
    // one just as adding them can do the reverse.
    if (deselected.contains(Halcyte::FIXTURE_ARRAY_ID) || selected.contains(Halcyte::FIXTURE_ARRAY_ID))
        refresh();
}

void FixturePropertyModel::refreshCanvasProperties(CanvasProperties const& canvas)
{
    // With interpolation one step is one pixel pitch, otherwise one unit: at a pitch of 2.5, three
    // steps move 7.5 or 3. No signal is needed, since neither value() nor flags() exposes the step
    // and the offset methods read it when they run.
    m_positionStep = canvas.interpolated ? canvas.pixelPitch : 1.0;
    if (canvas.canvasEditsEnabled != m_canvasEditsEnabled) {
        m_canvasEditsEnabled = canvas.canvasEditsEnabled;
        emitFlagsChanged(XProperty);
        emitFlagsChanged(YProperty);
        emitFlagsChanged(RotationProperty);
    }
}

// Works in two phases: fold the whole selection into local values, then compare with the cache.
// Each member is stored before its signal, so a listener asking value() gets the new one; a
// listener that reads a different property during an early signal may still see its former value.
// With nothing selected, the folds stay in the none state and the fields go blank.
void FixturePropertyModel::refresh()
{
    Archive::ConstObjectPtr<Preset> const editPreset(Archive::get(Halcyte::editPresetTag));
    PositionPreset const* const positions = editPreset ? editPreset->positionPreset() : nullptr;
    bitvector const& selection = currentSelection(Halcyte::FIXTURE_ARRAY_ID);

    CommonValue<int> templateId;
    CommonValue<int> groupId;
    CommonValue<double> x;
    CommonValue<double> y;
    CommonValue<double> rotation;
    CommonValue<FixtureClass> typeClass;
    CommonValue<QSize> resolution;
    CommonValue<double> maxFrameRate;
    // Locked as soon as any selected fixture, or the group of one, is.
    bool locked = false;
    for (auto id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id)) {
        Archive::ConstObjectPtr<Fixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
        if (!fixture)
            continue;
        // Shows where the fixture stands on the canvas: a stored X of 100 in a group offset by 25
        // reads 125. setPosition() does the reverse, so both must use the same preset.
        QPointF const position = fixture->position() + fixturePropertyGroupOffset(positions, fixture->groupId());
        bool groupLocked = false;
        if (fixture->groupId() != Fixture::noGroup) {
            Archive::ConstObjectPtr<Group> const group(
                Archive::get(Halcyte::GROUP_ARRAY_ID, fixture->groupId(), Archive::CurrentDatabase));
            // A group that cannot be found counts as unlocked.
            groupLocked = group && group->isLocked();
        }
        Archive::ConstObjectPtr<FixtureTemplate> const type(
            Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId(), Archive::CurrentDatabase));
        if (type) {
            typeClass.fold(type->fixtureClass());
            // A zero dimension means there is nothing to fold, rather than a value that differs. A
            // 128 by 64 type selected with a type of 0 pixels still shows 128 by 64, though the
            // type name goes blank because the templates differ. The frame rate below is treated
            // alike.
            if (type->horizontalPixels() != 0 && type->verticalPixels() != 0)
                resolution.fold(QSize(int(type->horizontalPixels()), int(type->verticalPixels())));
            if (type->maxFrameRate() != 0)
                maxFrameRate.fold(type->maxFrameRate());
        }
        templateId.fold(int(fixture->templateId()));
        // The no-group id is folded like a real one, so a grouped and an ungrouped fixture
        // together are mixed.
        groupId.fold(int(fixture->groupId()));
        x.fold(position.x());
        y.fold(position.y());
        rotation.fold(fixture->rotation());
        locked = locked || fixture->isLocked() || groupLocked;
    }

    // Infinity equals itself, so a coordinate that stays mixed sends no repeated signal. The fold
    // compares doubles exactly: the smallest difference between two fixtures makes the field
    // blank.
    if (x.valueOr(noValue) != m_x) {
        m_x = x.valueOr(noValue);
        emitValueChanged(XProperty);
    }
    if (y.valueOr(noValue) != m_y) {
        m_y = y.valueOr(noValue);
        emitValueChanged(YProperty);
    }
    if (rotation.valueOr(noValue) != m_rotation) {
        m_rotation = rotation.valueOr(noValue);
        emitValueChanged(RotationProperty);
    }
    if (locked != m_locked) {
        m_locked = locked;
        // The action starts enabled and m_locked starts false, so updating on change is enough. An
        // empty selection counts as unlocked and leaves it enabled; reorientSelection() handles
        // that case.
        m_reorientAction->setEnabled(!locked);
        emitValueChanged(LockedProperty);
        emitFlagsChanged(XProperty);
        emitFlagsChanged(YProperty);
        emitFlagsChanged(RotationProperty);
    }
    if (groupId.valueOr(-2) != m_groupId) {
        m_groupId = groupId.valueOr(-2);
        emitValueChanged(GroupProperty);
    }

    // The id has no property of its own and is stored without a signal. What the views see are the
    // two names derived from it, which are compared as text below: switching between templates
    // with equal names signals nothing.
    m_templateId = templateId.valueOr(-2);
    QString manufacturer;
    QString typeName;
    // The marker -2 fails this test, so no type or differing types leave both names empty, which
    // value() reports as an invalid QVariant.
    if (m_templateId >= 0) {
        Archive::ConstObjectPtr<FixtureTemplate> const type(
            Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, unsigned(m_templateId), Archive::CurrentDatabase));
        if (type) {
            if (m_library)
                manufacturer = m_library->getManufacturerName(type->key().manufacturerId);
            typeName = type->name();
        }
    }
    if (manufacturer != m_manufacturer) {
        m_manufacturer = manufacturer;
        emitValueChanged(ManufacturerProperty);
    }
    if (typeName != m_typeName) {
        m_typeName = typeName;
        emitValueChanged(TypeNameProperty);
    }
    if (resolution != m_resolution) {
        m_resolution = resolution;
        emitValueChanged(ResolutionProperty);
    }
    if (maxFrameRate != m_maxFrameRate) {
        m_maxFrameRate = maxFrameRate;
        emitValueChanged(MaxFrameRateProperty);
    }
    if (typeClass != m_typeClass) {
        m_typeClass = typeClass;
        // Different types of the class Fixture can be changed together; selected types of
        // differing classes, another class or no type at all disable the action.
        m_changeTypeAction->setEnabled(typeClass.isSingle() && typeClass.value() == FixtureClass::Fixture);
    }
}

// Gives the selected fixtures the same X or the same Y and keeps the other coordinate of each. The
// targets are collected in one map, so that the whole edit is a single command and one undo step.
bool FixturePropertyModel::setPosition(bool horizontal, double value)
{
    bitvector const& selection = currentSelection(Halcyte::FIXTURE_ARRAY_ID);
    if (selection.none())
        return false;
    Archive::ConstObjectPtr<Preset> const editPreset(Archive::get(Halcyte::editPresetTag));
    PositionPreset const* const positions = editPreset ? editPreset->positionPreset() : nullptr;
    std::map<unsigned, QPointF> targets;
    for (auto id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id)) {
        Archive::ConstObjectPtr<Fixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
        // Selected ids without a fixture get no target. If none is left, the method returns false
        // below instead of executing an empty command.
        if (!fixture)
            continue;
        // The entered value is a canvas position, the group's offset included.
        QPointF const offset = fixturePropertyGroupOffset(positions, fixture->groupId());
        QPointF target = fixture->position();
        // Entering 125 for a fixture whose group is offset by 25 stores 100, which refresh() shows
        // as 125 again.
        if (horizontal)
            target.setX(value - offset.x());
        else
            target.setY(value - offset.y());
        targets[unsigned(id)] = target;
    }
    if (targets.empty())
        return false;
    return ArchiveCommand::execute(std::make_unique<MoveFixturesCommand>(targets, 0xFFFFFFFF));
}

bool FixturePropertyModel::setXPosition(double x)
{
    return setPosition(true, x);
}

bool FixturePropertyModel::setYPosition(double y)
{
    return setPosition(false, y);
}

// An absolute angle for the whole selection, so differing rotations become equal; offsetRotation()
// is the relative counterpart. The angle is passed on as given, without wrapping or rounding to
// right angles.
bool FixturePropertyModel::setRotation(double angle)
{
    bitvector const& selection = currentSelection(Halcyte::FIXTURE_ARRAY_ID);
    std::map<unsigned, double> rotations;
    for (auto id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id))
        rotations[unsigned(id)] = angle;
    if (rotations.empty())
        return false;
    return ArchiveCommand::execute(std::make_unique<RotateFixturesCommand>(rotations));
}

// The command receives fixture ids. As refresh() also counts the lock of a fixture's group, the
// property can still read locked after the fixtures themselves are unlocked.
bool FixturePropertyModel::setLocked(bool locked)
{
    bitvector const& selection = currentSelection(Halcyte::FIXTURE_ARRAY_ID);
    if (selection.none())
        return false;
    return ArchiveCommand::execute(std::make_unique<LockFixturesCommand>(selection, locked));
}

// Hands the command one shared displacement instead of targets, so it needs no group offsets and
// also works when the positions are mixed and the field is blank.
bool FixturePropertyModel::offsetXPosition(double steps)
{
    bitvector const& selection = currentSelection(Halcyte::FIXTURE_ARRAY_ID);
    if (selection.none())
        return false;
    return ArchiveCommand::execute(
        std::make_unique<MoveFixturesCommand>(selection, QPointF(steps * m_positionStep, 0), 0xFFFFFFFF));
}

bool FixturePropertyModel::offsetYPosition(double steps)
{
    bitvector const& selection = currentSelection(Halcyte::FIXTURE_ARRAY_ID);
    if (selection.none())
        return false;
    return ArchiveCommand::execute(
        std::make_unique<MoveFixturesCommand>(selection, QPointF(0, steps * m_positionStep), 0xFFFFFFFF));
}

bool FixturePropertyModel::offsetRotation(double steps)
{
    bitvector const& selection = currentSelection(Halcyte::FIXTURE_ARRAY_ID);
    if (selection.none())
        return false;
    return ArchiveCommand::execute(std::make_unique<RotateFixturesCommand>(selection, steps));
}

bool FixturePropertyModel::reorientSelection()
{
    bitvector const& selection = currentSelection(Halcyte::FIXTURE_ARRAY_ID);
    if (selection.none())
        return false;
    return ArchiveCommand::execute(std::make_unique<ReorientFixturesCommand>(selection));
}

bool FixturePropertyModel::changeFixtureType()
{
    FixtureTypeChooser::Function const& chooser = FixtureTypeChooser::installed();
    // Both are needed: the chooser takes the library by reference, so a null m_library must not
    // reach the call.
    if (!chooser || !m_library) {
        Logging::_gLog(Logging::UserError,
                       QStringLiteral("No fixture type chooser is installed; the type is unchanged"));
        return false;
    }
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    FixtureTemplate const* const common = selection ? selection->getSelectedFixtureTemplate() : nullptr;
    // Without a common template the chooser starts from a default-constructed key.
    FixTemplateKey const current = common ? common->key() : FixTemplateKey();
    FixTemplateKey const chosen = chooser(current, m_typeClass, *m_library, UserPrompts::current().dialogParent());
    // A cancelled dialog returns the unset key, and picking the current type again would change
    // nothing; neither leaves an entry in the undo history.
    if (!fixturePropertyKeyIsValid(chosen) || chosen == current)
        return false;
    // The selection is read after the chooser returns, so the command applies to what is selected
    // at that moment.
    return ArchiveCommand::execute(
        std::make_unique<ChangeFixtureTypeCommand>(currentSelection(Halcyte::FIXTURE_ARRAY_ID), chosen));
}
