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

    // The connected processor's session database (its id), from which the
    // settings are read and to which edits are written; 0xFFFFFFFF when the
    // connection ends and the settings are no longer the processor's.
    virtual void setSessionDatabase(unsigned int) {}
};
