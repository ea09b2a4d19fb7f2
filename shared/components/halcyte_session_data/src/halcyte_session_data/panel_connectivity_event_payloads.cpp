#include "panel_connectivity_event_payloads.h"

#include <QStringList>

QStringList AbstractPanelConnectivityEventPayload::contents() const
{
    return {panelIdentifierText(panel)};
}

bool AbstractPanelConnectivityEventPayload::matchesInternal(AbstractNotificationEventPayload const& other) const
{
    auto const* same = dynamic_cast<AbstractPanelConnectivityEventPayload const*>(&other);
    return same && panel == same->panel;
}

OutStream& operator<<(OutStream& out, AbstractPanelConnectivityEventPayload const& payload)
{
    return out << payload.panel;
}

InStream& operator>>(InStream& in, AbstractPanelConnectivityEventPayload& payload)
{
    return in >> payload.panel;
}
