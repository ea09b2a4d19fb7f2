/*
 * Converts by a switch on the instance's unit: millimetres pass through, inches use a fixed
 * factor, pixels the current pitch. The setters store a new value before they signal, so a
 * directly connected slot that converts again already sees it. The text form of a point reads both
 * shared instances and follows the units they hold at that moment.
 */
#include "position_unit_mapper.h"

#include <QPointF>

namespace {

constexpr double positionUnitMapperMmPerInch = 25.4;

} // namespace

PositionUnitMapper::PositionUnitMapper() = default;

PositionUnitMapper::~PositionUnitMapper() = default;

PositionUnitMapper* PositionUnitMapper::horizontalInstance()
{
    // Never deleted: spin boxes and tools may still hold it during shutdown.
    static PositionUnitMapper* const instance = new PositionUnitMapper;
    return instance;
}

PositionUnitMapper* PositionUnitMapper::verticalInstance()
{
    static PositionUnitMapper* const instance = new PositionUnitMapper;
    return instance;
}

void PositionUnitMapper::setCanvasUnit(CanvasUnit unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    emit unitChanged();
}

void PositionUnitMapper::setPixelPitch(double pitch)
{
    // Written as a negated equality so that a NaN on either side counts as a change.
    if (!(pitch != m_pixelPitch))
        return;
    m_pixelPitch = pitch;
    // The pitch enters the conversions only in pixels; one stored under another unit takes effect
    // when setCanvasUnit switches to pixels, which signals by itself.
    if (m_unit == CanvasUnit::Pixels)
        emit unitChanged();
}

double PositionUnitMapper::mapToMillimeters(double value) const
{
    switch (m_unit) {
    case CanvasUnit::Millimetres:
        return value;
    case CanvasUnit::Inches:
        return value * positionUnitMapperMmPerInch;
    case CanvasUnit::Pixels:
        // With a pitch of 2.5, 4 pixels give 10 mm, and mapFromMillimeters turns 10 mm back into
        // 4.
        return value * m_pixelPitch;
    }
    return value;
}

double PositionUnitMapper::mapFromMillimeters(double value) const
{
    switch (m_unit) {
    case CanvasUnit::Millimetres:
        return value;
    case CanvasUnit::Inches:
        return value / positionUnitMapperMmPerInch;
    case CanvasUnit::Pixels:
        return value / m_pixelPitch;
    }
    return value;
}

QString PositionUnitMapper::suffix() const
{
    switch (m_unit) {
    case CanvasUnit::Millimetres:
        return QStringLiteral("mm");
    case CanvasUnit::Inches:
        return QStringLiteral("in");
    case CanvasUnit::Pixels:
        return QStringLiteral("px");
    }
    return QString();
}

QString PositionUnitMapper::toString(QPointF const& point)
{
    PositionUnitMapper const* const h = horizontalInstance();
    PositionUnitMapper const* const v = verticalInstance();
    // QString::number ignores the locale, so the decimal mark is a point and the comma only parts
    // the axes: (25.4, 50.8) with both in inches gives 1.00in,2.00in.
    return QString::number(h->mapFromMillimeters(point.x()), 'f', 2) + h->suffix() + QLatin1Char(',')
        + QString::number(v->mapFromMillimeters(point.y()), 'f', 2) + v->suffix();
}
