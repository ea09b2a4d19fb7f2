#include "notifications_settings_data.h"

#include <gorvik_core/io/stream_containers.h>

OutStream& operator<<(OutStream& out, NotificationsSettingsData const& data)
{
    return out << data.emailSettings << data.notificationSettings;
}

InStream& operator>>(InStream& in, NotificationsSettingsData& data)
{
    return in >> data.emailSettings >> data.notificationSettings;
}
