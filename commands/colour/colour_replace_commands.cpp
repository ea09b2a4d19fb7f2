/*
 * Binds each command to one field of the preset's colourReplace record and leaves the edit to
 * SetColourRecordValueCommand. All but the last command pass true, so changing a value also
 * switches colour replace on; the last one sets that switch itself. The tolerances, softness,
 * strength and the two colours take a merge key and return an id, while the mode and the flags do
 * neither. Colours arrive as QColor and are reduced to the record's own Rgb type first.
 */
#include <commands/colour/colour_replace_commands.h>

#include <QObject>

namespace {

// Keeps the three colour channels and drops alpha: a QColor of 255, 128, 0 with alpha 64 becomes
// 255, 128, 0. A default-built, invalid QColor gives black.
ColourReplace::Rgb colourReplaceRgb(QColor const& colour)
{
    ColourReplace::Rgb rgb;
    // QColor reports its channels as int in the range 0 to 255, so narrowing to quint8 loses
    // nothing.
    rgb.red = static_cast<quint8>(colour.red());
    rgb.green = static_cast<quint8>(colour.green());
    rgb.blue = static_cast<quint8>(colour.blue());
    return rgb;
}

// These functions are passed by name and called later, so each title is translated at the time it
// is asked for.
QString titleSetColourReplaceColourToleranceCommand() { return QObject::tr("Set Colour Replace Colour Tolerance"); }

QString titleSetColourReplaceBrightnessCommand() { return QObject::tr("Set Colour Replace Brightness Tolerance"); }

QString titleSetColourReplaceSoftnessCommand() { return QObject::tr("Set Colour Replace Softness"); }

QString titleSetColourReplaceStrengthCommand() { return QObject::tr("Set Colour Replace Strength"); }

QString titleSetColourReplaceModeCommand() { return QObject::tr("Set Colour Replace Mode"); }

QString titleSetColourReplaceSourceCommand() { return QObject::tr("Set Colour Replace Source Colour"); }

QString titleSetColourReplaceTargetCommand() { return QObject::tr("Set Colour Replace Target Colour"); }

QString titleSetColourReplaceEnableHueChangeCommand() { return QObject::tr("Set Colour Replace Hue Enabled"); }

QString titleSetColourReplaceEnableSaturationChangeCommand()
{
    return QObject::tr("Set Colour Replace Saturation Enabled");
}

QString titleSetColourReplaceEnableBrightnessChangeCommand()
{
    return QObject::tr("Set Colour Replace Brightness Enabled");
}

QString titleSetColourReplaceViewMatteCommand() { return QObject::tr("Set Colour Replace View Matte"); }

QString titleSetColourReplaceEnabledCommand() { return QObject::tr("Set Colour Replace Enabled"); }

} // namespace

// The true argument is the state the enabled switch is to take, so moving this value makes its
// effect visible even if colour replace was off.
SetColourReplaceColourToleranceCommand::SetColourReplaceColourToleranceCommand(qint16 value, quint32 mergeKey)
    : SetColourRecordValueCommand<ColourReplace, qint16>(titleSetColourReplaceColourToleranceCommand,
        &ColourPreset::colourReplace, &ColourReplace::colourTolerance, value, true, mergeKey)
{
}

int SetColourReplaceColourToleranceCommand::id() const
{
    // Fetched once and reused by every instance. The four qint16 edits share one base type and
    // differ only in the member pointer, so the id is what keeps a tolerance edit from merging
    // with a softness edit.
    static int const id_ = nextMergeId();
    return id_;
}

// Writes brightnessTolerance, which is a different field from the changeBrightness flag set
// further down.
SetColourReplaceBrightnessCommand::SetColourReplaceBrightnessCommand(qint16 value, quint32 mergeKey)
    : SetColourRecordValueCommand<ColourReplace, qint16>(titleSetColourReplaceBrightnessCommand,
        &ColourPreset::colourReplace, &ColourReplace::brightnessTolerance, value, true, mergeKey)
{
}

int SetColourReplaceBrightnessCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

SetColourReplaceSoftnessCommand::SetColourReplaceSoftnessCommand(qint16 value, quint32 mergeKey)
    : SetColourRecordValueCommand<ColourReplace, qint16>(titleSetColourReplaceSoftnessCommand,
        &ColourPreset::colourReplace, &ColourReplace::softness, value, true, mergeKey)
{
}

int SetColourReplaceSoftnessCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

// The value is signed and goes to the record as given; limits on it are not applied here.
SetColourReplaceStrengthCommand::SetColourReplaceStrengthCommand(qint16 value, quint32 mergeKey)
    : SetColourRecordValueCommand<ColourReplace, qint16>(titleSetColourReplaceStrengthCommand,
        &ColourPreset::colourReplace, &ColourReplace::strength, value, true, mergeKey)
{
}

int SetColourReplaceStrengthCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

// The number is cast to the enum because the template's value type must match the type of the mode
// field. No key is passed, so the base's default applies.
SetColourReplaceModeCommand::SetColourReplaceModeCommand(qint16 value)
    : SetColourRecordValueCommand<ColourReplace, ColourReplace::Mode>(titleSetColourReplaceModeCommand,
        &ColourPreset::colourReplace, &ColourReplace::mode, static_cast<ColourReplace::Mode>(value), true)
{
}

// The conversion to Rgb happens while the command is built, so the command works with the reduced
// colour and two QColors that differ only in alpha count as the same value.
SetColourReplaceSourceCommand::SetColourReplaceSourceCommand(QColor const& value, quint32 mergeKey)
    : SetColourRecordValueCommand<ColourReplace, ColourReplace::Rgb>(titleSetColourReplaceSourceCommand,
        &ColourPreset::colourReplace, &ColourReplace::sourceColour, colourReplaceRgb(value), true, mergeKey)
{
}

int SetColourReplaceSourceCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

SetColourReplaceTargetCommand::SetColourReplaceTargetCommand(QColor const& value, quint32 mergeKey)
    : SetColourRecordValueCommand<ColourReplace, ColourReplace::Rgb>(titleSetColourReplaceTargetCommand,
        &ColourPreset::colourReplace, &ColourReplace::targetColour, colourReplaceRgb(value), true, mergeKey)
{
}

int SetColourReplaceTargetCommand::id() const
{
    // Source and target have the same value type and the same base, so separate ids keep the two
    // colours as separate steps even under one key.
    static int const id_ = nextMergeId();
    return id_;
}

// The hue, saturation and brightness flags are independent fields, so setting one leaves the other
// two as they are.
SetColourReplaceEnableHueChangeCommand::SetColourReplaceEnableHueChangeCommand(bool value)
    : SetColourRecordValueCommand<ColourReplace, bool>(titleSetColourReplaceEnableHueChangeCommand,
        &ColourPreset::colourReplace, &ColourReplace::changeHue, value, true)
{
}

SetColourReplaceEnableSaturationChangeCommand::SetColourReplaceEnableSaturationChangeCommand(bool value)
    : SetColourRecordValueCommand<ColourReplace, bool>(titleSetColourReplaceEnableSaturationChangeCommand,
        &ColourPreset::colourReplace, &ColourReplace::changeSaturation, value, true)
{
}

// Passing false still asks for colour replace to be on, because the true argument concerns the
// enabled switch and not this flag.
SetColourReplaceEnableBrightnessChangeCommand::SetColourReplaceEnableBrightnessChangeCommand(bool value)
    : SetColourRecordValueCommand<ColourReplace, bool>(titleSetColourReplaceEnableBrightnessChangeCommand,
        &ColourPreset::colourReplace, &ColourReplace::changeBrightness, value, true)
{
}

// The matte view is stored in the preset's record like the other flags, so turning it on or off is
// an edit of the preset too.
SetColourReplaceViewMatteCommand::SetColourReplaceViewMatteCommand(bool value)
    : SetColourRecordValueCommand<ColourReplace, bool>(
        titleSetColourReplaceViewMatteCommand, &ColourPreset::colourReplace, &ColourReplace::viewMatte, value, true)
{
}

// Here the value is the switch, so std::nullopt stands where the others pass true; a forced on
// state would conflict with a request to switch off.
SetColourReplaceEnabledCommand::SetColourReplaceEnabledCommand(bool value)
    : SetColourRecordValueCommand<ColourReplace, bool>(
        titleSetColourReplaceEnabledCommand, &ColourPreset::colourReplace, &ColourReplace::enabled, value, std::nullopt)
{
}
