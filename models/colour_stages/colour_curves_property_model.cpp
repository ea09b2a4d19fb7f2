/*
 * Runs the colour-curves switch and the two resets through commands, and keeps the number of the
 * current curve as local state. The switch works in both directions: toggling it runs the enable
 * command, and refreshCurves sets it from the edit preset. That refresh happens when a project
 * opens and again at each edit preset change that carries colour curves. Curve points are not held
 * here.
 */
#include "colour_curves_property_model.h"

#include <commands/archive_command.h>
#include <commands/colour/set_colour_curves_control_points_command.h>
#include <commands/colour/set_colour_curves_enabled_command.h>
#include <commands/colour/set_colour_curves_reset_command.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <halcyte_objects/colour_processing/colour_curves.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QAction>
#include <QIcon>

#include <memory>

namespace {

// Null means that there is no preset or no colour part in it; the switch then stays as it was.
ColourCurves const* colourCurvesOfPreset(Preset const* preset)
{
    ColourPreset const* const colour = preset ? preset->colourPreset() : nullptr;
    return colour ? &colour->colourCurves : nullptr;
}

} // namespace

ColourCurvesPropertyModel::ColourCurvesPropertyModel(QObject* parent)
    : StackingPropertyModel(StackGroup::Curves, parent)
    , m_enable(new ToggleControlAction(ToggleControlType::Slide, this))
    , m_reset(new QAction(QIcon(QStringLiteral(":/icons/reset_to_defaults_16x16.png")), QString(), this))
    , m_resetCurrent(new QAction(QIcon(QStringLiteral(":/icons/reset_to_defaults_16x16.png")), QString(), this))
{
    m_enable->setObjectName(QStringLiteral("colourCurvesToggle"));
    // toggled also fires when setChecked changes the state from code, unlike triggered, which is
    // why refreshCurves compares before it sets the switch.
    connect(m_enable, &QAction::toggled, this, &ColourCurvesPropertyModel::setEnabled);
    connect(m_reset, &QAction::triggered, this, &ColourCurvesPropertyModel::resetToDefaults);
    connect(m_resetCurrent, &QAction::triggered, this, &ColourCurvesPropertyModel::resetCurrentToDefault);
    // The reset actions were created with empty texts, which this call fills in; it can be
    // repeated after a language change.
    retranslate();
}

ColourCurvesPropertyModel::~ColourCurvesPropertyModel() = default;

QString ColourCurvesPropertyModel::name() const
{
    return tr("Colour Curves");
}

QVariant ColourCurvesPropertyModel::value(int propertyId) const
{
    if (propertyId == CurrentCurveProperty)
        return m_currentCurve;
    return StackingPropertyModel::value(propertyId);
}

bool ColourCurvesPropertyModel::setValue(int propertyId, QVariant const& value)
{
    if (propertyId == CurrentCurveProperty) {
        // Stored before the signal, so a listener that reads the property back gets the new curve.
        // A value that does not convert to a number selects 0, the master curve.
        m_currentCurve = value.toUInt();
        emitValueChanged(CurrentCurveProperty);
    }
    return StackingPropertyModel::setValue(propertyId, value);
}

QAction* ColourCurvesPropertyModel::action(int actionId) const
{
    switch (actionId) {
    case EnableAction:
        return m_enable;
    case ResetAction:
        return m_reset;
    case ResetCurrentAction:
        return m_resetCurrent;
    default:
        // An unknown id gives null, so callers that probe for actions must check the result.
        return nullptr;
    }
}

void ColourCurvesPropertyModel::retranslate()
{
    m_enable->setText(tr("Enable"));
    m_enable->setToolTip(tr("Enable Colour Curves"));
    m_reset->setText(tr("Reset To Defaults"));
    m_reset->setToolTip(tr("Reset the colour curve settings to defaults"));
    m_reset->setStatusTip(tr("Reset the colour curve settings to defaults"));
    m_resetCurrent->setText(tr("Reset Current Curve To Default"));
    m_resetCurrent->setToolTip(tr("Reset the current colour curve to default"));
    m_resetCurrent->setStatusTip(tr("Reset the current colour curve to default"));
}

void ColourCurvesPropertyModel::onProjectOpened()
{
    StackingPropertyModel::onProjectOpened();
    // Reads the preset as it stands at opening, so the switch is right without waiting for a first
    // change signal.
    Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
    if (ColourCurves const* curves = colourCurvesOfPreset(preset.get()))
        refreshCurves(*curves);
}

void ColourCurvesPropertyModel::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    // The cast gives null for a null object or one of another type, and the helper passes that on,
    // so such a signal changes nothing.
    if (ColourCurves const* curves = colourCurvesOfPreset(dynamic_cast<Preset const*>(signal.newObject.object())))
        refreshCurves(*curves);
}

void ColourCurvesPropertyModel::refreshCurves(ColourCurves const& curves)
{
    // The switch's toggled reaches setEnabled, whose command then finds the
    // curves already so and is dropped without an undo step.
    if (m_enable->isChecked() != curves.enabled)
        m_enable->setChecked(curves.enabled);
}

void ColourCurvesPropertyModel::setEnabled(bool enabled)
{
    ArchiveCommand::execute(std::make_unique<SetColourCurvesEnabledCommand>(enabled));
}

void ColourCurvesPropertyModel::resetToDefaults()
{
    ArchiveCommand::execute(std::make_unique<SetColourCurvesResetCommand>());
}

// Acts on the curve last chosen through property 4, so that has to be set first and lie between 0
// and 3; with 2 the green curve is reset.
void ColourCurvesPropertyModel::resetCurrentToDefault()
{
    // Two end points make the identity line, where output equals input. They go through the same
    // command as point edits, so the change reaches other models by way of the edit preset.
    ColourCurves::Points const straight{{0.0, 0.0}, {1.0, 1.0}};
    ArchiveCommand::execute(std::make_unique<SetColourCurvesControlPointsCommand>(
        ColourCurves::Curve(m_currentCurve), straight, 0xFFFFFFFFu));
}
