#include "found_services_event.h"

namespace {
QEvent::Type const s_type = QEvent::Type(QEvent::registerEventType());
}

FoundServicesEvent::FoundServicesEvent(std::list<SLPService> const& services)
    : QEvent(s_type), m_services(services)
{
}

FoundServicesEvent::~FoundServicesEvent() = default;

QEvent::Type FoundServicesEvent::eventType()
{
    return s_type;
}
