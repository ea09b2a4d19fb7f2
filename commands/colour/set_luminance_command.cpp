/*
 * Swaps an optional luminance with the one in a target's colour parameters, so that the same
 * exchange sets, clears and restores it.
 */
#include <commands/colour/set_luminance_command.h>

#include <QObject>

#include <utility>

SetLuminanceCommand::SetLuminanceCommand(std::optional<quint16> luminance, quint32 mergeKey)
    : ColourScopeValueCommand(&SetLuminanceCommand::translatedText, luminance, mergeKey)
{
}

SetLuminanceCommand::SetLuminanceCommand(
    quint32 array, bitvector const& objects, std::optional<quint16> luminance, quint32 mergeKey)
    : ColourScopeValueCommand(&SetLuminanceCommand::translatedText, array, objects, luminance, mergeKey)
{
}

QString SetLuminanceCommand::translatedText() { return QObject::tr("Set Luminance"); }

bool SetLuminanceCommand::prepare() { return !values().empty() && prepareParameterTargets(); }

int SetLuminanceCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

void SetLuminanceCommand::exchange(ColourPreset& colour, Archive::ObjectTag const& tag, std::optional<quint16>& record)
{
    // An empty record swapped with a stored 500 clears the luminance and leaves 500 in the record,
    // which the next exchange puts back.
    std::swap(colour.colourParameters(tag).luminance, record);
}
