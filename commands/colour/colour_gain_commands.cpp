/*
 * Binds four commands to the red, green, blue and intensity members of ColourGains. The
 * constructors only pass a title function, the member pointer, the value and the merge key to
 * SetColourGainCommand, which does the edit. Each command can be built with or without an explicit
 * array and set of objects, and has its own merge id.
 */
#include <commands/colour/colour_gain_commands.h>

#include <QObject>

namespace {

// The title functions are passed on uncalled, so the text is translated when the title is asked
// for and not when the command is built.
QString titleSetRedGainCommand() { return QObject::tr("Set Red Gain"); }

QString titleSetGreenGainCommand() { return QObject::tr("Set Green Gain"); }

QString titleSetBlueGainCommand() { return QObject::tr("Set Blue Gain"); }

QString titleSetIntensityGainCommand() { return QObject::tr("Set Intensity Gain"); }

} // namespace

SetRedGainCommand::SetRedGainCommand(quint16 const& value, quint32 mergeKey)
    : SetColourGainCommand(titleSetRedGainCommand, &ColourGains::red, value, mergeKey)
{
}

// Names its targets by array and object set; the shorter constructor leaves the choice of target
// to the base.
SetRedGainCommand::SetRedGainCommand(quint32 array, bitvector const& objects, quint16 const& value, quint32 mergeKey)
    : SetColourGainCommand(titleSetRedGainCommand, array, objects, &ColourGains::red, value, mergeKey)
{
}

int SetRedGainCommand::id() const
{
    // One number for the class, fetched on the first call. All four gains share a base class, so
    // it is this id that tells a red edit from a green one.
    static int const id_ = nextMergeId();
    return id_;
}

SetGreenGainCommand::SetGreenGainCommand(quint16 const& value, quint32 mergeKey)
    : SetColourGainCommand(titleSetGreenGainCommand, &ColourGains::green, value, mergeKey)
{
}

SetGreenGainCommand::SetGreenGainCommand(
    quint32 array, bitvector const& objects, quint16 const& value, quint32 mergeKey)
    : SetColourGainCommand(titleSetGreenGainCommand, array, objects, &ColourGains::green, value, mergeKey)
{
}

int SetGreenGainCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

SetBlueGainCommand::SetBlueGainCommand(quint16 const& value, quint32 mergeKey)
    : SetColourGainCommand(titleSetBlueGainCommand, &ColourGains::blue, value, mergeKey)
{
}

SetBlueGainCommand::SetBlueGainCommand(quint32 array, bitvector const& objects, quint16 const& value, quint32 mergeKey)
    : SetColourGainCommand(titleSetBlueGainCommand, array, objects, &ColourGains::blue, value, mergeKey)
{
}

int SetBlueGainCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

SetIntensityGainCommand::SetIntensityGainCommand(quint16 const& value, quint32 mergeKey)
    : SetColourGainCommand(titleSetIntensityGainCommand, &ColourGains::intensity, value, mergeKey)
{
}

// Intensity is a member of ColourGains like the three colours, so it takes the same path and needs
// no special case.
SetIntensityGainCommand::SetIntensityGainCommand(
    quint32 array, bitvector const& objects, quint16 const& value, quint32 mergeKey)
    : SetColourGainCommand(titleSetIntensityGainCommand, array, objects, &ColourGains::intensity, value, mergeKey)
{
}

int SetIntensityGainCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}
