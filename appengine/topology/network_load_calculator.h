#pragma once

#include <gorvik_core/bitvector.h>
#include <gorvik_core/map_changes.h>
#include <halcyte_objects/data_model/configured_fixtures.h>

#include <QObject>

#include <memory>

class Fixture;
class PlatformDefinition;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
template <typename T>
struct ArrayChange;
} // namespace Archive

// The load of the processor's network outputs. The engine and the
// data-distribution unit manager hold it through this interface, with only
// the operations they call; the object property widgets implement it. GUI
// thread only.
class NetworkLoadCalculator : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) = 0;
    // The project is loaded: every configured fixture's load is read anew.
    virtual void onProjectOpened() = 0;
    virtual void onProjectClosed() = 0;
    // An edit of the project is complete: a pending recalculation runs.
    virtual void onArchiveEditComplete() = 0;

    // Committed changes, from the application object's change dispatch; a
    // change marks the loads for recalculation at the end of the edit. The
    // configured-fixture changes are those of the first map only.
    using ConfiguredFixtureChanges = Gorvik::MapChanges<ConfiguredFixtures::FixtureMap>;
    virtual void onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal) = 0;
    virtual void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) = 0;
    virtual void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onEditPresetChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onConfiguredFixturesChange(ConfiguredFixtureChanges const& changes) = 0;

    // The used fraction of the output's capacity, from 0 to 1.
    virtual double getOutputLoad(unsigned int output) const = 0;
    // Whether the output's load exceeds its capacity.
    virtual bool isOutputOverloaded(unsigned int output) const = 0;
    virtual bool isAnyOutputOverloaded() const = 0;
    // Whether an output of the trunk is overloaded.
    virtual bool isAnyOutputOnTrunkOverloaded(unsigned int trunk) const = 0;
    // The processor's whole load as a fraction of the platform's maximum.
    virtual double getProcessorLoad() const = 0;
    virtual bool isProcessorOverloaded() const = 0;

signals:
    // Bit n: the load of output n changed.
    void loadsChanged(bitvector const& outputs);
};
