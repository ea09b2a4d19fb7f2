#pragma once

#include <platform_configurations/network_topology_scene_hooks.h>

#include <QGraphicsScene>

#include <map>
#include <memory>
#include <vector>

namespace Archive {
class PointerBase;
} // namespace Archive

class NetworkTopologySceneInternals;
class PanelTopology;
class QuibConfiguration;
class QuibSceneItem;
class RedundancyErrorMonitor;
class VQPanelSceneItem;
class Z7PanelSceneItem;

// How the processor of the open project reaches its panels: the processor's
// box at the left, one row per trunk with its data-distribution units in a
// chain, under each unit one box per output counting the panels behind it,
// and on several-trunk platforms a box per trunk for VQ panels straight on
// the trunk. Arrows show the signal path; a hovered output that is cabled
// wrongly shows red arrows to every interface that receives its signal. The
// platform configuration makes one and feeds it the project's changes; the
// items follow the shared internals. GUI thread only.
class NetworkTopologyScene : public QGraphicsScene, public NetworkTopologySceneHooks
{
    Q_OBJECT

public:
    NetworkTopologyScene(PlatformConfiguration const& configuration, PanelTopology& topology,
                         RedundancyErrorMonitor const& monitor, QObject* parent = nullptr);
    ~NetworkTopologyScene() override;

    QGraphicsScene* graphicsScene() override { return this; }
    void onProjectOpened() override;
    void onProjectClosed() override;
    void onPanelArrayChange(Archive::ArrayChange<Panel> const& change) override;
    void onQuibConfigurationChange(Archive::ObjectChangeSignal const& signal) override;
    void onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal) override;
    void onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal) override;
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected) override;

    void addQuib(Panel const& panel, QuibConfiguration const& configuration);
    bool removeQuib(Panel const& panel);
    bool updateQuib(Panel const& oldPanel, Panel const& newPanel);
    void addVQItem(unsigned int trunkIndex);

    void refreshPanelCounts();
    void refreshVQPanelsCounts();
    void refreshVQPanelsVisibilities();

    std::shared_ptr<NetworkTopologySceneInternals> const& internals() const { return m_internals; }
    QuibSceneItem* quibItem(unsigned int panelId) const;
    std::vector<Z7PanelSceneItem*> outputItems(unsigned int panelId) const;
    std::vector<VQPanelSceneItem*> const& vqItems() const { return m_vqItems; }

protected:
    void drawBackground(QPainter* painter, QRectF const& rect) override;
    void drawForeground(QPainter* painter, QRectF const& rect) override;

private:
    void takeLoopMask(Archive::PointerBase const& properties);
    bool isTrunkInterface(Panel const& panel) const;
    void buildOutputItems(Panel const& panel);
    void dropOutputItems(unsigned int panelId);

    std::map<unsigned int, QuibSceneItem*> m_quibItems;
    std::map<unsigned int, std::vector<Z7PanelSceneItem*>> m_outputItems;
    std::vector<VQPanelSceneItem*> m_vqItems;
    std::shared_ptr<NetworkTopologySceneInternals> m_internals;
};
