#include "session_pull.h"

#include <comm/comm.h>

#include <os/happens_before.h>

#include <QException>
#include <QRunnable>
#include <QThreadPool>
#include <QVariant>

namespace {

// What each pull's thread wrote before its future finished, handed back to
// the readers of any session pull's future (one pull runs at a time).
char const sessionPullHandBack = 0;

} // namespace

// The pool's handle on a pull: handed over to the pool thread when queued.
class SessionPull::Task : public QRunnable
{
public:
    explicit Task(SessionPull& pull)
        : m_pull(pull)
    {
    }

    void run() override
    {
        HappensBefore::takeOver(this);
        m_pull.run();
    }

private:
    SessionPull& m_pull;
};

SessionPull::SessionPull(unsigned int dbId, std::chrono::milliseconds timeout)
    : m_dbId(dbId)
    , m_timeout(timeout)
{
}

SessionPull::~SessionPull()
{
    wait();
}

QFuture<int> SessionPull::start()
{
    if (m_started)
        return m_future.future();
    m_started = true;
    QThreadPool* const pool = QThreadPool::globalInstance();
    auto* const task = new Task(*this);
    // Lets a thread that waits for the future run the pull itself while it is
    // still queued, as Qt's own tasks do; the pool deletes the task.
    m_future.setThreadPool(pool);
    m_future.setRunnable(task);
    m_future.reportStarted();
    QFuture<int> const future = m_future.future();
    HappensBefore::handOver(task);
    pool->start(task);
    return future;
}

void SessionPull::wait()
{
    if (!m_started)
        return;
    try {
        // Runs the pull here when it is still queued.
        m_future.waitForFinished();
    } catch (...) {
        // What the pull threw is its future's readers' to see.
    }
    m_ended.wait(Event::Infinite);
}

bool SessionPull::hasEnded()
{
    return !m_started || m_ended.wait(0);
}

void SessionPull::run()
{
    try {
        int const result = static_cast<int>(Comm::syncRemoteDatabaseBlocking(m_timeout, QVariant(), m_dbId));
        m_future.reportResult(result);
    } catch (QException const& error) {
        m_future.reportException(error);
    } catch (...) {
        m_future.reportException(QUnhandledException());
    }
    HappensBefore::handOver(&sessionPullHandBack);
    m_future.reportFinished();
    m_ended.set();
}

int SessionPull::result(QFuture<int> const& pull)
{
    QFuture<int> future = pull;
    future.waitForFinished();
    HappensBefore::takeOver(&sessionPullHandBack);
    return future.result();
}
