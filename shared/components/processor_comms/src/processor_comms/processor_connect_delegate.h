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
    // Whether this program carries firmware for the processor's platform.
    virtual bool hasCompatibleFirmware(unsigned int id) const = 0;
    // Loads that firmware into the processor over a connection made only
    // for it; false when no connection could be tried.
    virtual bool reloadProcessorFirmware(unsigned int id) = 0;
    // Ask the processor to shut down or restart; its answer comes later.
    virtual void shutdownProcessor(unsigned int id) = 0;
    virtual void rebootProcessor(unsigned int id) = 0;
};
