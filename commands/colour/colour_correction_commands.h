/*
 * Declares three thin commands over one record: the two list edits take a merge key and have an id
 * of their own, while the on/off switch has neither.
 */
#pragma once

#include <commands/colour/set_colour_record_value_command.h>

#include <array>

// The value commands of the colour corrector: the lists are replaced whole;
// a value edit also switches the corrector on.

class SetColourCorrectionSpectrumCommand : public SetColourRecordValueCommand<ColourCorrection,
                                               std::array<ColourCorrection::Hsb, ColourCorrection::ColourCount>>
{
public:
    // The array carries an entry for every colour, so a caller that changes one colour must fill
    // in the others with their present values, or they are overwritten as well.
    SetColourCorrectionSpectrumCommand(
        std::array<ColourCorrection::Hsb, ColourCorrection::ColourCount> const& value, quint32 mergeKey);

    int id() const override;
};

class SetColourCorrectionRgbCommand : public SetColourRecordValueCommand<ColourCorrection,
                                          std::array<ColourCorrection::RgbOffset, ColourCorrection::ComponentCount>>
{
public:
    SetColourCorrectionRgbCommand(
        std::array<ColourCorrection::RgbOffset, ColourCorrection::ComponentCount> const& value, quint32 mergeKey);

    int id() const override;
};

class SetColourCorrectionEnabledCommand : public SetColourRecordValueCommand<ColourCorrection, bool>
{
public:
    explicit SetColourCorrectionEnabledCommand(bool value);
};
