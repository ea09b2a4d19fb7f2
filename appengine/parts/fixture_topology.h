#pragma once

// The project's fixture link graph. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class FixtureTopology
{
public:
    virtual ~FixtureTopology() = default;

    virtual void onProjectClosed() = 0;
};
