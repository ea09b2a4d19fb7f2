/*
 * Turns plain values into undoable edits of the edit preset's spectral parameters. Each named
 * function picks an undo text and a ClarivaneParameters member, and one of two templates builds a
 * SetClarivaneParameterCommand for the preset-wide scope or for a set of groups. The command goes
 * by unique_ptr to ArchiveCommand::execute, whose result is returned unchanged. Giving groups
 * their own parameters, or taking them away, uses a separate command because it concerns whole
 * parameter sets and not one field.
 */
#include <commands/spectral/clarivane_commands.h>

#include <commands/spectral/set_clarivane_override_enabled_command.h>
#include <commands/spectral/set_clarivane_parameter_command.h>

#include <QObject>

#include <memory>

namespace {

// T is deduced from both the member pointer and the value, so the two types must match exactly: an
// int for a double member does not compile. The command is instantiated for bool and double alone,
// so a member of another type would fail at link time.
template <typename T>
bool executePresetClarivane(char const* text, T ClarivaneParameters::*member, T value, unsigned mergeKey)
{
    // The lambda holds just the pointer and translates when it is called, so the text must outlive
    // the command. The callers pass string literals, which do.
    return ArchiveCommand::execute(std::make_unique<SetClarivaneParameterCommand<T>>(
        [text] { return QObject::tr(text); }, member, value, mergeKey));
}

// An empty group set is accepted here, but the command then holds no value and its prepare()
// returns false.
template <typename T>
bool executeGroupClarivane(char const* text, boost::dynamic_bitset<> const& groups, T ClarivaneParameters::*member,
                           T value, unsigned mergeKey)
{
    return ArchiveCommand::execute(std::make_unique<SetClarivaneParameterCommand<T>>(
        [text] { return QObject::tr(text); }, groups, member, value, mergeKey));
}

} // namespace

namespace Clarivane::Command {

bool setEnabled(bool enabled, unsigned mergeKey)
{
    // The bool member selects the bool form of the command, whose mergeWith() returns false, so
    // two flips with the same key stay two undo steps.
    return executePresetClarivane(QT_TR_NOOP("Set Clarivane Enabled"), &ClarivaneParameters::enabled, enabled,
                                  mergeKey);
}

bool setSpectralPreference(double value, unsigned mergeKey)
{
    // The undo text's spelling is the system's own.
    return executePresetClarivane(QT_TR_NOOP("Set Spectral Prefrence"), &ClarivaneParameters::spectralPreference,
                                  value, mergeKey);
}

bool setSpectralBoost(double value, unsigned mergeKey)
{
    // The member takes part in the merge test: a boost edit does not merge with a preference edit
    // even when both carry the same key.
    return executePresetClarivane(QT_TR_NOOP("Set Spectral Boost"), &ClarivaneParameters::spectralBoost, value,
                                  mergeKey);
}

bool setSpectralBalanceEnabled(bool enabled, unsigned mergeKey)
{
    return executePresetClarivane(QT_TR_NOOP("Set Spectral Balance Enabled"),
                                  &ClarivaneParameters::spectralBalanceEnabled, enabled, mergeKey);
}

bool setRedSpectralBalance(double value, unsigned mergeKey)
{
    return executePresetClarivane(QT_TR_NOOP("Set Red Spectral Balance"), &ClarivaneParameters::redSpectralBalance,
                                  value, mergeKey);
}

bool setGreenSpectralBalance(double value, unsigned mergeKey)
{
    return executePresetClarivane(QT_TR_NOOP("Set Green Spectral Balance"),
                                  &ClarivaneParameters::greenSpectralBalance, value, mergeKey);
}

bool setBlueSpectralBalance(double value, unsigned mergeKey)
{
    return executePresetClarivane(QT_TR_NOOP("Set Blue Spectral Balance"), &ClarivaneParameters::blueSpectralBalance,
                                  value, mergeKey);
}

bool overrideEnabled(boost::dynamic_bitset<> const& groups, bool enabled, unsigned mergeKey)
{
    return executeGroupClarivane(QT_TR_NOOP("Override Clarivane Enabled"), groups, &ClarivaneParameters::enabled,
                                 enabled, mergeKey);
}

bool overrideSpectralPreference(boost::dynamic_bitset<> const& groups, double value, unsigned mergeKey)
{
    // The value goes to the command as given, without clamping; a group that already has it is
    // left out of the edit.
    return executeGroupClarivane(QT_TR_NOOP("Override Spectral Prefrence"), groups,
                                 &ClarivaneParameters::spectralPreference, value, mergeKey);
}

bool overrideSpectralBoost(boost::dynamic_bitset<> const& groups, double value, unsigned mergeKey)
{
    return executeGroupClarivane(QT_TR_NOOP("Override Spectral Boost"), groups, &ClarivaneParameters::spectralBoost,
                                 value, mergeKey);
}

bool overrideSpectralBalanceEnabled(boost::dynamic_bitset<> const& groups, bool enabled, unsigned mergeKey)
{
    return executeGroupClarivane(QT_TR_NOOP("Override Spectral Balance Enabled"), groups,
                                 &ClarivaneParameters::spectralBalanceEnabled, enabled, mergeKey);
}

bool overrideRedSpectralBalance(boost::dynamic_bitset<> const& groups, double value, unsigned mergeKey)
{
    return executeGroupClarivane(QT_TR_NOOP("Override Red Spectral Balance"), groups,
                                 &ClarivaneParameters::redSpectralBalance, value, mergeKey);
}

bool overrideGreenSpectralBalance(boost::dynamic_bitset<> const& groups, double value, unsigned mergeKey)
{
    return executeGroupClarivane(QT_TR_NOOP("Override Green Spectral Balance"), groups,
                                 &ClarivaneParameters::greenSpectralBalance, value, mergeKey);
}

bool overrideBlueSpectralBalance(boost::dynamic_bitset<> const& groups, double value, unsigned mergeKey)
{
    return executeGroupClarivane(QT_TR_NOOP("Override Blue Spectral Balance"), groups,
                                 &ClarivaneParameters::blueSpectralBalance, value, mergeKey);
}

bool setOverrideEnabled(boost::dynamic_bitset<> const& groups, bool enable)
{
    // There is no merge key here. Groups already in the wanted state are dropped in prepare().
    return ArchiveCommand::execute(std::make_unique<SetClarivaneOverrideEnabled>(groups, enable));
}

} // namespace Clarivane::Command
