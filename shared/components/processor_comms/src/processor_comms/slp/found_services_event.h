#pragma once

#include "slp_service.h"

#include <QEvent>

#include <list>

// Carries one discovery pass's services to their receiver's thread. The type
// is registered once per process; receivers compare QEvent::type() with
// eventType(). Qt's event queue hands the event over out of ThreadSanitizer's
// sight: the event marks itself handed over once made, and a receiver calls
// HappensBefore::takeOver(event) before it reads any event's type.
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
