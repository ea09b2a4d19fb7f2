#pragma once

// The user-visible log; it installs itself as the logging callback. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class LogModel
{
public:
    virtual ~LogModel() = default;
};
