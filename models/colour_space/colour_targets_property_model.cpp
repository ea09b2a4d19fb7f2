/*
 * Reports the merged targets of a selection to the views and announces what changes in them. The
 * values live in the subclass and are reached through propertyValues(); applyPropertyChanges()
 * compares new ones with them field by field, stores the differences and emits a signal per
 * property. Flags are not stored but worked out on each call from the selection, the targets type
 * and the white type, so a change of either type must also announce the flags that hang on it. The
 * reset action is kept in step by refreshActions(), which runs after the base class or subclass
 * has handled an event.
 */
#include "colour_targets_property_model.h"

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QIcon>

namespace {

void registerColourTargetsMetaTypes()
{
    // The initialiser of the static runs once per process, however many models are built.
    static bool const registered = [] {
        qRegisterMetaType<Gravisk::RgbTargets>("Gravisk::RgbTargets");
        qRegisterMetaType<Gravisk::WhiteTargets>("Gravisk::WhiteTargets");
        return true;
    }();
    Q_UNUSED(registered)
}

// Stores the new value when it differs; whether it did.
template <typename T>
bool takeColourTarget(CommonValue<T>& stored, CommonValue<T> const& value)
{
    // Callers emit signals on true, so returning false for an equal value keeps a refresh without
    // changes silent.
    if (stored == value)
        return false;
    stored = value;
    return true;
}

} // namespace

ColourTargetsPropertyModel::ColourTargetsPropertyModel(StackGroup group, QObject* parent)
    : StackingPropertyModel(group, parent)
{
    registerColourTargetsMetaTypes();
    m_resetAction = new QAction(this);
    m_resetAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/reset_to_defaults_16x16.png")}));
    // Nothing is selected yet.
    m_resetAction->setEnabled(false);
    // The virtual call is resolved when the action is triggered, by which time the subclass that
    // implements it is fully built.
    connect(m_resetAction, &QAction::triggered, this, [this] { resetToDefaults(); });
    // Qualified because virtual dispatch in a constructor does not reach a subclass's override.
    ColourTargetsPropertyModel::retranslate();
}

ColourTargetsPropertyModel::~ColourTargetsPropertyModel() = default;

QVariant ColourTargetsPropertyModel::value(int propertyId) const
{
    ColourTargetsPropertyValues const& v = propertyValues();
    switch (propertyId) {
    case TargetsTypeProperty:
        return v.targetsType.toVariant();
    case RedTargetTypeProperty:
        return v.redTargetType.toVariant();
    case RedTargetXProperty:
        return v.redTargetX.toVariant();
    case RedTargetYProperty:
        return v.redTargetY.toVariant();
    case GreenTargetTypeProperty:
        return v.greenTargetType.toVariant();
    case GreenTargetXProperty:
        return v.greenTargetX.toVariant();
    case GreenTargetYProperty:
        return v.greenTargetY.toVariant();
    case BlueTargetTypeProperty:
        return v.blueTargetType.toVariant();
    case BlueTargetXProperty:
        return v.blueTargetX.toVariant();
    case BlueTargetYProperty:
        return v.blueTargetY.toVariant();
    case WhiteTargetTypeProperty:
        return v.whiteTargetType.toVariant();
    case WhiteTargetXProperty:
        return v.whiteTargetX.toVariant();
    case WhiteTargetYProperty:
        return v.whiteTargetY.toVariant();
    case WhiteTemperatureProperty:
        return v.whiteTemperature.toVariant();
    default:
        return StackingPropertyModel::value(propertyId);
    }
}

bool ColourTargetsPropertyModel::targetsEditable() const
{
    CommonValue<Gravisk::RgbTargets> const& type = propertyValues().targetsType;
    // A selection with mixed types has no single value and so counts as not editable; value() is
    // read only after isSingle() has held.
    return type.isSingle() && type.value() != Gravisk::RgbMatchInput;
}

AbstractPropertyModel::Flags ColourTargetsPropertyModel::flags(int propertyId) const
{
    bool const selected = isAnySelected();
    // With nothing selected the properties stay visible but read-only.
    Flags const f = selected ? Flags(Editable | Visible) : Flags(Visible);
    Flags const editableOrShown = targetsEditable() ? f : Flags(Visible);
    CommonValue<Gravisk::WhiteTargets> const& white = propertyValues().whiteTargetType;
    bool const temperatureWhite = white.isSingle() && white.value() == Gravisk::WhiteColourTemperature;
    // The range covers ids 5 to 14 and relies on the order of the enumerators.
    if (propertyId >= RedTargetTypeProperty && propertyId <= WhiteTargetTypeProperty)
        return editableOrShown;
    // A white given by temperature hides its coordinates, and the temperature property below is
    // hidden otherwise. With a selection of custom targets and a D65 white, ids 15 and 16 are
    // editable and visible while 17 is editable but hidden; with a colour temperature white, 17 is
    // visible and 15 and 16 are hidden.
    if (propertyId == WhiteTargetXProperty || propertyId == WhiteTargetYProperty)
        return temperatureWhite ? editableOrShown & ~Flags(Visible) : editableOrShown;
    if (propertyId == WhiteTemperatureProperty) {
        if (selected && temperatureWhite)
            return editableOrShown;
        return selected && targetsEditable() ? Flags(Editable) : Flags();
    }
    // The targets type itself lands here, so it stays editable under Match Input and the user can
    // leave that type again.
    return f;
}

QAction* ColourTargetsPropertyModel::action(int index) const
{
    return index == 0 ? m_resetAction : nullptr;
}

void ColourTargetsPropertyModel::retranslate()
{
    m_resetAction->setText(tr("Reset To Defaults"));
}

void ColourTargetsPropertyModel::onProjectOpened()
{
    // The base class handles the event first, since refreshActions() then asks it about the
    // stacking state.
    StackingPropertyModel::onProjectOpened();
    refreshActions();
}

void ColourTargetsPropertyModel::onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    StackingPropertyModel::onStackingPropertiesChange(signal);
    refreshActions();
}

void ColourTargetsPropertyModel::onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal)
{
    StackingPropertyModel::onStackingMemberStateChange(signal);
    refreshActions();
}

void ColourTargetsPropertyModel::handleSelectionChangeInternal(IdChangeSet const&, IdChangeSet const&) {}

void ColourTargetsPropertyModel::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    // The subclass takes over the new selection first, so that isAnySelected() answers for it when
    // the action is refreshed.
    handleSelectionChangeInternal(deselected, selected);
    refreshActions();
}

void ColourTargetsPropertyModel::refreshActions()
{
    m_resetAction->setEnabled(isAnySelected() && !isStackingActiveMember());
}

void ColourTargetsPropertyModel::applyPropertyChanges(ColourTargetsPropertyValues const& values)
{
    ColourTargetsPropertyValues& stored = propertyValues();
    if (takeColourTarget(stored.targetsType, values.targetsType)) {
        // The targets type decides through targetsEditable() whether the other targets can be
        // edited, so all ids from 4 to 17 are announced. The other fields still hold their old
        // values here; those that differ are announced again below once stored.
        for (int id = TargetsTypeProperty; id <= WhiteTemperatureProperty; ++id) {
            emitValueChanged(id);
            emitFlagsChanged(id);
        }
    }

    // Member pointers let one loop serve the three primaries, which differ only in their fields
    // and ids.
    struct Primary {
        CommonValue<Gravisk::RgbTargets> ColourTargetsPropertyValues::*type;
        CommonValue<double> ColourTargetsPropertyValues::*x;
        CommonValue<double> ColourTargetsPropertyValues::*y;
        int typeId;
    };
    using V = ColourTargetsPropertyValues;
    Primary const primaries[] = {
        {&V::redTargetType, &V::redTargetX, &V::redTargetY, RedTargetTypeProperty},
        {&V::greenTargetType, &V::greenTargetX, &V::greenTargetY, GreenTargetTypeProperty},
        {&V::blueTargetType, &V::blueTargetX, &V::blueTargetY, BlueTargetTypeProperty},
    };
    for (Primary const& p : primaries) {
        // The coordinates follow their type in the enum: 5 gives 6 and 7, 8 gives 9 and 10, 11
        // gives 12 and 13. Reordering the properties would send signals for the wrong ids.
        int const xId = p.typeId + 1;
        int const yId = p.typeId + 2;
        if (takeColourTarget(stored.*p.type, values.*p.type)) {
            emitValueChanged(p.typeId);
            emitValueChanged(xId);
            emitValueChanged(yId);
            emitFlagsChanged(xId);
            emitFlagsChanged(yId);
        }
        // A coordinate that changes under the same type, as in a drag, needs only its value
        // announced. An id may be emitted twice in one call.
        if (takeColourTarget(stored.*p.x, values.*p.x))
            emitValueChanged(xId);
        if (takeColourTarget(stored.*p.y, values.*p.y))
            emitValueChanged(yId);
    }

    // The white type chooses between coordinates and temperature, so the flags of all three are
    // announced. The temperature's value follows only if it differs.
    if (takeColourTarget(stored.whiteTargetType, values.whiteTargetType)) {
        emitValueChanged(WhiteTargetTypeProperty);
        emitValueChanged(WhiteTargetXProperty);
        emitValueChanged(WhiteTargetYProperty);
        emitFlagsChanged(WhiteTargetXProperty);
        emitFlagsChanged(WhiteTargetYProperty);
        emitFlagsChanged(WhiteTemperatureProperty);
    }
    if (takeColourTarget(stored.whiteTargetX, values.whiteTargetX))
        emitValueChanged(WhiteTargetXProperty);
    if (takeColourTarget(stored.whiteTargetY, values.whiteTargetY))
        emitValueChanged(WhiteTargetYProperty);
    if (takeColourTarget(stored.whiteTemperature, values.whiteTemperature))
        emitValueChanged(WhiteTemperatureProperty);
}
