#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <chrono>

namespace QvTest {

// Runs the event loop until `done()` holds or the time-out passes. A fixed number of
// passes is not enough: under load a zero-interval timer can miss several passes.
// The default limit is one that only a failure reaches, on a loaded 2-core
// machine too.
template <typename Done>
bool processEventsUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeout.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::yieldCurrentThread();
    }
    return true;
}

} // namespace QvTest
