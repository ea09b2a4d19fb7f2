#pragma once

// The record of the processor's status. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class ProcessorStatus
{
public:
    virtual ~ProcessorStatus() = default;

    virtual void initialiseAsW6() = 0;
    virtual void initialiseAsPelgrave() = 0;
    virtual void initialiseAsWelk() = 0;
    virtual void initialiseAsPc() = 0;
};
