#pragma once

#include <QtGlobal>

#include <array>

class QString;
struct MacAddress;

// The texts of the status record's values, shared by the XML dump and the
// status pages so both show a value the same way. Untranslated; reentrant.
namespace ProcessorStatusValues {

// Neither half of an FPGA version is 0xFFFF.
bool hasFpgaVersion(quint32 version);
// "<low half>.<high half>", both decimal.
QString fpgaVersionText(quint32 version);

// Some byte of the address is not zero.
bool hasMacAddress(MacAddress const& mac);
// Six lower-case hexadecimal pairs joined by ':', first byte first.
QString macAddressText(MacAddress const& mac);

// "a.b.c.d", the most significant byte first.
QString ipv4Text(quint32 address);

// "%1.%2", "%1.%2.%3" and "%1.%2.%3.%4" of the parts in decimal.
QString versionText(quint8 major, quint8 minor);
QString versionText(quint8 major, quint8 minor, quint8 patch);
QString versionText(std::array<quint8, 4> const& parts);

// Degrees Celsius of a raw sensor value in eighths of a degree.
double celsius(quint16 raw);
// The value with up to six significant digits, then "°C": 330 gives "41.25°C".
QString temperatureText(double celsius);

// The product's name for a product code ("R&D", "W6", "Q7", "J4", "KV70",
// "X9"); empty for a code without one.
QString productName(quint8 productType);

} // namespace ProcessorStatusValues
