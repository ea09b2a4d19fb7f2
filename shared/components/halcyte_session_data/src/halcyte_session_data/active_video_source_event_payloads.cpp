/*
 * Gives the lost and found video payloads their detail line, field comparison and stream form. All
 * three depend on the input key alone, held in the common base.
 */
#include "active_video_source_event_payloads.h"

#include <halcyte_objects/video/video_common.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QCoreApplication>
#include <QStringList>

QStringList AbstractActiveVideoSourceEventPayload::contents() const
{
    return {QCoreApplication::translate("QObject", "Source: %1").arg(VideoCommon::videoInputDebugString(source))};
}

bool AbstractActiveVideoSourceEventPayload::matchesInternal(AbstractNotificationEventPayload const& other) const
{
    // Casting to the base accepts either final class, which raise and clear pairing relies on.
    // Null, from an unrelated payload, ends the test before source is read.
    auto const* same = dynamic_cast<AbstractActiveVideoSourceEventPayload const*>(&other);
    return same && source == same->source;
}

OutStream& operator<<(OutStream& out, AbstractActiveVideoSourceEventPayload const& payload)
{
    return out << payload.source;
}

InStream& operator>>(InStream& in, AbstractActiveVideoSourceEventPayload& payload)
{
    // Fills in the key of an existing object; its class, and so its clearing flag, stays as
    // constructed.
    return in >> payload.source;
}
