#pragma once

#include <commands/colour/colour_scope_value_command.h>

// Sets the white-point colour temperature of the colour space together with
// the white point on the daylight locus it implies and the colour-space
// flag; undo restores all four. Targets as for SetColourParameterCommand.
struct ColourTemperatureRecord {
    quint16 temperature = 0;
    quint16 whiteX = 0;
    quint16 whiteY = 0;
    bool flag = true;
};

class SetColourSpaceTemperatureCommand : public ColourScopeValueCommand<ColourTemperatureRecord>
{
public:
    SetColourSpaceTemperatureCommand(quint16 temperature, quint32 mergeKey);
    SetColourSpaceTemperatureCommand(quint32 array, bitvector const& objects, quint16 temperature, quint32 mergeKey);

    bool prepare() override;
    int id() const override;

protected:
    void exchange(ColourPreset& colour, Archive::ObjectTag const& tag, ColourTemperatureRecord& record) override;
};
