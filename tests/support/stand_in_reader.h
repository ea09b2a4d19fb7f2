#pragma once

// Points the program's reads at a stand-in for the reading program
// (tests/support/stand_in_reader) while an object of this class lives,
// with a shorter bound on a silent reader when one is given; the reading
// program and the product's bound are back afterwards.

#include <gorvik_core/reading/reading_process.h>

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class StandInReader
{
public:
    // name: never_ready, silent, stops, silent_images or busy; boundMs 0
    // keeps the product's bound.
    explicit StandInReader(char const* name, int boundMs = 0)
    {
        ReadingProcess::setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/stand_in_reader_")
                                   + QLatin1String(name));
        ReadingProcess::setAnswerBoundForTests(boundMs);
    }
    ~StandInReader()
    {
        ReadingProcess::setAnswerBoundForTests(0);
        ReadingProcess::setProgram(QString());
    }
    StandInReader(StandInReader const&) = delete;
    StandInReader& operator=(StandInReader const&) = delete;
};

// A cancel test for a read that is cancelled from another thread once the
// read has begun to wait: its first question releases that thread, which
// sets the flag the later questions answer with. The read asks it on its
// own thread while it waits; the other thread is joined by the destructor.
class CancelFromAnotherThread
{
public:
    CancelFromAnotherThread()
        : m_other([this] {
            std::unique_lock<std::mutex> hold(m_lock);
            m_asked.wait(hold, [this] { return m_waiting || m_leaving; });
            m_cancelled = true;
        })
    {
    }
    ~CancelFromAnotherThread()
    {
        {
            std::lock_guard<std::mutex> const hold(m_lock);
            m_leaving = true;
        }
        m_asked.notify_one();
        m_other.join();
    }
    CancelFromAnotherThread(CancelFromAnotherThread const&) = delete;
    CancelFromAnotherThread& operator=(CancelFromAnotherThread const&) = delete;

    std::function<bool()> test()
    {
        return [this] {
            {
                std::lock_guard<std::mutex> const hold(m_lock);
                m_waiting = true;
            }
            m_asked.notify_one();
            return m_cancelled.load();
        };
    }
    // Whether the read was asked while it waited.
    bool asked()
    {
        std::lock_guard<std::mutex> const hold(m_lock);
        return m_waiting;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_asked;
    bool m_waiting = false;
    bool m_leaving = false;
    std::atomic<bool> m_cancelled{false};
    std::thread m_other;
};
