#pragma once

class PlatformDefinition;
class QString;

// Fits a project database that has just been created or loaded to the
// processor platform that will run it: first whether the platform can hold
// it at all, then the platform's defaults and limits written into it. Made
// on the stack by whoever initialises the database, inside the edit context
// it has opened on the current database; every read goes through that
// context and an object is taken for editing only when something in it has
// to change, so a project that already fits gains no edits. Database errors
// pass to the caller, which abandons the context. GUI thread.
class HalcyteProjectInitialiser
{
public:
    // offline: the project is not the live project of a connected processor.
    HalcyteProjectInitialiser(PlatformDefinition const& definition, bool offline);

    // True when the project fits the platform; otherwise the first failing
    // rule's translated reason goes to `error`. Changes nothing.
    bool canLoadProject(QString& error) const;

    // Every step below, in this order.
    void initialiseProject() const;

    // A capacity the platform cannot drive becomes its nominal one; pixel
    // interpolation goes off where the platform lacks it.
    void initialiseCanvas() const;
    // Frame delay, low latency, the non-nominal canvas flag, the genlock
    // source and the genlock frame rate brought within the platform's limits.
    void initialiseVideoProperties() const;
    // The platform's default test pattern, every time.
    void initialiseVideoModeState() const;
    // The edit preset's part and live state of every platform input, its
    // current input and its active area.
    void initialiseVideoInputs() const;
    // The genlock sources' timing unknown until a connected processor reports it.
    void initialiseGenlockSources() const;
    // Each stored preset enabled exactly when the platform can recall it.
    void initialisePresets() const;
    // A live-control protocol the platform lacks resets the profile.
    void initialiseLiveControl() const;

private:
    PlatformDefinition const& m_definition;
    bool m_offline;
};
