/*
 * Declares one command class per colour parameter, each buildable with or without explicit
 * targets. Classes whose constructors take a merge key also override id(); the two go together,
 * since merging needs a matching id as well as a matching key.
 */
#pragma once

#include <commands/colour/set_colour_parameter_command.h>
#include <commands/colour/set_colour_space_param_command.h>

// The commands on single colour parameters. Those without a merge key never
// merge; the others merge the commits of one edit (same key, same targets).

class SetOverdriveEnabledCommand : public SetColourParameterCommand<bool>
{
public:
    // Explicit because a single bool would otherwise convert silently into a command.
    explicit SetOverdriveEnabledCommand(bool value);
    SetOverdriveEnabledCommand(quint32 array, bitvector const& objects, bool value);

    // Public and static, so the same wording can be used where no command exists.
    static QString translatedText();
};

class SetBrightnessLimitEnabledCommand : public SetColourParameterCommand<bool>
{
public:
    explicit SetBrightnessLimitEnabledCommand(bool value);
    SetBrightnessLimitEnabledCommand(quint32 array, bitvector const& objects, bool value);

    static QString translatedText();
};

class SetBrightnessLimitValueCommand : public SetColourParameterCommand<quint16>
{
public:
    // Sets the limit only by value; a caller that also wants to change the enabled flag uses the
    // separate command for it.
    explicit SetBrightnessLimitValueCommand(quint16 value);
    SetBrightnessLimitValueCommand(quint32 array, bitvector const& objects, quint16 value);

    static QString translatedText();
};

class SetLowEndBoostCommand : public SetColourParameterCommand<quint16>
{
public:
    // The key comes second here but last, after the value, in the form with targets; both
    // arguments are integers, so swapping them would still compile.
    SetLowEndBoostCommand(quint16 value, quint32 mergeKey);
    SetLowEndBoostCommand(quint32 array, bitvector const& objects, quint16 value, quint32 mergeKey);

    int id() const override;
};

class SetNightveilEnabledCommand : public SetColourParameterCommand<bool>
{
public:
    SetNightveilEnabledCommand(bool value, quint32 mergeKey);
    SetNightveilEnabledCommand(quint32 array, bitvector const& objects, bool value, quint32 mergeKey);

    int id() const override;
};

class SetExtendedBitDepthEnabledCommand : public SetColourParameterCommand<bool>
{
public:
    SetExtendedBitDepthEnabledCommand(bool value, quint32 mergeKey);
    SetExtendedBitDepthEnabledCommand(quint32 array, bitvector const& objects, bool value, quint32 mergeKey);

    int id() const override;
};

class SetSolvenorEnabledCommand : public SetColourParameterCommand<bool>
{
public:
    SetSolvenorEnabledCommand(bool value, quint32 mergeKey);
    SetSolvenorEnabledCommand(quint32 array, bitvector const& objects, bool value, quint32 mergeKey);

    static QString translatedText();

    int id() const override;
};

// Sets the colour-space gamma (4096ths) and the colour-space flag.
class SetColourSpaceGammaCommand : public SetColourSpaceParamCommand<quint16>
{
public:
    // Gamma 1.0 is passed as 4096 and gamma 2.2 as about 9011 (2.2 times 4096 is 9011.2). The
    // largest quint16, 65535, stands for just under 16.
    SetColourSpaceGammaCommand(quint16 gamma, quint32 mergeKey);
    SetColourSpaceGammaCommand(quint32 array, bitvector const& objects, quint16 gamma, quint32 mergeKey);

    int id() const override;
};
