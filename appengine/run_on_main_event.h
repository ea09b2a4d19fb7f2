#pragma once

#include <QEvent>

#include <functional>
#include <future>

// Work handed to the GUI thread: posted to the application object, which
// runs the function there and then, when a promise was given, fulfils it so
// that a waiting thread can go on. Any thread may make and post one.
class RunOnMainEvent : public QEvent
{
public:
    // The completion promise is not owned and may be null.
    RunOnMainEvent(std::function<void()> function, std::promise<void>* completion);
    ~RunOnMainEvent() override;

    // Registered once, on first use.
    static QEvent::Type type();

    // What the application object does with the event: runs the function,
    // then fulfils the promise.
    void run();

private:
    std::function<void()> m_function;
    std::promise<void>* m_completion;
};
