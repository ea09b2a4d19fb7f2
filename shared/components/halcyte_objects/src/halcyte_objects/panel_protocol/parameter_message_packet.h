#pragma once

#include <QtGlobal>

namespace ToskelProtocol {

// The parameter messages between processor and panel. For now it holds the
// addressing of the LED driver's configuration registers: registers 0 to
// 1314 travel as PIDs in blocks of 256 instances, the first block under
// 41733 and the others from 41735 on (41734 is no register block).
class ParameterMessagePacket
{
public:
    static constexpr quint32 pwmConfigRegisterCount = 1315;

    // The PID id that carries the register.
    static quint32 getPwmConfigRegisterPid(quint32 reg);
    // The instance that carries the register within its block.
    static quint32 getPwmConfigRegisterPidInstance(quint32 reg);
    // The register number that a block id and instance carry.
    static quint32 getPwmConfigRegisterInstance(quint32 id, quint32 instance);
    static bool isPwmConfigRegisterPid(quint32 id);
};

} // namespace ToskelProtocol
