#include <commands/live_controls/set_blackout_fade_time_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

#include <cmath>
#include <limits>

SetBlackoutFadeTimeCommand::SetBlackoutFadeTimeCommand(float seconds)
    : SingletonFieldCommand([] { return QObject::tr("Set Blackout Fade Time"); }, Halcyte::projectPropertiesTag,
                            &ProjectProperties::blackoutFadeTime, toTenths(seconds).value_or(0))
    , m_valid(toTenths(seconds).has_value())
{
}

SetBlackoutFadeTimeCommand::~SetBlackoutFadeTimeCommand() = default;

std::optional<quint8> SetBlackoutFadeTimeCommand::toTenths(float seconds)
{
    if (std::isnan(seconds))
        return std::nullopt;
    // Tenths are taken in float, as the seconds come, so that a typed 0.35
    // (just below in binary) still rounds up to 4.
    float const tenths = seconds * 10.0f;
    constexpr quint8 most = std::numeric_limits<quint8>::max();
    if (!(tenths > 0.0f))
        return quint8(0);
    if (tenths >= float(most))
        return most;
    return quint8(std::lround(tenths));
}

bool SetBlackoutFadeTimeCommand::prepare()
{
    return m_valid && differs();
}
