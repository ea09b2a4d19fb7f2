#pragma once

#include "event.h"
#include "happens_before.h"
#include "semaphore.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

// Ends a thread that runs Qt's event loop, after running `last` on it (as a
// call to `resident`, an object that lives there), and returns once the
// thread has finished. Called on another thread.
//
// Posting the call and quit() wake the thread's event dispatcher from the
// calling thread, and the thread frees that dispatcher (closing the
// descriptor that wakes it) as it finishes. Qt orders the two under the
// thread's own mutex, out of ThreadSanitizer's sight; here the thread stays
// in the last call until quit() has returned, through a semaphore that
// ThreadSanitizer sees. `last`, the event and the semaphore stay alive on
// the caller's stack until wait() has returned, after the thread's last
// touch of them.
template <typename F>
void quitEventThread(QThread& thread, QObject& resident, F&& last)
{
    Event lastDone(false, false);
    Semaphore quitReturned;
    QMetaObject::invokeMethod(&resident, HappensBefore::handedOver([&last, &lastDone, &quitReturned]() {
                                  last();
                                  lastDone.set();
                                  quitReturned.acquire();
                              }),
                              Qt::QueuedConnection);
    lastDone.wait(Event::Infinite);
    thread.quit();
    quitReturned.release();
    thread.wait();
}
