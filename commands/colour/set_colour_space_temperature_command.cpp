/*
 * Stores a colour temperature together with the chromaticity worked out from it once, when the
 * command is built. The base class holds that record for its targets, and exchange() swaps its
 * four fields with those of the colour space, so a second pass puts the earlier values back.
 */
#include <commands/colour/set_colour_space_temperature_command.h>

#include <halcyte_objects/colour_processing/colour_temperature.h>

#include <QObject>

#include <utility>

namespace {

ColourTemperatureRecord colourTemperatureRecord(quint16 temperature)
{
    quint32 const white = temperatureToChromaticity(temperature);
    ColourTemperatureRecord record;
    record.temperature = temperature;
    // The chromaticity comes packed, x in the low 16 bits and y in the high ones: 0x54335012 gives
    // whiteX 0x5012 and whiteY 0x5433.
    record.whiteX = static_cast<quint16>(white & 0xFFFF);
    record.whiteY = static_cast<quint16>(white >> 16);
    record.flag = true;
    return record;
}

QString colourTemperatureTitle() { return QObject::tr("Set Colour Temperature"); }

} // namespace

SetColourSpaceTemperatureCommand::SetColourSpaceTemperatureCommand(quint16 temperature, quint32 mergeKey)
    : ColourScopeValueCommand(colourTemperatureTitle, colourTemperatureRecord(temperature), mergeKey)
{
}

SetColourSpaceTemperatureCommand::SetColourSpaceTemperatureCommand(
    quint32 array, bitvector const& objects, quint16 temperature, quint32 mergeKey)
    : ColourScopeValueCommand(colourTemperatureTitle, array, objects, colourTemperatureRecord(temperature), mergeKey)
{
}

bool SetColourSpaceTemperatureCommand::prepare() { return prepareParameterTargets(); }

int SetColourSpaceTemperatureCommand::id() const
{
    // One merge id for the whole class, drawn on the first call and shared by its instances.
    static int const id_ = nextMergeId();
    return id_;
}

void SetColourSpaceTemperatureCommand::exchange(
    ColourPreset& colour, Archive::ObjectTag const& tag, ColourTemperatureRecord& record)
{
    ColourSpace& space = colour.colourParameters(tag).colourSpace;
    std::swap(space.temperature, record.temperature);
    std::swap(space.whiteX, record.whiteX);
    std::swap(space.whiteY, record.whiteY);
    std::swap(space.whiteFromTemperature, record.flag);
}
