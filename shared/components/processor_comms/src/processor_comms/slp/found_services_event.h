#pragma once

#include "slp_service.h"

#include <QEvent>

#include <list>

// Carries one discovery pass's services to their receiver's thread. The type
// is registered once per process; receivers compare QEvent::type() with
// eventType().
class FoundServicesEvent : public QEvent
{
public:
    explicit FoundServicesEvent(std::list<SLPService> const& services);
    ~FoundServicesEvent() override;

    static QEvent::Type eventType();
    std::list<SLPService> const& services() const { return m_services; }

private:
    std::list<SLPService> m_services;
};
