#pragma once

#include <QString>

#include <atomic>
#include <memory>

class Event;
class QObject;
class SlpClient;
class Thread;

// The finding side of discovery. Its thread "SLPUserAgent" sleeps until
// findServices() wakes it, then finds every service of its type, asks all of
// them for their attributes at once (within one wait, so agents that do not
// answer cannot hold up the others), and posts the pass's services (even none) to the
// receiver's thread, which receives them there as a FoundServicesEvent
// (made on that thread). Wake-ups during a pass give exactly one
// further pass. Created and destroyed on the receiver's thread; destruction
// cuts a pass short between waits.
class SLPUserAgent
{
public:
    // propertyFile: the "slp.conf" to read (empty: the defaults). receiver
    // may be null, in which case results are dropped.
    SLPUserAgent(QString const& serviceType, QString const& propertyFile, QObject* receiver);
    ~SLPUserAgent();
    SLPUserAgent(SLPUserAgent const&) = delete;
    SLPUserAgent& operator=(SLPUserAgent const&) = delete;

    void findServices();

private:
    static unsigned int findServicesThreadMain(void* self);
    void runPass();

    QString m_serviceType;
    QObject* m_receiver;
    std::unique_ptr<SlpClient> m_client;
    std::unique_ptr<Event> m_wake;
    std::atomic<bool> m_stop{false};
    std::unique_ptr<Thread> m_thread;
};
