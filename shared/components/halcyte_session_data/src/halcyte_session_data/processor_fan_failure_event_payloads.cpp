/*
 * Turns the fan records of a processor into display text, compares them and streams them, once for
 * both the failure event and its cleared counterpart.
 */
#include "processor_fan_failure_event_payloads.h"

#include "payload_text.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>

#include <QString>
#include <QStringList>

QStringList AbstractProcessorFanFailureEventPayload::contents() const
{
    // The derived class decides through isClearEvent() how the flags are read, since cleared
    // errors are stored inverted.
    return {PayloadText::orUnknown(Hardware::toString(fans, isClearEvent()))};
}

bool AbstractProcessorFanFailureEventPayload::matchesInternal(AbstractNotificationEventPayload const& other) const
{
    // The cast targets the shared base, so a failure and a cleared event with equal fans, in the
    // same order, match here.
    auto const* same = dynamic_cast<AbstractProcessorFanFailureEventPayload const*>(&other);
    return same && fans == same->fans;
}

OutStream& operator<<(OutStream& out, AbstractProcessorFanFailureEventPayload const& payload)
{
    out.writeStartTag(_TAG_vector, true);
    out << quint32(payload.fans.size());
    // The flag order must stay the same as in operator>>, because nothing in a record tells the
    // two apart.
    for (auto const& fan : payload.fans)
        out << fan.statusError << fan.speedError;
    out.writeEndTag(_TAG_vector);
    return out;
}

// Records are appended one by one, so a damaged count fails on the missing
// data rather than allocating for it.
InStream& operator>>(InStream& in, AbstractProcessorFanFailureEventPayload& payload)
{
    payload.fans.clear();
    in.readStartTag(_TAG_vector);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        Hardware::SingleFanHealth fan;
        in >> fan.statusError >> fan.speedError;
        payload.fans.push_back(fan);
    }
    in.readEndTag(_TAG_vector);
    return in;
}
