#include "notifications_system_settings.h"

#include <gorvik_core/io/stream_containers.h>

namespace NotificationsSystem {

bool Settings::operator==(Settings const& other) const
{
    return notifyAfter == other.notifyAfter && notifyOnErrorCleared == other.notifyOnErrorCleared;
}

OutStream& operator<<(OutStream& out, Settings const& settings)
{
    out << settings.notifyOnErrorCleared;
    // Qualified: this namespace's operators hide the container forms.
    return ::operator<<(out, settings.notifyAfter);
}

InStream& operator>>(InStream& in, Settings& settings)
{
    in >> settings.notifyOnErrorCleared;
    return ::operator>>(in, settings.notifyAfter);
}

} // namespace NotificationsSystem
