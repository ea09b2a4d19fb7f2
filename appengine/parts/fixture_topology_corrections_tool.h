#pragma once

// Validates and corrects the fixture links. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class FixtureTopologyCorrectionsTool
{
public:
    virtual ~FixtureTopologyCorrectionsTool() = default;

    virtual void onProjectOpened() = 0;
    virtual void onProjectClosed() = 0;
    virtual void retranslate() = 0;
};
