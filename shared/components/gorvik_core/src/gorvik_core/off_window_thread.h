#pragma once

#include <gorvik_core/progress_handler.h>

#include <QEventLoop>
#include <QObject>

#include <atomic>
#include <functional>

// Runs a step of long work (a read through a reading process) on a thread
// of its own while the window's thread runs its events, so that the window
// keeps drawing and its progress page's Cancel is heard. The work reports
// through progress(), a handler of the worker's whose reports, texts
// included, reach the window's handler as a busy display, and whose cancel
// is the window's. Made, run and destroyed on the window's thread.
//
// For a handler no window shows (a remote client's open, which runs no
// events while it waits), the work runs on the calling thread as before,
// reporting to that handler itself.
//
// events: the events the window's thread runs meanwhile; a caller whose
// work must not meet the user's next click (an operation of an object that
// only the window's thread uses) leaves out the user's input, which waits
// for the end of the work, while the window still draws. While the window
// handler's display covers the window (Covering), every event runs: a
// click then reaches only that display, and its Cancel is heard.
class OffWindowThread
{
public:
    OffWindowThread(ProgressHandler* window, bool windowShowsProgress,
                    QEventLoop::ProcessEventsFlags events = QEventLoop::AllEvents);
    OffWindowThread(OffWindowThread const&) = delete;
    OffWindowThread& operator=(OffWindowThread const&) = delete;

    // Runs work on the worker and returns once it has ended; meanwhile this
    // thread runs its events. What work touches is the caller's, who keeps
    // it for the call; nothing of it is touched after the call. What work
    // throws is thrown here.
    void run(std::function<void()> const& work);

    // For the work, on the worker: its progress handler.
    ProgressHandler* progress() { return m_offThread ? &m_relay : m_window; }
    // For the work, on the worker: runs call on the window's thread (a
    // question to the user) and waits for it.
    void onWindowThread(std::function<void()> const& call);

    // While it lives, the display of the handler covers the window and
    // offers its Cancel (a busy page over everything the window holds),
    // told by whoever shows it. Made and destroyed on the window's thread,
    // nested in the order made.
    class Covering
    {
    public:
        explicit Covering(ProgressHandler const* window);
        ~Covering();
        Covering(Covering const&) = delete;
        Covering& operator=(Covering const&) = delete;

    private:
        ProgressHandler const* m_previous;
    };

private:
    static void relayProgress(unsigned long done, unsigned long total, void* self);
    static void relayInfo(QString const& text, QString const& subtext, void* self);

    ProgressHandler* m_window;
    bool m_offThread;
    QEventLoop::ProcessEventsFlags m_events;
    ProgressHandler m_relay;
    // The window's thread's object that the worker's calls are queued to;
    // calls still queued when it goes are dropped with it.
    QObject m_context;
    std::atomic<bool> m_done{false};
    // A report is queued and not yet shown: later ones need not queue more.
    std::atomic<bool> m_reportQueued{false};
};
