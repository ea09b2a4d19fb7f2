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
    // Whether this program holds a firmware image it can install on the
    // processor. A delegate that installs no firmware holds none.
    virtual bool hasCompatibleFirmware(unsigned int /*id*/) const { return false; }
    // Starts installing that image on the processor; false when the reload
    // could not start (never, for a delegate that installs no firmware).
    virtual bool reloadProcessorFirmware(unsigned int /*id*/) { return false; }
    // Asks the processor to shut down, or to reboot; the answers come back
    // as states of the processor list. A delegate that cannot ask sends
    // nothing.
    virtual void shutdownProcessor(unsigned int /*id*/) {}
    virtual void rebootProcessor(unsigned int /*id*/) {}
};
