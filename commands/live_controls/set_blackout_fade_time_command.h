#pragma once

#include <commands/live_controls/singleton_field_command.h>

#include <halcyte_objects/project/project_properties.h>

// Sets how long a blackout fades. The time is kept in tenths of a second,
// from 0 to 25.5 s.
class SetBlackoutFadeTimeCommand : public SingletonFieldCommand<ProjectProperties, quint8>
{
public:
    // Seconds, rounded to the nearest tenth (halves away from zero) and
    // clamped to what the field holds; not a number is kept as no value.
    explicit SetBlackoutFadeTimeCommand(float seconds);
    ~SetBlackoutFadeTimeCommand() override;

    // The stored tenths for the seconds; an empty optional for not a number.
    static std::optional<quint8> toTenths(float seconds);

    // False, silently, when the tenths are the stored ones (so the time the
    // user is shown is refused) or the seconds were not a number.
    bool prepare() override;

private:
    bool m_valid;
};
