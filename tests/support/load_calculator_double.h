#pragma once

#include <appengine/topology/network_load_calculator.h>

#include <map>
#include <memory>
#include <set>

// A load calculator whose loads the test sets: no output is loaded or
// overloaded until told, the change hooks do nothing but count the edits,
// and a trunk counts as overloaded when one of its outputs is, by the
// test's trunk rule (none by default).
class LoadCalculatorDouble : public NetworkLoadCalculator
{
public:
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const&) override {}
    void onProjectOpened() override {}
    void onProjectClosed() override {}
    void onArchiveEditComplete() override { ++edits; }
    void onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const&) override {}
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const&) override {}
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const&) override {}
    void onEditPresetChange(Archive::ObjectChangeSignal const&) override {}
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const&) override {}
    void onProjectPropertiesChange(Archive::ObjectChangeSignal const&) override {}
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const&) override {}
    void onVideoTimingStateChange(Archive::ObjectChangeSignal const&) override {}
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const&) override {}
    double getOutputLoad(unsigned int output) const override
    {
        auto const found = loads.find(output);
        return found == loads.end() ? 0.0 : found->second;
    }
    bool isOutputOverloaded(unsigned int output) const override { return overloaded.count(output) != 0; }
    bool isAnyOutputOverloaded() const override { return !overloaded.empty(); }
    bool isAnyOutputOnTrunkOverloaded(unsigned int trunk) const override
    {
        return overloadedTrunks.count(trunk) != 0;
    }
    double getProcessorLoad() const override { return processorLoad; }
    bool isProcessorOverloaded() const override { return processorOverloaded; }

    std::map<unsigned int, double> loads;
    std::set<unsigned int> overloaded;
    std::set<unsigned int> overloadedTrunks;
    double processorLoad = 0.0;
    bool processorOverloaded = false;
    int edits = 0;
};
