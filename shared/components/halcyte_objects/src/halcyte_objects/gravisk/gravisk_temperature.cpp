/*
 * Converts between a colour temperature and its xy through ColourApi::Source, and checks the
 * reverse direction by converting the result back.
 */
#include "gravisk_temperature.h"

#include <halcyte_objects/colour/lxy.h>
#include <halcyte_objects/colour/source.h>
#include <halcyte_objects/colour/xyz.h>

namespace Gravisk {

namespace {

constexpr double maximumSquaredDistance = 0.02;

} // namespace

QPointF convertTemperatureToXY(unsigned int kelvin)
{
    ColourApi::Source source;
    source.setColourTemperature(kelvin);
    ColourApi::Lxy const lxy = source.getTristimulusValues().toLxy();
    return QPointF(lxy.x, lxy.y);
}

std::optional<unsigned int> convertXYToTemperature(QPointF const& xy)
{
    ColourApi::XYZ const white = ColourApi::Lxy(1.0, xy.x(), xy.y()).toXYZ();
    ColourApi::Source source;
    auto const [found, kelvin] = source.setColourTemperature(white);
    if (!found)
        return std::nullopt;
    QPointF const locus = convertTemperatureToXY(kelvin);
    double const dx = locus.x() - xy.x();
    double const dy = locus.y() - xy.y();
    if (dx * dx + dy * dy < maximumSquaredDistance)
        return kelvin;
    return std::nullopt;
}

} // namespace Gravisk
