#pragma once

// What the discovered-processors page asks of the application about one
// processor, named by the socket id of its main connection. The remote
// application object implements it; GUI thread only.
class ProcessorConnectDelegate
{
public:
    virtual ~ProcessorConnectDelegate() = default;

    // Connects to the processor and returns once the connection has been
    // made or has failed; true when a connection stands.
    virtual bool connectToProcessor(unsigned int id) = 0;
};
