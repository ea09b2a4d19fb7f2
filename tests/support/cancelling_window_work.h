#pragma once

// A runner of the models' long reads for tests, installed while it lives:
// it runs the work off the calling thread through the program's own
// mechanism (OffWindowThread), and while the work runs a timer on the
// calling thread (the window's) fires after delayMs and presses Cancel. That
// the timer fired while the work ran shows the thread ran its events; a
// read that still waits then (a silent reader, at the product's bound)
// ends only by the Cancel. A delay longer than the read lets it end by
// itself. Header only.

#include <models/prompts/window_work.h>

#include <gorvik_core/off_window_thread.h>
#include <gorvik_core/progress_handler.h>

#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <vector>

class CancellingWindowWork : public WindowWork
{
public:
    explicit CancellingWindowWork(int delayMs = 300) : m_delayMs(delayMs) { install(this); }
    ~CancellingWindowWork() override { install(nullptr); }
    CancellingWindowWork(CancellingWindowWork const&) = delete;
    CancellingWindowWork& operator=(CancellingWindowWork const&) = delete;

    void run(QString const& text, std::function<void(ProgressHandler& progress)> const& work) override
    {
        ++runs;
        texts.push_back(text);
        ProgressHandler handler;
        std::atomic<bool> working{true};
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (!working)
                return;
            ++firedWhileWorking;
            handler.cancel();
        });
        timer.start(m_delayMs);
        OffWindowThread thread(&handler, true);
        thread.run([&] {
            work(*thread.progress());
            working = false;
        });
        if (afterWork)
            afterWork();
    }

    // Called on the calling thread once each work has ended, before the
    // caller goes on (a test points later reads elsewhere).
    std::function<void()> afterWork;

    // The reads run, their texts, and how many times the timer fired while
    // a read ran.
    int runs = 0;
    std::vector<QString> texts;
    int firedWhileWorking = 0;

private:
    int m_delayMs;
};
