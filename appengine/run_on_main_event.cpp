/*
 * Carries a function and an optional promise inside a Qt event.
 */
#include "run_on_main_event.h"

RunOnMainEvent::RunOnMainEvent(std::function<void()> function, std::promise<void>* completion)
    : QEvent(type())
    , m_function(std::move(function))
    , m_completion(completion)
{
}

RunOnMainEvent::~RunOnMainEvent() = default;

QEvent::Type RunOnMainEvent::type()
{
    // A function-local static is initialised once even when threads race, so all events share one
    // type.
    static QEvent::Type const registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
}

void RunOnMainEvent::run()
{
    // An empty function is skipped, yet the promise is still fulfilled.
    if (m_function)
        m_function();
    if (m_completion)
        m_completion->set_value();
}
