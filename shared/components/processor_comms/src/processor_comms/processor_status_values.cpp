/*
 * Turns raw record values into display text with no state of its own, so a result depends on the
 * arguments alone. The presence tests are separate from the formatters, which print whatever value
 * they get; a caller that wants absent values left out asks first.
 */
#include "processor_status_values.h"

#include <os/mac_address.h>

#include <QChar>
#include <QString>

namespace ProcessorStatusValues {

bool hasFpgaVersion(quint32 version)
{
    // One half is enough to mean no version: 0xFFFF0003 is absent although its low half is 3.
    return (version & 0xFFFFu) != 0xFFFFu && (version >> 16) != 0xFFFFu;
}

QString fpgaVersionText(quint32 version)
{
    // The low half comes first, so 0x00020005 reads "5.2".
    return QStringLiteral("%1.%2").arg(version & 0xFFFFu).arg(version >> 16);
}

bool hasMacAddress(MacAddress const& mac)
{
    return mac != MacAddress();
}

QString macAddressText(MacAddress const& mac)
{
    QString text;
    for (std::uint8_t byte : mac.bytes) {
        if (!text.isEmpty())
            text += QLatin1Char(':');
        // Two digits with zero fill keep every pair the same width: byte 0x0A gives "0a".
        text += QStringLiteral("%1").arg(uint(byte), 2, 16, QLatin1Char('0'));
    }
    return text;
}

QString ipv4Text(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFFu)
        .arg((address >> 8) & 0xFFu)
        .arg(address & 0xFFu);
}

QString versionText(quint8 major, quint8 minor)
{
    return QStringLiteral("%1.%2").arg(uint(major)).arg(uint(minor));
}

QString versionText(quint8 major, quint8 minor, quint8 patch)
{
    return QStringLiteral("%1.%2.%3").arg(uint(major)).arg(uint(minor)).arg(uint(patch));
}

QString versionText(std::array<quint8, 4> const& parts)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(uint(parts[0]))
        .arg(uint(parts[1]))
        .arg(uint(parts[2]))
        .arg(uint(parts[3]));
}

double celsius(quint16 raw)
{
    return double(raw) / 8.0;
}

QString temperatureText(double celsius)
{
    // The 'g' format drops trailing zeros, so 40.0 gives "40°C".
    return QString::number(celsius, 'g', 6) + QChar(0x00B0) + QLatin1Char('C');
}

QString productName(quint8 productType)
{
    switch (productType) {
    case 0:
        return QStringLiteral("R&D");
    case 1:
        return QStringLiteral("W6");
    case 3:
        return QStringLiteral("Q7");
    case 4:
        return QStringLiteral("J4");
    case 7:
        return QStringLiteral("KV70");
    case 9:
        return QStringLiteral("X9");
    default:
        return QString();
    }
}

} // namespace ProcessorStatusValues
