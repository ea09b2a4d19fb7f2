#pragma once

#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <QByteArray>

#include <list>
#include <map>
#include <set>

// Writes parameters to discovered panels through the connected processor.
// The application object implements it; without a processor connection it
// sends nothing, so the tools that write to panels never check the
// connection themselves. GUI thread only.
class PanelParameterWriter
{
public:
    // One panel's writes, in the order they are to be made.
    using ParameterWrites = std::list<PIDValue>;
    using ParameterWritesByPanel = std::map<NodeAddress, ParameterWrites>;

    virtual ~PanelParameterWriter() = default;

    // Each panel gets its own list. `persistent` asks the panels to keep the
    // values over a restart.
    virtual void setPanelParameters(ParameterWritesByPanel const& writes, bool persistent) = 0;
    // Every panel of the set gets the one value.
    virtual void setPanelParameter(std::set<NodeAddress> const& panels, PID const& pid, QByteArray const& value,
                                   bool persistent) = 0;
};
