/*
 * Turns a change of control between redundant partners into three detail lines, and compares and
 * streams the same three fields. The flag selects the last line's wording.
 */
#include "failover_event_payload.h"

#include "payload_text.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QCoreApplication>
#include <QStringList>

QStringList FailoverEventPayload::contents() const
{
    // Each value fills its own line's template, so a "%1" inside a partner name is not replaced. A
    // serial falls back through orUnknown, a name through orNotSet.
    return {QCoreApplication::translate("QObject", "Partner Serial: %1").arg(PayloadText::orUnknown(partnerSerial)),
            QCoreApplication::translate("QObject", "Partner Name: %1").arg(PayloadText::orNotSet(partnerName)),
            takingControl ? QCoreApplication::translate("QObject", "(Taking control)")
                          : QCoreApplication::translate("QObject", "(Yielding control)")};
}

bool FailoverEventPayload::matchesInternal(AbstractNotificationEventPayload const& other) const
{
    auto const* same = dynamic_cast<FailoverEventPayload const*>(&other);
    // The direction counts: taking and yielding control with the same partner are different
    // events.
    return same && partnerSerial == same->partnerSerial && partnerName == same->partnerName
           && takingControl == same->takingControl;
}

OutStream& operator<<(OutStream& out, FailoverEventPayload const& payload)
{
    return out << payload.partnerSerial << payload.partnerName << payload.takingControl;
}

InStream& operator>>(InStream& in, FailoverEventPayload& payload)
{
    // The same order as the writer, with the flag last.
    return in >> payload.partnerSerial >> payload.partnerName >> payload.takingControl;
}
