#pragma once

#include "notifications_settings_data.h"

#include <archive/object_base.h>

// The notification settings shared by the processor with its clients through
// the session database; its stream form is exactly that of the value.
class SessionNotificationsSettings : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 1016; }

    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    SessionNotificationsSettings* clone() const override;

    NotificationsSettingsData data;
};

// The type registry's factory: empty settings, as a stored object.
void* createSessionNotificationsSettings();
