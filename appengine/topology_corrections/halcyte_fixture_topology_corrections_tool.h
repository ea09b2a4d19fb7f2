#pragma once

#include "association_corrections.h"
#include "root_node_configuration_corrections.h"
#include "topology_corrections.h"

#include <appengine/parts/fixture_topology_corrections_tool.h>

class FixtureTopology;
class PanelTopology;

// Compares the project's fixture strings with the strings the processor has
// discovered and turns the differences into topology, association and
// root-node configuration corrections. A change of the discovered network,
// an opened project or a removal of fixtures starts a 1000 ms timer, so a
// burst of changes costs one comparison. GUI thread only.
class HalcyteFixtureTopologyCorrectionsTool : public FixtureTopologyCorrectionsTool
{
    Q_OBJECT

public:
    static constexpr int validationDelayMs = 1000;

    // Neither topology is owned; both outlive the tool.
    HalcyteFixtureTopologyCorrectionsTool(FixtureTopology& fixtureTopology, PanelTopology& panelTopology);
    ~HalcyteFixtureTopologyCorrectionsTool() override;

    void setDirty();
    void onProjectOpened() override;
    void onProjectClosed() override;
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) override;
    void retranslate() override;

    TopologyCorrections* getTopologyCorrections() const override;
    AssociationCorrections* getAssociationCorrections() const override;
    RootNodeConfigurationCorrections* getRootNodeConfigurationCorrections() const;

    void validate();
    // -1 while no comparison is pending.
    int validationTimerId() const { return m_timerId; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    FixtureTopology& m_fixtureTopology;
    PanelTopology& m_panelTopology;
    // Mutable: the canvas and the actions reach them through the const getters.
    mutable TopologyCorrections m_topologyCorrections;
    mutable AssociationCorrections m_associationCorrections;
    mutable RootNodeConfigurationCorrections m_rootNodeCorrections;
    int m_timerId = -1;
};
