#include "colorimetry_packet.h"

#include <QByteArray>

#include <cmath>

namespace ToskelProtocol {

namespace {

constexpr double curveBase = 2.35;
constexpr double stepsPerPower = 64.0;
constexpr double powersPerBase = 8.0;
constexpr double unityPowers = 16.0;
constexpr quint16 lastCurveIndex = 0x7FF;
constexpr quint16 fullGain = 0xFFFF;
constexpr int curveIndexShift = 21;

static_assert(sizeof(ColorimetryPacket) == ColorimetryPacket::length,
              "the packet's records lie back to back without padding");

} // namespace

ColorimetryPacket::ColorimetryPacket()
{
    m_header = {0x01, 0x4A, 0x05, 0x8E, 0x00, 0x00, 0x01, 0x00};
}

QByteArray ColorimetryPacket::toByteArray() const
{
    QByteArray bytes;
    bytes.reserve(int(length));
    bytes.append(reinterpret_cast<char const*>(m_header.data()), int(m_header.size()));
    for (SettingsPerType const& type : m_types)
        bytes.append(reinterpret_cast<char const*>(type.bytes.data()), int(type.bytes.size()));
    for (GroupSettings const& group : m_groups)
        bytes.append(reinterpret_cast<char const*>(group.bytes.data()), int(group.bytes.size()));
    return bytes;
}

quint16 ColorimetryPacket::getCurveIndexFromGamma(double gamma)
{
    double const x = stepsPerPower * (unityPowers + powersPerBase * std::log2(gamma) / std::log2(curveBase));
    // Also catches a gamma that is not a positive number.
    if (!(x > 0.0))
        return 0;
    if (x >= lastCurveIndex)
        return lastCurveIndex;
    return quint16(std::lround(x));
}

double ColorimetryPacket::getGammaFromCurveIndex(quint16 index)
{
    return std::pow(curveBase, (index / stepsPerPower - unityPowers) / powersPerBase);
}

quint32 ColorimetryPacket::getColourTemperatureCorrection(quint16 a, quint16 b, quint16 c)
{
    quint32 mask = 0;
    quint16 first = 0;
    quint16 second = 0;
    if (a != fullGain && b != fullGain) {
        mask = 0b011;
        first = a;
        second = b;
    } else if (a != fullGain) {
        mask = 0b101;
        first = a;
        second = c;
    } else {
        mask = 0b110;
        first = b;
        second = c;
    }
    return mask << 18 | quint32(second >> 7) << 9 | quint32(first >> 7);
}

bool ColorimetryPacket::isHdr(Format format)
{
    return format == Format(1) || format == Format(2);
}

void ColorimetryPacket::GroupSettings::setGammaAndColourTemperature(double gamma, quint16 a, quint16 b, quint16 c)
{
    quint32 const word = quint32(getCurveIndexFromGamma(gamma)) << curveIndexShift
                         | getColourTemperatureCorrection(a, b, c);
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(2 + i)] = quint8(word >> (8 * (3 - i)));
}

quint32 ColorimetryPacket::GroupSettings::gammaAndColourTemperature() const
{
    return quint32(bytes[2]) << 24 | quint32(bytes[3]) << 16 | quint32(bytes[4]) << 8 | bytes[5];
}

} // namespace ToskelProtocol
