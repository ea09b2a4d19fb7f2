/*
 * Declares one small command class per setting of colour replace, all built on the same
 * record-value template, which is given the record type and the type of the value to write.
 * Classes whose constructor takes a merge key also override id(), because Qt's undo stack offers a
 * newer command to mergeWith only when both ids are equal and not -1. The mode command and the
 * on/off switches take just a value and declare no id() here.
 */
#pragma once

#include <commands/colour/set_colour_record_value_command.h>

#include <QColor>

// The value commands of colour replace; every one but the enabled command
// also switches colour replace on. Colours are stored as 8-bit RGB.

class SetColourReplaceColourToleranceCommand : public SetColourRecordValueCommand<ColourReplace, qint16>
{
public:
    SetColourReplaceColourToleranceCommand(qint16 value, quint32 mergeKey);

    // Needs a number that no other kind of command returns; with a shared one, the undo stack
    // would offer, say, a brightness step to a tolerance step for merging.
    int id() const override;
};

class SetColourReplaceBrightnessCommand : public SetColourRecordValueCommand<ColourReplace, qint16>
{
public:
    SetColourReplaceBrightnessCommand(qint16 value, quint32 mergeKey);

    int id() const override;
};

class SetColourReplaceSoftnessCommand : public SetColourRecordValueCommand<ColourReplace, qint16>
{
public:
    SetColourReplaceSoftnessCommand(qint16 value, quint32 mergeKey);

    int id() const override;
};

class SetColourReplaceStrengthCommand : public SetColourRecordValueCommand<ColourReplace, qint16>
{
public:
    SetColourReplaceStrengthCommand(qint16 value, quint32 mergeKey);

    int id() const override;
};

class SetColourReplaceModeCommand : public SetColourRecordValueCommand<ColourReplace, ColourReplace::Mode>
{
public:
    // Takes the mode as a plain qint16, while the template is instantiated with
    // ColourReplace::Mode, so a conversion lies between argument and stored value.
    explicit SetColourReplaceModeCommand(qint16 value);
};

class SetColourReplaceSourceCommand : public SetColourRecordValueCommand<ColourReplace, ColourReplace::Rgb>
{
public:
    // QColor is only the argument type; the value kept and exchanged is a ColourReplace::Rgb.
    SetColourReplaceSourceCommand(QColor const& value, quint32 mergeKey);

    int id() const override;
};

class SetColourReplaceTargetCommand : public SetColourRecordValueCommand<ColourReplace, ColourReplace::Rgb>
{
public:
    SetColourReplaceTargetCommand(QColor const& value, quint32 mergeKey);

    int id() const override;
};

class SetColourReplaceEnableHueChangeCommand : public SetColourRecordValueCommand<ColourReplace, bool>
{
public:
    explicit SetColourReplaceEnableHueChangeCommand(bool value);
};

class SetColourReplaceEnableSaturationChangeCommand : public SetColourRecordValueCommand<ColourReplace, bool>
{
public:
    explicit SetColourReplaceEnableSaturationChangeCommand(bool value);
};

class SetColourReplaceEnableBrightnessChangeCommand : public SetColourRecordValueCommand<ColourReplace, bool>
{
public:
    explicit SetColourReplaceEnableBrightnessChangeCommand(bool value);
};

class SetColourReplaceViewMatteCommand : public SetColourRecordValueCommand<ColourReplace, bool>
{
public:
    explicit SetColourReplaceViewMatteCommand(bool value);
};

class SetColourReplaceEnabledCommand : public SetColourRecordValueCommand<ColourReplace, bool>
{
public:
    explicit SetColourReplaceEnabledCommand(bool value);
};
