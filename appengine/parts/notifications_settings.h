#pragma once

#include <functional>

// The notification and e-mail settings. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class NotificationsSettings
{
public:
    virtual ~NotificationsSettings() = default;

    // Called after every change and every commit of the settings.
    virtual void addChangeListener(std::function<void()> listener) = 0;
};
