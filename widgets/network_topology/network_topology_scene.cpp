/*
 * Draws a project's network as a graphics scene: a processor item, a unit item with its output
 * items for each panel of the quib template, and an item per trunk where the platform has several.
 * onProjectOpened builds the items, onPanelArrayChange keeps them in step with the panels, and
 * onProjectClosed empties the scene. The containers hold plain pointers to items the scene owns,
 * so an item and its entry must go together. The items share one internals object for network
 * state, loop mask and hover. The connecting arrows are not items: drawBackground and
 * drawForeground paint them from the items' current geometry, so changes that affect them need a
 * repaint of those layers.
 */
#include "network_topology_scene.h"

#include "network_topology_scene_internals.h"
#include "processor_scene_item.h"
#include "quib_scene_item.h"
#include "vq_panel_scene_item.h"
#include "z7_panel_scene_item.h"

#include <platform_configurations/platform_configuration.h>

#include <appengine/halcyte_app_engine.h>

#include <appengine/topology/panel_topology.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/quib/quib_configuration.h>

#include <fixture_library/fixture_library.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/arrow_drawing.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/array_change.h>
#include <archive/database_registry.h>
#include <archive/typed_object_iterator.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>

#include <QPainter>

#include <cmath>

using Internals = NetworkTopologySceneInternals;

namespace {

// Adds half a unit to a whole coordinate, so that a line of odd width
// covers whole pixels.
double topologyPixelCentre(double value)
{
    // 40.0 becomes 40.5, while 40.25 is already off the pixel edge and stays as it is.
    return value == std::floor(value) ? value + 0.5 : value;
}

// Sets the selected state of the unit items of the panels in a change set.
class TopologySelectionVisitor : public IdChangeSet::Visitor
{
public:
    TopologySelectionVisitor(NetworkTopologyScene const& scene, bool selected)
        : m_scene(scene)
        , m_selected(selected)
    {
    }
    // Accepts the panel array alone, because the ids are looked up as panel ids and an id from
    // another array could match one by chance.
    bool visit(unsigned int arrayId) override { return arrayId == Halcyte::PANEL_ARRAY_ID; }
    void visit(unsigned int, unsigned int objectId) override
    {
        // Panels without a unit item give null here and are passed over.
        QuibSceneItem* const item = m_scene.quibItem(objectId);
        if (item && item->isSelected() != m_selected)
            item->setSelected(m_selected);
    }

private:
    NetworkTopologyScene const& m_scene;
    bool m_selected;
};

} // namespace

NetworkTopologyScene::NetworkTopologyScene(PlatformConfiguration const& configuration, PanelTopology& topology,
                                           RedundancyErrorMonitor const& monitor, QObject* parent)
    : QGraphicsScene(parent)
    , m_internals(std::make_shared<NetworkTopologySceneInternals>(configuration, topology, monitor))
{
    // A null rectangle repaints the whole scene. The hover arrows can reach from one unit to any
    // other, so no smaller area would do.
    connect(m_internals.get(), &Internals::hoverInterfaceChanged, this, [this] { update(QRectF()); });
    connect(&topology, &PanelTopology::changed, this, &NetworkTopologyScene::refreshPanelCounts);
    connect(&monitor, &RedundancyErrorMonitor::badRedundancyConnectionsChanged, this,
            &NetworkTopologyScene::refreshVQPanelsVisibilities);
}

// The base class destructor would delete the remaining items only after this class's members are
// gone, so clear() has to run here.
NetworkTopologyScene::~NetworkTopologyScene()
{
    // The items go before the internals they point to are disconnected.
    m_quibItems.clear();
    m_outputItems.clear();
    m_vqItems.clear();
    clear();
}

QuibSceneItem* NetworkTopologyScene::quibItem(unsigned int panelId) const
{
    auto const found = m_quibItems.find(panelId);
    return found == m_quibItems.end() ? nullptr : found->second;
}

std::vector<Z7PanelSceneItem*> NetworkTopologyScene::outputItems(unsigned int panelId) const
{
    auto const found = m_outputItems.find(panelId);
    return found == m_outputItems.end() ? std::vector<Z7PanelSceneItem*>() : found->second;
}

// Serves both the opening of a project and later property changes. An object that yields no
// project properties leaves the present mask untouched.
void NetworkTopologyScene::takeLoopMask(Archive::PointerBase const& object)
{
    Archive::ConstObjectPtr<ProjectProperties> const properties(object);
    if (properties)
        m_internals->setEnabledRedundantLoops(properties->redundantNetworkLoops);
}

// Expects an empty scene: a second call without onProjectClosed in between would add a second
// processor item and lose track of the old trunk items. The network state and loop mask go into
// the internals before any item is made, so that the items start out from them.
void NetworkTopologyScene::onProjectOpened()
{
    m_internals->setPanelNetworkState(Archive::ConstObjectPtr<PanelNetworkState>(Archive::get(Halcyte::panelNetworkStateTag)));
    takeLoopMask(Archive::get(Halcyte::projectPropertiesTag));
    addItem(new ProcessorSceneItem(m_internals));
    Archive::ConstObjectPtr<QuibConfiguration> const configuration(Archive::get(Halcyte::quibConfigurationTag));
    // Stands in when the project holds no quib configuration, so that units are still drawn.
    QuibConfiguration const empty;
    // Without a current database there are no panels to walk through, but the processor and trunk
    // items are still made.
    if (Archive::getCurrentDatabase() != Archive::NoId) {
        Archive::TypedObjectIterator<Panel> it = Archive::getIterator(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
        while (it.next()) {
            if (it->templateKey() == FixTemplateKey::quibKey)
                addQuib(*it, configuration ? *configuration : empty);
        }
    }
    unsigned int const trunks = m_internals->getPlatformDefinition().getTrunkCount();
    // A platform with a single trunk, or none, gets no trunk items, and m_vqItems stays empty.
    if (trunks > 1) {
        m_vqItems.assign(trunks, nullptr);
        for (unsigned int t = 0; t < trunks; ++t)
            addVQItem(t);
    }
}

// The containers are emptied along with the scene because clear() deletes every item, and a
// pointer left behind would be found by the next lookup or repaint.
void NetworkTopologyScene::onProjectClosed()
{
    m_quibItems.clear();
    m_outputItems.clear();
    m_vqItems.clear();
    m_internals->clear();
    clear();
}

// Makes an item for every output of the trunk the panel is on, not just for the panel's own
// output. With 8 outputs per trunk and trunk index 1, the items stand for outputs 8 to 15, all at
// the panel's quib index. Existing pointers for the panel are overwritten without deleting their
// items, so callers must drop the old ones first.
void NetworkTopologyScene::buildOutputItems(Panel const& panel)
{
    PlatformDefinition const& definition = m_internals->getPlatformDefinition();
    unsigned int const trunk = definition.getTrunkIndexForOutputIndex(panel.interface().output);
    unsigned int const outputs = definition.getOutputsPerTrunk();
    std::vector<Z7PanelSceneItem*>& items = m_outputItems[panel.getObjectId()];
    items.assign(outputs, nullptr);
    for (unsigned int i = 0; i < outputs; ++i) {
        auto* const item = new Z7PanelSceneItem(m_internals);
        item->setPanelInterface(PanelInterface(trunk * outputs + i, panel.interface().quibIndex));
        addItem(item);
        items[i] = item;
    }
}

void NetworkTopologyScene::dropOutputItems(unsigned int panelId)
{
    auto const found = m_outputItems.find(panelId);
    if (found == m_outputItems.end())
        return;
    // Deleting a graphics item also takes it out of its scene, so no removeItem call is needed.
    for (Z7PanelSceneItem* item : found->second)
        delete item;
    m_outputItems.erase(found);
}

void NetworkTopologyScene::addQuib(Panel const& panel, QuibConfiguration const& configuration)
{
    // A unit already drawn is replaced, never drawn twice.
    removeQuib(panel);
    auto* const item = new QuibSceneItem(m_internals);
    item->setPanel(panel);
    item->setConfiguration(configuration);
    addItem(item);
    m_quibItems[panel.getObjectId()] = item;
    buildOutputItems(panel);
}

void NetworkTopologyScene::addVQItem(unsigned int trunkIndex)
{
    auto* const item = new VQPanelSceneItem(m_internals);
    item->setTrunkIndex(trunkIndex);
    item->refreshPanelCount();
    item->refreshRedundancyType();
    // The list may have to grow for this trunk, which can leave null entries before it; loops over
    // m_vqItems therefore test for null. Deleting a null entry does nothing, while an earlier item
    // for the same trunk is replaced.
    if (m_vqItems.size() <= trunkIndex)
        m_vqItems.resize(trunkIndex + 1, nullptr);
    delete m_vqItems[trunkIndex];
    m_vqItems[trunkIndex] = item;
    addItem(item);
}

// Removes the unit and its outputs independently and returns true if either was there, which tells
// onPanelArrayChange whether the arrows need repainting.
bool NetworkTopologyScene::removeQuib(Panel const& panel)
{
    bool existed = false;
    auto const found = m_quibItems.find(panel.getObjectId());
    if (found != m_quibItems.end()) {
        delete found->second;
        m_quibItems.erase(found);
        existed = true;
    }
    if (m_outputItems.count(panel.getObjectId())) {
        dropOutputItems(panel.getObjectId());
        existed = true;
    }
    return existed;
}

// Returns true only when the unit has moved to another interface, since only then do the arrows
// change. A panel without a unit item is left alone and gives false.
bool NetworkTopologyScene::updateQuib(Panel const& oldPanel, Panel const& newPanel)
{
    Archive::ConstObjectPtr<QuibConfiguration> const configuration(Archive::get(Halcyte::quibConfigurationTag));
    QuibSceneItem* const item = quibItem(newPanel.getObjectId());
    if (!item)
        return false;
    // At an unchanged place only the displayed parameters can differ. They need the unit's fixture
    // template, so without a library or template the item is left as it is.
    if (oldPanel.interface() == newPanel.interface()) {
        FixtureLibrary const* const library = m_internals->configuration().engine().fixtureLibrary;
        FixtureTemplate const* const type = library ? library->getFixtureTemplate(FixTemplateKey::quibKey) : nullptr;
        if (type)
            item->refreshParameters(newPanel, *type);
        return false;
    }
    item->setPanel(newPanel);
    if (configuration)
        item->setConfiguration(*configuration);
    // The outputs follow the unit to its new place.
    dropOutputItems(newPanel.getObjectId());
    buildOutputItems(newPanel);
    return true;
}

bool NetworkTopologyScene::isTrunkInterface(Panel const& panel) const
{
    // An output for which the platform gives no interface type counts as not being on a trunk.
    std::optional<PlatformDefinition::InterfaceType> const type =
        m_internals->getPlatformDefinition().getInterfaceType(panel.interface().output);
    return type && *type == PlatformDefinition::InterfaceType::VQInterface;
}

// Removals come before additions, so a panel reported in both ends up drawn.
void NetworkTopologyScene::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    bool trunkChange = false;
    bool unitsChanged = false;
    for (Archive::ConstObjectPtr<Panel> const& panel : change.removed) {
        // The call stands to the left of || on purpose: with unitsChanged first, short-circuiting
        // would skip the removal of every unit after the first. The same holds for updateQuib
        // below. The trunk test has no side effect, so it may be skipped once the answer is true.
        if (panel->templateKey() == FixTemplateKey::quibKey)
            unitsChanged = removeQuib(*panel) || unitsChanged;
        trunkChange = trunkChange || isTrunkInterface(*panel);
    }
    for (auto const& [before, after] : change.changed) {
        if (after->templateKey() == FixTemplateKey::quibKey)
            unitsChanged = updateQuib(*before, *after) || unitsChanged;
        trunkChange = trunkChange || isTrunkInterface(*after);
    }
    Archive::ConstObjectPtr<QuibConfiguration> const configuration(Archive::get(Halcyte::quibConfigurationTag));
    QuibConfiguration const empty;
    for (Archive::ConstObjectPtr<Panel> const& panel : change.added) {
        if (panel->templateKey() == FixTemplateKey::quibKey) {
            addQuib(*panel, configuration ? *configuration : empty);
            unitsChanged = true;
        }
        trunkChange = trunkChange || isTrunkInterface(*panel);
    }
    if (trunkChange)
        refreshVQPanelsCounts();
    // The arrows belong to the background, which a view may cache, so invalidating all layers
    // makes it paint them afresh instead of reusing the old picture.
    if (trunkChange || unitsChanged)
        invalidate(sceneRect(), QGraphicsScene::AllLayers);
}

void NetworkTopologyScene::onQuibConfigurationChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<QuibConfiguration> const configuration(signal.newObject);
    // When the new object is null the units keep the configuration they have.
    if (!configuration)
        return;
    for (auto const& entry : m_quibItems)
        entry.second->setConfiguration(*configuration);
}

void NetworkTopologyScene::onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    m_internals->setPanelNetworkState(Archive::ConstObjectPtr<PanelNetworkState>(signal.newObject));
}

void NetworkTopologyScene::onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    takeLoopMask(signal.newObject);
}

// Deselection runs first, so an id present in both sets ends up selected. The flag stays raised
// during both passes, marking the item changes as coming from here and not from a click in the
// scene.
void NetworkTopologyScene::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    m_internals->setApplyingSelection(true);
    TopologySelectionVisitor deselect(*this, false);
    deselected.visit(deselect);
    TopologySelectionVisitor select(*this, true);
    selected.visit(select);
    m_internals->setApplyingSelection(false);
}

void NetworkTopologyScene::refreshPanelCounts()
{
    // Unlike the trunk list, these vectors hold no null entries, because buildOutputItems fills
    // every slot.
    for (auto const& entry : m_outputItems) {
        for (Z7PanelSceneItem* item : entry.second)
            item->refreshPanelCount();
    }
    refreshVQPanelsCounts();
}

void NetworkTopologyScene::refreshVQPanelsCounts()
{
    for (VQPanelSceneItem* item : m_vqItems) {
        if (item)
            item->refreshPanelCount();
    }
}

void NetworkTopologyScene::refreshVQPanelsVisibilities()
{
    for (VQPanelSceneItem* item : m_vqItems) {
        if (item)
            item->refreshVisibility();
    }
    // The error state decides both which trunk items show and which form of arrow drawBackground
    // gives them, so the background has to be repainted too.
    invalidate(sceneRect(), QGraphicsScene::AllLayers);
}

// Bounding rectangles are used directly as scene coordinates, without mapping, which is right only
// while the items themselves stay at position (0, 0).
void NetworkTopologyScene::drawBackground(QPainter* painter, QRectF const&)
{
    QPen const signalPen(HalcyteColours::dullGreen, Gorvik::dpiScaled(5));
    QBrush const signalBrush(HalcyteColours::dullGreen);
    QPen const outputPen(HalcyteColours::dullGreen, Gorvik::dpiScaled(3));
    QPen const overloadPen(HalcyteColours::red, Gorvik::dpiScaled(3));
    QBrush const overloadBrush(HalcyteColours::red);
    double const gap = Gorvik::dpiScaled(Internals::arrowGap + Internals::arrowHead);
    double const headLength = Gorvik::dpiScaled(9);
    double const headWidth = Gorvik::dpiScaled(13);
    // Draws a horizontal arrow that ends at the middle of the box's left edge. A box at y 20 with
    // height 40 gets its arrow at 40, moved to 40.5.
    auto const arrowInto = [&](QRectF const& r) {
        double const ym = topologyPixelCentre(r.y() + r.height() / 2);
        Gorvik::drawArrow(*painter, signalPen, signalBrush, headLength, headWidth,
                          QLineF(r.x() - gap, ym, r.x(), ym), false);
    };

    for (auto const& entry : m_quibItems)
        arrowInto(entry.second->boundingRect());

    RedundancyErrorMonitor const& monitor = m_internals->redundancyErrorMonitor();
    for (VQPanelSceneItem const* item : m_vqItems) {
        if (!item || !item->isVisible())
            continue;
        QRectF const r = item->boundingRect();
        // Only a trunk item of redundancy type 1 without an error gets the double feed below; any
        // other visible one gets the same plain arrow as a unit.
        if (item->redundancyType() != 1 || monitor.hasVQError(item->trunkIndex())) {
            arrowInto(r);
            continue;
        }
        // The shared box of a complete loop: both trunk rows feed it.
        double const xm = r.x() + Gorvik::dpiScaled(30);
        double const y1 = topologyPixelCentre(r.y() - Gorvik::dpiScaled(45));
        double const y2 = y1 + Gorvik::dpiScaled(Internals::rowHeight);
        painter->save();
        painter->setPen(signalPen);
        painter->drawLine(QLineF(r.x() - gap, y1, xm, y1));
        painter->drawLine(QLineF(r.x() - gap, y2, xm, y2));
        painter->restore();
        // Equals the width of the signal pen, so that the arrows start clear of the horizontal
        // lines.
        double const pen = Gorvik::dpiScaled(5);
        double const reach = Gorvik::dpiScaled(43);
        Gorvik::drawArrow(*painter, signalPen, signalBrush, headLength, headWidth,
                          QLineF(xm, y1 + pen, xm, y1 + reach), false);
        Gorvik::drawArrow(*painter, signalPen, signalBrush, headLength, headWidth,
                          QLineF(xm, y2 - pen, xm, y2 - reach), false);
    }

    double const outputHeadLength = Gorvik::dpiScaled(7);
    double const outputHeadWidth = Gorvik::dpiScaled(9);
    for (auto const& entry : m_outputItems) {
        for (Z7PanelSceneItem const* item : entry.second) {
            if (!item->isTopologyLineVisible())
                continue;
            // Evaluated at each repaint, so an output turns red or green again without any state
            // kept in this class.
            bool const overloaded = m_internals->isOutputOverloaded(item->panelInterface());
            Gorvik::drawArrow(*painter, overloaded ? overloadPen : outputPen,
                              overloaded ? overloadBrush : signalBrush, outputHeadLength, outputHeadWidth,
                              item->topologyLine(), false);
        }
    }
}

// Paints above the items, so the arrows from a faulty hovered output to its receivers are not
// covered by the boxes they cross. With nothing hovered, or a hovered output without a fault,
// nothing is drawn.
void NetworkTopologyScene::drawForeground(QPainter* painter, QRectF const&)
{
    PanelInterface const hovered = m_internals->hoveredInterface();
    if (hovered == Internals::noInterface() || !m_internals->isOutputFaulty(hovered))
        return;
    QPen const pen(HalcyteColours::red, Gorvik::dpiScaled(3));
    QBrush const brush(HalcyteColours::red);
    // Shifts both ends by half a unit, so that the odd-width pen covers whole pixels when the
    // positions are whole numbers.
    QPointF const half(0.5, 0.5);
    QPointF const from = m_internals->getInterfacePos(hovered) + half;
    for (PanelInterface const& receiver : m_internals->channelLoopState().getRxInterfaces(hovered)) {
        Gorvik::drawArrow(*painter, pen, brush, Gorvik::dpiScaled(7), Gorvik::dpiScaled(9),
                          QLineF(from, m_internals->getInterfacePos(receiver) + half), false);
    }
}
