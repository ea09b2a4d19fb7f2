/*
 * Passes a read's name to the installed watcher when the calling thread is the application's.
 */
#include "window_thread_reads.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

std::atomic<WindowThreadReads::Watcher> windowThreadReadsWatcher{nullptr};

} // namespace

void WindowThreadReads::setWatcher(Watcher watcher)
{
    windowThreadReadsWatcher.store(watcher);
}

void WindowThreadReads::check(char const* read)
{
    // Loaded once, so removing the watcher meanwhile cannot turn the call into one through null.
    Watcher const watcher = windowThreadReadsWatcher.load();
    if (!watcher)
        return;
    QCoreApplication const* const application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread())
        watcher(read);
}
