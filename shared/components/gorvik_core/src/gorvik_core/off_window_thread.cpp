#include "off_window_thread.h"

#include <os/happens_before.h>

#include <QCoreApplication>
#include <QString>

#include <exception>
#include <thread>

namespace {

// The handler whose display covers the window now; window's thread only.
ProgressHandler const* coveringHandler = nullptr;

} // namespace

OffWindowThread::Covering::Covering(ProgressHandler const* window) : m_previous(coveringHandler)
{
    coveringHandler = window;
}

OffWindowThread::Covering::~Covering()
{
    coveringHandler = m_previous;
}

OffWindowThread::OffWindowThread(ProgressHandler* window, bool windowShowsProgress,
                                 QEventLoop::ProcessEventsFlags events)
    : m_window(window)
    , m_offThread(windowShowsProgress)
    , m_events(events)
    , m_relay(&OffWindowThread::relayProgress, &OffWindowThread::relayInfo, this)
{
    m_relay.setCancel(window->cancelFlag());
}

void OffWindowThread::relayProgress(unsigned long, unsigned long, void* self)
{
    auto* const thread = static_cast<OffWindowThread*>(self);
    if (thread->m_reportQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(&thread->m_context, HappensBefore::handedOver([thread] {
                                  thread->m_reportQueued = false;
                                  thread->m_window->increment(1);
                              }),
                              Qt::QueuedConnection);
}

void OffWindowThread::relayInfo(QString const& text, QString const& subtext, void* self)
{
    auto* const thread = static_cast<OffWindowThread*>(self);
    ProgressHandler* const window = thread->m_window;
    QMetaObject::invokeMethod(&thread->m_context, HappensBefore::handedOver([window, text, subtext] {
                                  if (!text.isEmpty())
                                      window->setText(text);
                                  window->setSubtext(subtext);
                              }),
                              Qt::QueuedConnection);
}

void OffWindowThread::onWindowThread(std::function<void()> const& call)
{
    if (!m_offThread) {
        call();
        return;
    }
    // The window's thread runs its events until the worker has ended (see
    // run()), so the call is taken.
    QMetaObject::invokeMethod(&m_context, HappensBefore::handedOver([&call] { call(); }),
                              Qt::BlockingQueuedConnection);
}

void OffWindowThread::run(std::function<void()> const& work)
{
    if (!m_offThread) {
        work();
        return;
    }
    m_done = false;
    m_window->startUnbounded();
    // The worker touches this object (its relay, its context, the flag) and
    // what work touches, all kept by the caller of run(), which waits for
    // it below. Its last call wakes this thread to see it has ended.
    std::exception_ptr failure;
    std::thread worker([this, &work, &failure] {
        try {
            work();
        } catch (...) {
            // Thrown on to the caller, on its own thread.
            failure = std::current_exception();
        }
        m_done = true;
        QMetaObject::invokeMethod(&m_context, HappensBefore::handedOver([] {}), Qt::QueuedConnection);
    });
    // Not an event loop of its own, which the program's leaving would end
    // early: events are run until the worker has ended, also when the
    // worker waits for a call on this thread.
    QEventLoop::ProcessEventsFlags const events = m_window == coveringHandler ? QEventLoop::AllEvents : m_events;
    while (!m_done)
        QCoreApplication::processEvents(events | QEventLoop::WaitForMoreEvents);
    worker.join();
    // Reports the worker queued after its last are not shown late.
    QCoreApplication::removePostedEvents(&m_context);
    // A busy level that counted nothing would end reported as (0, 0), which
    // a display takes for the start of work and keeps showing.
    m_window->increment(1);
    m_window->finish();
    if (failure)
        std::rethrow_exception(failure);
}
