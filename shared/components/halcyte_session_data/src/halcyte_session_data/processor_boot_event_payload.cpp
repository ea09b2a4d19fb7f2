#include "processor_boot_event_payload.h"

#include "payload_text.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QCoreApplication>
#include <QStringList>

QStringList ProcessorBootEventPayload::contents() const
{
    quint32 const a = managementIpAddress;
    QString const address = QStringLiteral("%1.%2.%3.%4")
                                .arg((a >> 24) & 0xFF)
                                .arg((a >> 16) & 0xFF)
                                .arg((a >> 8) & 0xFF)
                                .arg(a & 0xFF);
    QStringList lines;
    lines << QCoreApplication::translate("QObject", "Processor Name: %1").arg(PayloadText::orNotSet(processorName))
          << QCoreApplication::translate("QObject", "Management IP Address: %1").arg(address)
          << QCoreApplication::translate("QObject", "Boot Reason: %1")
                 .arg(PayloadText::orUnknown(Hardware::toString(bootReason)));
    if (initErrors != 0) {
        QStringList const failures = Hardware::toStringList(Hardware::InitResult(initErrors));
        int const count = failures.size();
        lines << QCoreApplication::translate("QObject", "Init Error(s): %1", nullptr, count)
                     .arg(PayloadText::orUnknown(failures.join(QStringLiteral(", "))));
    } else {
        lines << QCoreApplication::translate("QObject", "No Init Errors");
    }
    return lines;
}

bool ProcessorBootEventPayload::matchesInternal(AbstractNotificationEventPayload const& other) const
{
    auto const* boot = dynamic_cast<ProcessorBootEventPayload const*>(&other);
    return boot && processorName == boot->processorName && managementIpAddress == boot->managementIpAddress
           && bootReason == boot->bootReason && initErrors == boot->initErrors;
}

OutStream& operator<<(OutStream& out, ProcessorBootEventPayload const& payload)
{
    out << payload.processorName << payload.managementIpAddress << quint8(quint32(payload.bootReason) & 0xFF)
        << payload.initErrors;
    return out;
}

InStream& operator>>(InStream& in, ProcessorBootEventPayload& payload)
{
    in >> payload.processorName >> payload.managementIpAddress;
    quint8 reason = 0;
    in >> reason;
    payload.bootReason = Hardware::BootReason(reason);
    in >> payload.initErrors;
    return in;
}
