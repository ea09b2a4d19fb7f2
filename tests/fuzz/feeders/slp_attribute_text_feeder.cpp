#include "fuzz_feeders.h"

#include <processor_comms/slp/slp_service_attributes.h>

#include <QByteArray>
#include <QString>

bool feedSlpAttributeText(std::uint8_t const* data, std::size_t size)
{
    // Attribute lists arrive as Latin-1 from discovery and as text inside
    // the attributes packet; Latin-1 reaches every code unit below 256.
    QString const text = QString::fromLatin1(reinterpret_cast<char const*>(data), int(size));
    SLPServiceAttributes parsed;
    parsed.fromString(text);
    SLPServiceAttributes again;
    again.fromString(parsed.toString());
    return again == parsed;
}
