#include "parameter_message_packet.h"

#include "toskel_pid.h"

namespace ToskelProtocol {

quint32 ParameterMessagePacket::getPwmConfigRegisterPid(quint32 reg)
{
    if (reg < 256)
        return PID_PWM_CONFIG_REGISTERS_0;
    // The later blocks start one id after the greyscale override switch.
    return PID_GREYSCALE_OVERRIDE_ENABLE + (reg >> 8);
}

quint32 ParameterMessagePacket::getPwmConfigRegisterPidInstance(quint32 reg)
{
    return reg & 0xFF;
}

quint32 ParameterMessagePacket::getPwmConfigRegisterInstance(quint32 id, quint32 instance)
{
    if (id == PID_PWM_CONFIG_REGISTERS_0)
        return instance;
    return instance + (id - PID_GREYSCALE_OVERRIDE_ENABLE) * 256;
}

bool ParameterMessagePacket::isPwmConfigRegisterPid(quint32 id)
{
    switch (id) {
    case PID_PWM_CONFIG_REGISTERS_0:
    case PID_PWM_CONFIG_REGISTERS_1:
    case PID_PWM_CONFIG_REGISTERS_2:
    case PID_PWM_CONFIG_REGISTERS_3:
    case PID_PWM_CONFIG_REGISTERS_4:
    case PID_PWM_CONFIG_REGISTERS_5:
        return true;
    default:
        return false;
    }
}

} // namespace ToskelProtocol
