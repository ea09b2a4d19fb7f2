#include "slp_user_agent.h"

#include "found_services_event.h"
#include "slp_attribute_list.h"
#include "slp_client.h"
#include "slp_error.h"

#include <os/event.h>
#include <os/happens_before.h>
#include <os/thread.h>
#include <os/time.h>

#include <QCoreApplication>

#include <list>
#include <utility>
#include <vector>

SLPUserAgent::SLPUserAgent(QString const& serviceType, QString const& propertyFile, QObject* receiver)
    : m_serviceType(serviceType),
      m_receiver(receiver),
      m_client(new SlpClient(SlpConfig::load(propertyFile))),
      m_wake(new Event(false, false)),
      m_thread(new Thread)
{
    m_thread->start(&SLPUserAgent::findServicesThreadMain, this, "SLPUserAgent", 3);
}

SLPUserAgent::~SLPUserAgent()
{
    m_stop.store(true);
    m_wake->set();
    m_thread->stop();
}

void SLPUserAgent::findServices()
{
    m_wake->set();
}

unsigned int SLPUserAgent::findServicesThreadMain(void* self)
{
    auto* agent = static_cast<SLPUserAgent*>(self);
    while (!agent->m_stop.load()) {
        agent->m_wake->wait(Event::Infinite);
        agent->m_wake->reset();
        if (agent->m_stop.load())
            break;
        agent->runPass();
    }
    return 0;
}

void SLPUserAgent::runPass()
{
    std::list<SLPService> services;
    std::vector<SlpClient::AttributeQuery> queries;
    int const found = m_client->findServices(
        m_serviceType.toLatin1(),
        [&](SlpClient::FoundUrl const& url) {
            SLPService service;
            service.url = QString::fromUtf8(url.url);
            service.expiry = SLPService::expiryFor(url.lifetime, Time::millisecsSinceBoot());
            services.push_back(service);
            queries.push_back(SlpClient::AttributeQuery{url.url, url.from, SLP::Ok, QByteArray(), false});
        },
        &m_stop);
    if (found != SLP::Ok)
        printSLPError("Failed to find services", found);

    // All at once, so that agents that do not answer cost one wait in all,
    // not one each.
    if (!m_stop.load())
        m_client->findAttributes(&queries, &m_stop);
    auto query = queries.begin();
    for (auto it = services.begin(); it != services.end() && !m_stop.load(); ++query) {
        if (query->result != SLP::Ok) {
            printSLPError("Failed to find attributes", query->result);
            it = services.erase(it);
            continue;
        }
        it->attributes.fromString(SLP::textFromWire(query->attributes));
        ++it;
    }
    if (!m_receiver)
        return;
    // The services go to the receiver's thread in a queued call, which makes
    // the event there: an event made here would be read there (by every
    // event filter, before its receiver) after a hand-over inside Qt's
    // library, which ThreadSanitizer cannot see. The call owns its copy of
    // the services; the receiver outlives the calls posted to it, as its
    // destructor destroys this agent (which waits for this thread) first,
    // and Qt drops what is still posted with it.
    QObject* const receiver = m_receiver;
    QMetaObject::invokeMethod(receiver, HappensBefore::handedOver([receiver, services = std::move(services)]() {
                                  FoundServicesEvent event(services);
                                  QCoreApplication::sendEvent(receiver, &event);
                              }),
                              Qt::QueuedConnection);
}
