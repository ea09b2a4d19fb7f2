#pragma once

// The engine's filtered view of the log. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class LogFilterModel
{
public:
    virtual ~LogFilterModel() = default;

    // The lowest level of the entries the log view shows; a model without
    // entries has nothing to filter.
    virtual void setLogLevel(unsigned int) {}

    // Whether a processor is connected; while none is, its messages are hidden.
    virtual void setConnected(bool) {}
};
