/*
 * Formats, compares and streams the three texts of a loop error or its clearing. With subject "A",
 * from "1" and to "2", the detail line reads "A: 1->2".
 */
#include "cable_redundant_loop_error_event_payloads.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QCoreApplication>
#include <QStringList>

QStringList AbstractCableRedundantLoopErrorEventPayload::contents() const
{
    // Filled in one step, so a text holding "%2" is shown as it stands.
    return {QCoreApplication::translate("QObject", "%1: %2->%3").arg(subject, fromText, toText)};
}

bool AbstractCableRedundantLoopErrorEventPayload::matchesInternal(AbstractNotificationEventPayload const& other) const
{
    auto const* same = dynamic_cast<AbstractCableRedundantLoopErrorEventPayload const*>(&other);
    // The ends are compared in order: 1->2 does not match 2->1, so a clearing must name them the
    // same way round as the error.
    return same && subject == same->subject && fromText == same->fromText && toText == same->toText;
}

OutStream& operator<<(OutStream& out, AbstractCableRedundantLoopErrorEventPayload const& payload)
{
    return out << payload.subject << payload.fromText << payload.toText;
}

InStream& operator>>(InStream& in, AbstractCableRedundantLoopErrorEventPayload& payload)
{
    // Must read in the order written: three strings in a row carry nothing here to tell them
    // apart.
    return in >> payload.subject >> payload.fromText >> payload.toText;
}
