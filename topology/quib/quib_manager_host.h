#pragma once

#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <QByteArray>
#include <QString>

#include <list>
#include <map>
#include <utility>

// What the data-distribution unit manager asks of the application object:
// sending parameter writes to the processor's devices, the open project's
// path, and the word that a unit goes out of use. The application object
// implements it (doing nothing while offline); GUI thread only.
class QuibManagerHost
{
public:
    // One device's writes, in the order they are to be made.
    using ParameterWrites = std::list<std::pair<PID, QByteArray>>;
    using ParameterWritesByDevice = std::map<NodeAddress, ParameterWrites>;

    virtual ~QuibManagerHost() = default;

    // Sends the writes, each device's list in order; `persistent` asks the
    // devices to keep the values over a restart.
    virtual void setPanelParameters(ParameterWritesByDevice const& writes, bool persistent) = 0;
    // The open project's file path; empty when none.
    virtual QString currentProjectPath() const = 0;
    // A unit goes into use (true) or out of it (false), as at project close.
    virtual void setQuibInUse(NodeAddress const& address, bool inUse) = 0;
};
