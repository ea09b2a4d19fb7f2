#include "fuzz_feeders.h"

#include <processor_comms/slp/slp_service_attributes.h>

#include <QByteArray>
#include <QString>

bool feedSlpAttributeText(std::uint8_t const* data, std::size_t size)
{
    // Attribute lists arrive as UTF-8 from discovery and as text inside the
    // attributes packet.
    QString const text = QString::fromUtf8(reinterpret_cast<char const*>(data), int(size));
    SLPServiceAttributes parsed;
    parsed.fromString(text);
    SLPServiceAttributes again;
    again.fromString(parsed.toString());
    return again == parsed;
}
