/*
 * Formats, compares and streams the partner's serial, name and role for both the loss event and
 * its cleared form, which inherit all of it from the abstract base.
 */
#include "redundant_partner_loss_event_payloads.h"

#include "payload_text.h"

#include <gorvik_core/io/stream_containers.h>

#include <QCoreApplication>
#include <QStringList>

QStringList AbstractRedundantPartnerLossEventPayload::contents() const
{
    // Stays in place when the stream or the sender gave no role, so the text always has three
    // entries.
    QString role = QStringLiteral("???");
    // Every role other than Primary is shown as backup.
    if (partnerRole)
        role = *partnerRole == FailoverRole::Primary ? QCoreApplication::translate("QObject", "(Primary)")
                                                     : QCoreApplication::translate("QObject", "(Backup)");
    return {QCoreApplication::translate("QObject", "Partner Serial: %1").arg(PayloadText::orUnknown(partnerSerial)),
            QCoreApplication::translate("QObject", "Partner Name: %1").arg(PayloadText::orNotSet(partnerName)), role};
}

bool AbstractRedundantPartnerLossEventPayload::matchesInternal(AbstractNotificationEventPayload const& other) const
{
    auto const* same = dynamic_cast<AbstractRedundantPartnerLossEventPayload const*>(&other);
    // Two absent roles compare equal; an absent role never equals a present one.
    return same && partnerSerial == same->partnerSerial && partnerName == same->partnerName
           && partnerRole == same->partnerRole;
}

OutStream& operator<<(OutStream& out, AbstractRedundantPartnerLossEventPayload const& payload)
{
    return out << payload.partnerSerial << payload.partnerName << payload.partnerRole;
}

InStream& operator>>(InStream& in, AbstractRedundantPartnerLossEventPayload& payload)
{
    return in >> payload.partnerSerial >> payload.partnerName >> payload.partnerRole;
}
