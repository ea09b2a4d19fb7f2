#pragma once

#include <chrono>
#include <optional>

class InStream;
class OutStream;

namespace NotificationsSystem {

// How one condition notifies.
struct Settings {
    bool operator==(Settings const& other) const;
    bool operator!=(Settings const& other) const { return !(*this == other); }

    // For a time-based condition: how long it must last before it notifies.
    std::optional<std::chrono::seconds> notifyAfter;
    // For a reversible condition: whether its clearing notifies too.
    bool notifyOnErrorCleared = false;
};

// The clearing flag, then the delay in optional form.
OutStream& operator<<(OutStream& out, Settings const& settings);
InStream& operator>>(InStream& in, Settings& settings);

} // namespace NotificationsSystem
