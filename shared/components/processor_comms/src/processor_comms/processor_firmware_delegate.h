#pragma once

class QString;

// What the processor's firmware settings page asks of the application about
// the connected processor's firmware. The remote application object
// implements it; GUI thread only.
class ProcessorFirmwareDelegate
{
public:
    virtual ~ProcessorFirmwareDelegate() = default;

    // Loads a firmware file the user picks into the connected processor.
    virtual void reloadProcessorFirmware() = 0;
    // Loads a firmware image stored on the connected processor.
    virtual void reloadProcessorFirmware(QString const& name) = 0;
    // Removes a stored firmware image, asking first unless told not to.
    virtual void deleteProcessorFirmware(QString const& name, bool withoutConfirmation) = 0;
};
