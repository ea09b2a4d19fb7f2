/*
 * Binds each command to one member of ColourParameters, or of ColourSpace for the gamma, and
 * leaves the edit to two template bases. Every command has two constructors, one with an explicit
 * array and object set and one without. The overdrive and brightness limit commands supply a fixed
 * merge key themselves; the others take the key from the caller and return an id of their own. A
 * new parameter command needs the same title, member pointer and value in both constructors.
 */
#include <commands/colour/colour_parameter_commands.h>

#include <QObject>

namespace {

// Handed to the base as a function, so the translation is looked up when the title is needed.
QString titleSetColourSpaceGammaCommand() { return QObject::tr("Set Gamma"); }

QString titleSetExtendedBitDepthEnabledCommand() { return QObject::tr("Set Extended Bit Depth Enabled"); }

QString titleSetNightveilEnabledCommand() { return QObject::tr("Set Nightveil Enabled"); }

QString titleSetLowEndBoostCommand() { return QObject::tr("Set Vid Ovo Verod"); }

} // namespace

// The caller has no say in merging here: the key is fixed and the class does not override id(), so
// each switch stays a step of its own.
SetOverdriveEnabledCommand::SetOverdriveEnabledCommand(bool value)
    : SetColourParameterCommand<bool>(
        &SetOverdriveEnabledCommand::translatedText, &ColourParameters::overdriveEnabled, value, 0xFFFFFFFF)
{
}

// Must name the same member and the same fixed key as the constructor above, or the two ways of
// building the command would behave differently.
SetOverdriveEnabledCommand::SetOverdriveEnabledCommand(quint32 array, bitvector const& objects, bool value)
    : SetColourParameterCommand<bool>(&SetOverdriveEnabledCommand::translatedText, array, objects,
        &ColourParameters::overdriveEnabled, value, 0xFFFFFFFF)
{
}

// A static member, so the title can be had without building a command; its address serves as the
// title function above.
QString SetOverdriveEnabledCommand::translatedText() { return QObject::tr("Set Overdrive Enabled"); }

SetBrightnessLimitEnabledCommand::SetBrightnessLimitEnabledCommand(bool value)
    : SetColourParameterCommand<bool>(
        &SetBrightnessLimitEnabledCommand::translatedText, &ColourParameters::brightnessLimitEnabled, value, 0xFFFFFFFF)
{
}

SetBrightnessLimitEnabledCommand::SetBrightnessLimitEnabledCommand(quint32 array, bitvector const& objects, bool value)
    : SetColourParameterCommand<bool>(&SetBrightnessLimitEnabledCommand::translatedText, array, objects,
        &ColourParameters::brightnessLimitEnabled, value, 0xFFFFFFFF)
{
}

QString SetBrightnessLimitEnabledCommand::translatedText() { return QObject::tr("Set Brightness Limit Enabled"); }

// Writes the limit itself, a quint16, while the flag that turns the limit on belongs to
// SetBrightnessLimitEnabledCommand.
SetBrightnessLimitValueCommand::SetBrightnessLimitValueCommand(quint16 value)
    : SetColourParameterCommand<quint16>(
        &SetBrightnessLimitValueCommand::translatedText, &ColourParameters::brightnessLimit, value, 0xFFFFFFFF)
{
}

SetBrightnessLimitValueCommand::SetBrightnessLimitValueCommand(quint32 array, bitvector const& objects, quint16 value)
    : SetColourParameterCommand<quint16>(&SetBrightnessLimitValueCommand::translatedText, array, objects,
        &ColourParameters::brightnessLimit, value, 0xFFFFFFFF)
{
}

QString SetBrightnessLimitValueCommand::translatedText() { return QObject::tr("Set Brightness Limit Value"); }

// Takes a merge key, unlike the brightness limit value, so a run of commits from one edit can
// become a single step.
SetLowEndBoostCommand::SetLowEndBoostCommand(quint16 value, quint32 mergeKey)
    : SetColourParameterCommand<quint16>(titleSetLowEndBoostCommand, &ColourParameters::lowEndBoost, value, mergeKey)
{
}

// The key alone does not join two commands: the array and objects have to be the same as well.
SetLowEndBoostCommand::SetLowEndBoostCommand(quint32 array, bitvector const& objects, quint16 value, quint32 mergeKey)
    : SetColourParameterCommand<quint16>(
        titleSetLowEndBoostCommand, array, objects, &ColourParameters::lowEndBoost, value, mergeKey)
{
}

int SetLowEndBoostCommand::id() const
{
    // Initialised once and then shared by all instances. Without a stable number, two commits with
    // the same key would not be recognised as the same kind of command.
    static int const id_ = nextMergeId();
    return id_;
}

SetNightveilEnabledCommand::SetNightveilEnabledCommand(bool value, quint32 mergeKey)
    : SetColourParameterCommand<bool>(
        titleSetNightveilEnabledCommand, &ColourParameters::nightveilEnabled, value, mergeKey)
{
}

// The object set chooses entries within the given array, so the two arguments belong together and
// must come from the same selection.
SetNightveilEnabledCommand::SetNightveilEnabledCommand(
    quint32 array, bitvector const& objects, bool value, quint32 mergeKey)
    : SetColourParameterCommand<bool>(
        titleSetNightveilEnabledCommand, array, objects, &ColourParameters::nightveilEnabled, value, mergeKey)
{
}

int SetNightveilEnabledCommand::id() const
{
    // Nightveil, extended bit depth and Solvenor all use the bool base, so the type of the base
    // cannot tell them apart; each class therefore keeps its own static.
    static int const id_ = nextMergeId();
    return id_;
}

SetExtendedBitDepthEnabledCommand::SetExtendedBitDepthEnabledCommand(bool value, quint32 mergeKey)
    : SetColourParameterCommand<bool>(
        titleSetExtendedBitDepthEnabledCommand, &ColourParameters::extendedBitDepthEnabled, value, mergeKey)
{
}

SetExtendedBitDepthEnabledCommand::SetExtendedBitDepthEnabledCommand(
    quint32 array, bitvector const& objects, bool value, quint32 mergeKey)
    : SetColourParameterCommand<bool>(titleSetExtendedBitDepthEnabledCommand, array, objects,
        &ColourParameters::extendedBitDepthEnabled, value, mergeKey)
{
}

int SetExtendedBitDepthEnabledCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

// The title comes from a static member here and not from a local function, which makes no
// difference to the base: it gets a callable either way.
SetSolvenorEnabledCommand::SetSolvenorEnabledCommand(bool value, quint32 mergeKey)
    : SetColourParameterCommand<bool>(
        &SetSolvenorEnabledCommand::translatedText, &ColourParameters::solvenorEnabled, value, mergeKey)
{
}

SetSolvenorEnabledCommand::SetSolvenorEnabledCommand(
    quint32 array, bitvector const& objects, bool value, quint32 mergeKey)
    : SetColourParameterCommand<bool>(
        &SetSolvenorEnabledCommand::translatedText, array, objects, &ColourParameters::solvenorEnabled, value, mergeKey)
{
}

int SetSolvenorEnabledCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

QString SetSolvenorEnabledCommand::translatedText() { return QObject::tr("Set Solvenor Enabled"); }

// Uses the colour-space base, so the member pointer is into ColourSpace and not ColourParameters.
// The gamma is passed on as it comes, without conversion or range check.
SetColourSpaceGammaCommand::SetColourSpaceGammaCommand(quint16 gamma, quint32 mergeKey)
    : SetColourSpaceParamCommand<quint16>(titleSetColourSpaceGammaCommand, &ColourSpace::gamma, gamma, mergeKey)
{
}

SetColourSpaceGammaCommand::SetColourSpaceGammaCommand(
    quint32 array, bitvector const& objects, quint16 gamma, quint32 mergeKey)
    : SetColourSpaceParamCommand<quint16>(
        titleSetColourSpaceGammaCommand, array, objects, &ColourSpace::gamma, gamma, mergeKey)
{
}

int SetColourSpaceGammaCommand::id() const
{
    // Kept apart from the ids above, so a gamma edit does not merge with another parameter's edit
    // that happens to carry the same key.
    static int const id_ = nextMergeId();
    return id_;
}
