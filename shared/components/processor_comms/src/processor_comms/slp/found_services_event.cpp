#include "found_services_event.h"

#include <os/happens_before.h>

namespace {
QEvent::Type const s_type = QEvent::Type(QEvent::registerEventType());
}

FoundServicesEvent::FoundServicesEvent(std::list<SLPService> const& services)
    : QEvent(s_type), m_services(services)
{
    // Made on the discovery's thread and posted to the receiver's: the event
    // is handed over to the thread that handles or drops it (see the header).
    HappensBefore::handOver(this);
}

FoundServicesEvent::~FoundServicesEvent()
{
    // A receiver destroyed before its events arrive drops them unread.
    HappensBefore::takeOver(this);
}

QEvent::Type FoundServicesEvent::eventType()
{
    return s_type;
}
