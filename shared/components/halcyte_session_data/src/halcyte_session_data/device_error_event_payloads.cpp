/*
 * Displays, compares and streams a panel's identification with the PID of the reported error. Both
 * final payload classes share this code through their base.
 */
#include "device_error_event_payloads.h"

#include "payload_text.h"

#include <halcyte_objects/device_parameters/parameter_strings.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <QStringList>

QStringList AbstractDeviceErrorEventPayload::contents() const
{
    // The PID's text is the first part of what pidToStr returns, passed through orUnknown before
    // display.
    return {panelIdentifierText(panel), PayloadText::orUnknown(pidToStr(pid, true).first)};
}

bool AbstractDeviceErrorEventPayload::matchesInternal(AbstractNotificationEventPayload const& other) const
{
    auto const* same = dynamic_cast<AbstractDeviceErrorEventPayload const*>(&other);
    // Both must agree, so clearing one PID leaves another error on the same panel unmatched.
    return same && panel == same->panel && pid == same->pid;
}

OutStream& operator<<(OutStream& out, AbstractDeviceErrorEventPayload const& payload)
{
    out << payload.panel;
    writeTaggedValue(out, payload.pid);
    return out;
}

InStream& operator>>(InStream& in, AbstractDeviceErrorEventPayload& payload)
{
    in >> payload.panel;
    // The PID has its own tagged form, so reading must mirror writeTaggedValue rather than use >>.
    readTaggedValue(in, payload.pid);
    return in;
}
