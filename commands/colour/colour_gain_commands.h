/*
 * Declares one class per gain instead of one class with a gain argument, so that each can return
 * its own id from its override.
 */
#pragma once

#include <commands/colour/set_colour_gain_command.h>

// The four gain commands; the commits of one edit (same key, same targets)
// merge, commands on different gains never do.

class SetRedGainCommand : public SetColourGainCommand
{
public:
    // Callers pass the same key for the commits that belong to one edit, and a new key to start a
    // separate step.
    SetRedGainCommand(quint16 const& value, quint32 mergeKey);
    SetRedGainCommand(quint32 array, bitvector const& objects, quint16 const& value, quint32 mergeKey);

    int id() const override;
};

class SetGreenGainCommand : public SetColourGainCommand
{
public:
    SetGreenGainCommand(quint16 const& value, quint32 mergeKey);
    SetGreenGainCommand(quint32 array, bitvector const& objects, quint16 const& value, quint32 mergeKey);

    int id() const override;
};

class SetBlueGainCommand : public SetColourGainCommand
{
public:
    SetBlueGainCommand(quint16 const& value, quint32 mergeKey);
    SetBlueGainCommand(quint32 array, bitvector const& objects, quint16 const& value, quint32 mergeKey);

    int id() const override;
};

class SetIntensityGainCommand : public SetColourGainCommand
{
public:
    // Like the other gains, the value is a full quint16, from 0 to 65535, and is not range-checked
    // in the constructor.
    SetIntensityGainCommand(quint16 const& value, quint32 mergeKey);
    SetIntensityGainCommand(quint32 array, bitvector const& objects, quint16 const& value, quint32 mergeKey);

    int id() const override;
};
