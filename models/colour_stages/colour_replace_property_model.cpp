/*
 * Presents the colour replacement settings of the edit preset as properties. Reads come from
 * m_replace, a copy that refresh() renews from the preset, while writes go to the preset editor
 * and leave that copy alone. An edit therefore shows up in value() only after the next refresh(),
 * which compares old and new and signals the differences. The on/off switch takes a separate path,
 * through an undoable command instead of the editor.
 */
#include "colour_replace_property_model.h"

#include <appengine/halcyte_actions.h>
#include <models/presets/preset_editor.h>

#include <commands/archive_command.h>
#include <commands/colour/colour_replace_commands.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <halcyte_objects/colour_processing/colour_preset.h>

#include <QAction>
#include <QColor>
#include <QIcon>

#include <memory>

namespace {

QColor colourOfReplace(ColourReplace::Rgb const& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

} // namespace

ColourReplacePropertyModel::ColourReplacePropertyModel(PresetEditor& editor, QObject* parent)
    : PresetColourStagePropertyModel(StackGroup::ColourReplace, editor, PresetEditor::ColourReplaceChange,
                                     QStringLiteral("colourReplaceToggle"), parent)
    , m_copySourceToTarget(new QAction(QIcon(QStringLiteral(":/icons/arrow_right_16x16.png")), QString(), this))
    , m_copyTargetToSource(new QAction(QIcon(QStringLiteral(":/icons/arrow_left_16x16.png")), QString(), this))
{
    // The actions call the copy methods directly, so a triggered copy runs through setValue() just
    // like an edit made in the table.
    connect(m_copySourceToTarget, &QAction::triggered, this, &ColourReplacePropertyModel::copySourceToTarget);
    connect(m_copyTargetToSource, &QAction::triggered, this, &ColourReplacePropertyModel::copyTargetToSource);
    // Has to come after both actions exist, since it sets their texts.
    retranslate();
}

ColourReplacePropertyModel::~ColourReplacePropertyModel() = default;

QString ColourReplacePropertyModel::name() const
{
    return tr("Colour Replace");
}

// Takes the settings as an argument and does not read m_replace, so that refresh() can run the
// same conversion on the old and the new copy and compare the results. The tolerances and the mode
// are widened to int, which gives views and the comparison a plain number type.
QVariant ColourReplacePropertyModel::valueOf(ColourReplace const& replace, int propertyId)
{
    switch (propertyId) {
    case ColourToleranceProperty:
        return int(replace.colourTolerance);
    case BrightnessToleranceProperty:
        return int(replace.brightnessTolerance);
    case SoftnessProperty:
        return int(replace.softness);
    case StrengthProperty:
        return int(replace.strength);
    case SourceColourProperty:
        return colourOfReplace(replace.sourceColour);
    case TargetColourProperty:
        return colourOfReplace(replace.targetColour);
    case ChangeHueProperty:
        return replace.changeHue;
    case ChangeSaturationProperty:
        return replace.changeSaturation;
    case ChangeBrightnessProperty:
        return replace.changeBrightness;
    case ViewMatteProperty:
        return replace.viewMatte;
    case ModeProperty:
        return int(replace.mode);
    default:
        return QVariant();
    }
}

QVariant ColourReplacePropertyModel::value(int propertyId) const
{
    // The range test relies on the table's ids being consecutive from the colour tolerance to the
    // mode. A property added outside that range would be missed here and in the loop of refresh().
    if (propertyId >= ColourToleranceProperty && propertyId <= ModeProperty)
        return valueOf(m_replace, propertyId);
    return StackingPropertyModel::value(propertyId);
}

// Forwards the edit by id and does not touch m_replace or signal anything; views learn of the
// result through refresh(). The return value is the stacking base's answer for table ids too, so
// it does not tell whether the editor took the edit.
bool ColourReplacePropertyModel::setValue(int propertyId, QVariant const& value)
{
    switch (propertyId) {
    case ColourToleranceProperty:
        // The editor takes 16-bit numbers, so the input has to fit that range before the cast; a
        // variant that cannot be converted arrives as 0.
        m_editor.setColourReplaceColourTolerance(qint16(value.toInt()));
        break;
    case BrightnessToleranceProperty:
        m_editor.setColourReplaceBrightnessTolerance(qint16(value.toInt()));
        break;
    case SoftnessProperty:
        m_editor.setColourReplaceSoftness(qint16(value.toInt()));
        break;
    case StrengthProperty:
        m_editor.setColourReplaceStrength(qint16(value.toInt()));
        break;
    case SourceColourProperty:
        m_editor.setColourReplaceSource(value.value<QColor>());
        break;
    case TargetColourProperty:
        m_editor.setColourReplaceTarget(value.value<QColor>());
        break;
    case ChangeHueProperty:
        m_editor.setColourReplaceChangeHue(value.toBool());
        break;
    case ChangeSaturationProperty:
        m_editor.setColourReplaceChangeSaturation(value.toBool());
        break;
    case ChangeBrightnessProperty:
        m_editor.setColourReplaceChangeBrightness(value.toBool());
        break;
    case ViewMatteProperty:
        m_editor.setColourReplaceViewMatte(value.toBool());
        break;
    case ModeProperty:
        // The number is cast to the enumeration without a check, so callers must pass one of its
        // values, such as those value() returns for this property.
        m_editor.setColourReplaceMode(ColourReplace::Mode(value.toInt()));
        break;
    default:
        break;
    }
    // The edits of the table are the editor's to commit; only a stacking
    // change is carried out here.
    return StackingPropertyModel::setValue(propertyId, value);
}

QAction* ColourReplacePropertyModel::action(int actionId) const
{
    switch (actionId) {
    case SourceEyeDropperAction:
        // The eyedropper actions are shared ones from HalcyteActions and not children of this
        // model, unlike the two copy actions, which are destroyed with it.
        return HalcyteActions::colourReplaceSourceEyeDropper;
    case TargetEyeDropperAction:
        return HalcyteActions::colourReplaceTargetEyeDropper;
    case CopySourceToTargetAction:
        return m_copySourceToTarget;
    case CopyTargetToSourceAction:
        return m_copyTargetToSource;
    default:
        return PresetColourStagePropertyModel::action(actionId);
    }
}

void ColourReplacePropertyModel::retranslate()
{
    // The switch and the reset action belong to the base class, which takes their texts here. The
    // copy actions get one string as text, tooltip and status tip, so the three cannot drift
    // apart.
    retranslateSwitchAndReset(tr("Enable Colour Replace"), tr("Reset the colour replace settings to defaults"));
    QString const toTarget = tr("Copy the source colour to the target colour");
    m_copySourceToTarget->setText(toTarget);
    m_copySourceToTarget->setToolTip(toTarget);
    m_copySourceToTarget->setStatusTip(toTarget);
    QString const toSource = tr("Copy the target colour to the source colour");
    m_copyTargetToSource->setText(toSource);
    m_copyTargetToSource->setToolTip(toSource);
    m_copyTargetToSource->setStatusTip(toSource);
}

void ColourReplacePropertyModel::refresh()
{
    ColourPreset const* const colour = m_editor.getEditColourPreset();
    // The old settings are saved and m_replace is replaced before the first signal, so a slot that
    // calls value() in response already gets the new state for the whole table.
    ColourReplace const old = m_replace;
    // Without an edit preset the settings fall back to a default-constructed set, and the
    // properties that differ from it are signalled like any other change.
    m_replace = colour ? colour->colourReplace : ColourReplace();
    // Only real differences are sent: if the strength goes from 40 to 60 and nothing else changes,
    // one signal goes out, for the strength with 60. The enabled flag is not part of this range
    // and is handled after the loop.
    for (int id = ColourToleranceProperty; id <= ModeProperty; ++id) {
        QVariant const now = valueOf(m_replace, id);
        if (valueOf(old, id) != now)
            emit valueChanged(id, now);
    }
    // The switch's toggled reaches setEnabled, whose command then finds the
    // flag already so and is dropped without an undo step.
    if (old.enabled != m_replace.enabled)
        m_enable->setChecked(m_replace.enabled);
}

void ColourReplacePropertyModel::setEnabled(bool enabled)
{
    // Runs as a command on the archive, outside the preset editor that the other edits use. Both a
    // user's click and the update of the switch in refresh() can end up here.
    ArchiveCommand::execute(std::make_unique<SetColourReplaceEnabledCommand>(enabled));
}

void ColourReplacePropertyModel::resetToDefaults()
{
    m_editor.resetColourReplaceToDefaults();
}

// Overwrites the target and leaves the source as it is: with a red source and a blue target, both
// are red afterwards. The colour is read from the copy in m_replace, so it is the one from the
// last refresh().
void ColourReplacePropertyModel::copySourceToTarget()
{
    setValue(TargetColourProperty, value(SourceColourProperty));
}

void ColourReplacePropertyModel::copyTargetToSource()
{
    setValue(SourceColourProperty, value(TargetColourProperty));
}
