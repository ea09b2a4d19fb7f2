#pragma once

#include <halcyte_objects/panel_protocol/toskel_pid.h>

#include <QByteArray>
#include <QMetaType>
#include <QtGlobal>

#include <utility>

class InStream;
class OutStream;

// The address of one register of a panel or other network device: a 16-bit
// parameter id and a 16-bit instance number that picks one of several like
// registers (sensor, fan, port, module, colour channel, register block). A
// plain value, ordered by id, then instance (both unsigned); every container
// keyed by PID relies on that order.
struct PID {
    // Names no parameter.
    static constexpr quint16 invalidId = 0xFFFF;

    constexpr PID() = default;
    constexpr PID(quint16 id, quint16 instance)
        : id(id)
        , instance(instance)
    {
    }
    constexpr explicit PID(quint16 id)
        : id(id)
    {
    }
    // A protocol id stands for its instance 0.
    constexpr PID(ToskelProtocol::PID id)
        : id(quint16(id))
    {
    }

    static unsigned int _getClassTag() { return 132; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    bool isValid() const { return id != invalidId; }

    // The id, then the instance, each an unsigned 16-bit value, untagged.
    void load(InStream& in);
    void save(OutStream& out) const;

    quint16 id = invalidId;
    quint16 instance = 0;
};

constexpr bool operator==(PID const& a, PID const& b)
{
    return a.id == b.id && a.instance == b.instance;
}

constexpr bool operator!=(PID const& a, PID const& b)
{
    return !(a == b);
}

constexpr bool operator<(PID const& a, PID const& b)
{
    return a.id != b.id ? a.id < b.id : a.instance < b.instance;
}

// The type registry's factory: a new invalid PID owned by the caller.
void* createPID();

using PIDValue = std::pair<PID, QByteArray>;

Q_DECLARE_METATYPE(PID)
Q_DECLARE_METATYPE(PIDValue)
