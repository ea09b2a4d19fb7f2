#include "overtemp_state_event_payloads.h"

#include "payload_text.h"

#include <gorvik_core/io/stream_containers.h>

#include <QCoreApplication>
#include <QStringList>

QStringList AbstractOvertempStateEventPayload::contents() const
{
    QStringList lines{PayloadText::orUnknown(stateText)};
    for (auto const& reading : readings)
        lines << QCoreApplication::translate("QObject", "%1: %2").arg(PayloadText::orUnknown(reading.first)).arg(double(reading.second));
    return lines;
}

bool AbstractOvertempStateEventPayload::matchesInternal(AbstractNotificationEventPayload const& other) const
{
    auto const* same = dynamic_cast<AbstractOvertempStateEventPayload const*>(&other);
    return same && stateText == same->stateText && readings == same->readings;
}

OutStream& operator<<(OutStream& out, AbstractOvertempStateEventPayload const& payload)
{
    return out << payload.stateText << payload.readings;
}

InStream& operator>>(InStream& in, AbstractOvertempStateEventPayload& payload)
{
    return in >> payload.stateText >> payload.readings;
}
