#pragma once

class Fixture;

namespace Archive {
template <typename T>
struct ArrayChange;
} // namespace Archive

// Validates and corrects the fixture links. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class FixtureTopologyCorrectionsTool
{
public:
    virtual ~FixtureTopologyCorrectionsTool() = default;

    virtual void onProjectOpened() = 0;
    virtual void onProjectClosed() = 0;
    virtual void retranslate() = 0;

    // Committed changes of the fixture array, from the application object's
    // change dispatch.
    virtual void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) = 0;
};
