#pragma once

#include "email_settings.h"
#include "notifications_system_settings.h"

#include <map>
#include <vector>

// The processor's notification settings as one value: the e-mail recipients
// in the user's order and the settings of the conditions that have one.
struct NotificationsSettingsData {
    bool operator==(NotificationsSettingsData const& other) const
    {
        return emailSettings == other.emailSettings && notificationSettings == other.notificationSettings;
    }
    bool operator!=(NotificationsSettingsData const& other) const { return !(*this == other); }

    std::vector<EmailSettings> emailSettings;
    std::map<Condition, NotificationsSystem::Settings> notificationSettings;
};

// The recipients in vector form, then the condition settings in map form.
OutStream& operator<<(OutStream& out, NotificationsSettingsData const& data);
InStream& operator>>(InStream& in, NotificationsSettingsData& data);
