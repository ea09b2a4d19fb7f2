/*
 * Stores the notification settings as a session database object, passing load and save straight to
 * the value and registering a factory under the class tag.
 */
#include "session_notifications_settings.h"

#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_sessionNotificationsSettingsFactory(SessionNotificationsSettings::_getClassTag(),
                                                                &createSessionNotificationsSettings,
                                                                &typeid(Archive::ObjectBase));

} // namespace

void SessionNotificationsSettings::load(InStream& in)
{
    in >> data;
}

void SessionNotificationsSettings::save(OutStream& out) const
{
    out << data;
}

SessionNotificationsSettings* SessionNotificationsSettings::clone() const
{
    // The caller owns the copy.
    return new SessionNotificationsSettings(*this);
}

void* createSessionNotificationsSettings()
{
    // Converted to ObjectBase before the type is lost, matching the typeid given to the registrar.
    return static_cast<Archive::ObjectBase*>(new SessionNotificationsSettings);
}
