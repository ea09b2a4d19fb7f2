#pragma once

#include <appengine/topology/panel_parameter_writer.h>

#include <QString>

// What the data-distribution unit manager asks of the application object:
// sending parameter writes to the processor's devices (doing nothing while
// offline), the open project's path, and the word that a unit goes out of
// use. The application object implements it; GUI thread only.
class QuibManagerHost : public PanelParameterWriter
{
public:
    // The open project's file path; empty when none.
    virtual QString currentProjectPath() const = 0;
    // A unit goes into use (true) or out of it (false), as at project close.
    virtual void setQuibInUse(NodeAddress const& address, bool inUse) = 0;
};
