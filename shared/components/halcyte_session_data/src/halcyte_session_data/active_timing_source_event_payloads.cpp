/*
 * Displays, compares and streams the input key that the lost and found payloads share. Everything
 * works on their common base, so one implementation serves both.
 */
#include "active_timing_source_event_payloads.h"

#include <halcyte_objects/video/video_common.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QCoreApplication>
#include <QStringList>

QStringList AbstractActiveTimingSourceEventPayload::contents() const
{
    return {QCoreApplication::translate("QObject", "Source: %1").arg(VideoCommon::videoInputDebugString(source))};
}

bool AbstractActiveTimingSourceEventPayload::matchesInternal(AbstractNotificationEventPayload const& other) const
{
    // The cast targets the shared base, not a final class, so a lost payload can match a found
    // one. A payload of another family gives null, hence false.
    auto const* same = dynamic_cast<AbstractActiveTimingSourceEventPayload const*>(&other);
    return same && source == same->source;
}

OutStream& operator<<(OutStream& out, AbstractActiveTimingSourceEventPayload const& payload)
{
    return out << payload.source;
}

InStream& operator>>(InStream& in, AbstractActiveTimingSourceEventPayload& payload)
{
    // Lost or found is not in the stream, so the caller must have chosen the object's class
    // beforehand.
    return in >> payload.source;
}
