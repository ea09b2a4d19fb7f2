/*
 * Lets the user draw, select, remove and reverse the links between fixtures through node items
 * laid over them on the canvas. While attached, it keeps the nodes in m_nodes under fixture id and
 * port; the hover, press, anchor, drop and selection pointers merely borrow them. Mouse moves
 * determine the hovered node, a press acts on that node, and a drag gathers fixture ids in
 * m_pendingChain until the release hands them to one archive command. The pending lines are a
 * drawing of that chain, whereas selected links are marked on the canvas's own lines.
 */
#include "halcyte_edit_topology_tool.h"

#include "canvas_archive_lookup.h"
#include "canvas_scene_private.h"
#include "topology_node_item.h"

#include <appengine/halcyte_actions.h>
#include <appengine/layer_cache/layer_cache.h>

#include <commands/archive_command.h>
#include <commands/links/reverse_topology_command.h>
#include <commands/links/set_fixture_topology_command.h>
#include <commands/links/unlink_fixtures_command.h>

#include <appengine/topology/fixture_topology.h>

#include <models/canvas/geometry/geometry_cache.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineF>

#include <iterator>
#include <set>

namespace {

// Stands in where no fixture id applies: as the target of a line whose end still hangs on the
// mouse, and as the root fixture while none is known.
constexpr unsigned int editTopologyNoId = 0xFFFFFFFF;

// The strings are looked up in the "EditTopologyTool" context, so translations must be filed under
// that name; a string without a translation comes back unchanged.
QString editTopologyText(char const* text)
{
    return QCoreApplication::translate("EditTopologyTool", text);
}

// Where the node of (port) sits in the fixture's template rectangle.
QPointF editTopologyNodePoint(FixtureTemplate const& fixtureTemplate, QRectF const& rect, unsigned char port)
{
    // Values below 255 are port numbers, while 255 means the fixture's own node. For a root node
    // that one sits in the middle, apart from its ports; for other fixtures it sits at the point
    // where their link leaves.
    if (port != 255)
        return FixtureTemplate::getTopologyLinkPoint(port, rect);
    if (fixtureTemplate.fixtureClass() == FixtureClass::RootNode)
        return rect.center();
    return FixtureTemplate::getTopologyLinkPoint(fixtureTemplate.topologyLinks().linkOut, rect,
                                                 fixtureTemplate.shape(), fixtureTemplate.shapeOrientation());
}

} // namespace

// Both actions start disabled because nothing is selected yet, and they are published in
// HalcyteActions so that code without access to this tool can reach them. retranslate() comes last
// as it dereferences both actions.
HalcyteEditTopologyTool::HalcyteEditTopologyTool(FixtureTopology& topology)
    : m_topology(topology)
{
    m_removeLink = new QAction(this);
    m_removeLink->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/topology_delete_22x22.png")}));
    m_removeLink->setEnabled(false);
    connect(m_removeLink, &QAction::triggered, this, &HalcyteEditTopologyTool::removeSelectedLines);
    m_reverse = new QAction(this);
    m_reverse->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/topology_reverse_22x22.png")}));
    m_reverse->setEnabled(false);
    connect(m_reverse, &QAction::triggered, this, &HalcyteEditTopologyTool::reverseSelectedLines);
    HalcyteActions::removeTopologyLink = m_removeLink;
    HalcyteActions::reverseTopologyString = m_reverse;
    retranslate();
}

// Detaches while the actions still exist, since removeFromCanvas() disables them. A published name
// is cleared just when it still refers to this tool's action, so that one replaced in the meantime
// by another tool stays valid.
HalcyteEditTopologyTool::~HalcyteEditTopologyTool()
{
    if (m_canvas)
        removeFromCanvas();
    // The process-wide names must not outlive the actions.
    if (HalcyteActions::removeTopologyLink == m_removeLink)
        HalcyteActions::removeTopologyLink = nullptr;
    if (HalcyteActions::reverseTopologyString == m_reverse)
        HalcyteActions::reverseTopologyString = nullptr;
}

void HalcyteEditTopologyTool::retranslate()
{
    m_removeLink->setText(editTopologyText("Remove Link"));
    m_removeLink->setToolTip(editTopologyText("Remove Link"));
    m_removeLink->setStatusTip(editTopologyText("Remove the selected links"));
    m_reverse->setText(editTopologyText("Reverse Topology"));
    m_reverse->setToolTip(editTopologyText("Reverse Topology"));
    m_reverse->setStatusTip(editTopologyText("Reverse the selected links"));
}

// ---- Attaching ----------------------------------------------------------------

void HalcyteEditTopologyTool::addToCanvas(CanvasScenePrivate* canvas)
{
    // Detaching first also puts the show-topology action back to its saved state. The state saved
    // below is therefore the user's own and not the checked state forced by an earlier attachment.
    if (m_canvas)
        removeFromCanvas();
    // Must be set before the fixtures are walked, because addFixture() does nothing without a
    // canvas.
    m_canvas = canvas;
    if (QAction* const show = HalcyteActions::showTopology) {
        m_savedShowTopology = show->isChecked();
        show->setChecked(true);
    }
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next())
        addFixture(*fixtures);
}

void HalcyteEditTopologyTool::removeFromCanvas()
{
    // The borrowed pointers and the selection go before m_nodes is cleared, as clearing it frees
    // the nodes they refer to.
    m_hoveredNode = nullptr;
    m_pressedNode = nullptr;
    m_anchorStart = nullptr;
    m_anchorEnd = nullptr;
    m_pendingStart = nullptr;
    m_dropTarget = nullptr;
    m_selectedNodes.clear();
    // Deleting a node takes it out of the scene.
    m_nodes.clear();
    m_pendingLines.clear();
    m_pendingChain.clear();
    m_startPort = 255;
    m_subDeviceGroup = 0xFFFFFFFF;
    m_removeLink->setEnabled(false);
    m_reverse->setEnabled(false);
    if (QAction* const show = HalcyteActions::showTopology)
        show->setChecked(m_savedShowTopology);
    m_canvas = nullptr;
}

// ---- Nodes ------------------------------------------------------------------

TopologyNodeItem* HalcyteEditTopologyTool::node(unsigned int fixtureId, unsigned char port) const
{
    // Port 255 finds a fixture's own node, lower numbers a root node's port. Null means that there
    // is no such node, for instance because the fixture's template was not found when it was
    // added.
    auto const found = m_nodes.find(NodeKey(fixtureId, port));
    return found == m_nodes.end() ? nullptr : found->second.get();
}

bool HalcyteEditTopologyTool::fixtureVisible(unsigned int fixtureId) const
{
    if (!LayerCache::exists())
        return true;
    bitvector const& visible = LayerCache::get()->visibleFixtures;
    // An id beyond the end of the bit vector counts as hidden. The size test has to come first so
    // that such an id is not passed to test().
    return fixtureId < visible.size() && visible.test(fixtureId);
}

bool HalcyteEditTopologyTool::inPendingChain(unsigned int fixtureId) const
{
    for (unsigned int id : m_pendingChain)
        if (id == fixtureId)
            return true;
    return false;
}

void HalcyteEditTopologyTool::addFixture(unsigned int fixtureId)
{
    if (Archive::ConstObjectPtr<Fixture> const fixture = CanvasArchiveLookup::fixture(fixtureId))
        addFixture(*fixture);
}

void HalcyteEditTopologyTool::addFixture(Fixture const& fixture)
{
    if (!m_canvas)
        return;
    unsigned int const id = fixture.getObjectId();
    auto const fixtureTemplate = CanvasArchiveLookup::fixtureTemplate(fixture.templateId());
    if (!fixtureTemplate)
        return;
    // A fixture added again replaces its nodes.
    if (node(id, 255))
        removeFixture(id);
    bool const visible = fixtureVisible(id);
    auto add = [&](unsigned char port) {
        auto item = std::make_unique<TopologyNodeItem>(fixtureTemplate->key(), fixture.templateId(),
                                                       fixtureTemplate->fixtureClass(), id, port);
        item->setVisible(visible);
        // QGraphicsScene takes ownership of added items, yet m_nodes holds them as well. The nodes
        // must therefore be erased from the map before the scene is destroyed, or they would be
        // deleted twice; removeFromCanvas() does this.
        m_canvas->scene()->addItem(item.get());
        m_nodes[NodeKey(id, port)] = std::move(item);
    };
    add(255);
    // A root node gets one more node for each port: with four ports it has the nodes 255, 0, 1, 2
    // and 3. The loop stops short of 255 because that value is taken by the fixture's own node,
    // and it counts in an unsigned int so that the counter cannot wrap at 255.
    if (fixtureTemplate->fixtureClass() == FixtureClass::RootNode)
        for (unsigned int port = 0; port < fixtureTemplate->portCount() && port < 255; ++port)
            add(static_cast<unsigned char>(port));
    placeNodes(id);
}

// Computes each node's point in the template rectangle and maps it through the fixture's
// transform. Without a geometry cache, fixture or template the nodes stay where they are.
void HalcyteEditTopologyTool::placeNodes(unsigned int fixtureId)
{
    GeometryCache* const cache = GeometryCache::get();
    Archive::ConstObjectPtr<Fixture> const fixture = CanvasArchiveLookup::fixture(fixtureId);
    if (!cache || !fixture)
        return;
    auto const fixtureTemplate = CanvasArchiveLookup::fixtureTemplate(fixture->templateId());
    if (!fixtureTemplate)
        return;
    QTransform const transform = cache->fixtureTransform(fixtureId, true);
    QRectF const rect = cache->fixtureTemplateRect(fixtureId);
    // The map is ordered by fixture and then by port, so a fixture's nodes lie side by side. For
    // fixture 5 the walk starts at the first key not below (5, 0), takes for example (5, 0), (5,
    // 1) and (5, 255), and stops at the first key of another fixture.
    for (auto it = m_nodes.lower_bound(NodeKey(fixtureId, 0)); it != m_nodes.end() && it->first.first == fixtureId;
         ++it)
        it->second->setPos(transform.map(editTopologyNodePoint(*fixtureTemplate, rect, it->first.second)));
}

void HalcyteEditTopologyTool::syncFixture(unsigned int fixtureId)
{
    placeNodes(fixtureId);
}

// Clears each borrowed reference to a node that is about to be deleted. A new member that points
// to a node has to be added to this list, or it would dangle after removeFixture().
void HalcyteEditTopologyTool::forget(TopologyNodeItem* item)
{
    for (TopologyNodeItem** pointer :
         {&m_hoveredNode, &m_pressedNode, &m_anchorStart, &m_anchorEnd, &m_pendingStart, &m_dropTarget})
        if (*pointer == item)
            *pointer = nullptr;
    m_selectedNodes.remove(item);
}

void HalcyteEditTopologyTool::removeFixture(unsigned int fixtureId)
{
    auto it = m_nodes.lower_bound(NodeKey(fixtureId, 0));
    while (it != m_nodes.end() && it->first.first == fixtureId) {
        forget(it->second.get());
        it = m_nodes.erase(it);
    }
    // The selection may have lost nodes, so the actions are judged anew.
    refreshActions();
}

// Drops the whole selection whichever link went, because a selection is one unbroken stretch of
// links and may no longer be one.
void HalcyteEditTopologyTool::removeFixtureLink(unsigned int, unsigned char)
{
    clearSelection();
}

void HalcyteEditTopologyTool::setLayerVisible(unsigned int layerId, bool visible)
{
    if (!LayerCache::exists())
        return;
    LayerCache const& layers = *LayerCache::get();
    // Root nodes are listed apart from the other fixtures of a layer, so both bit vectors have to
    // be walked.
    for (bitvector const* ids : {&layers.getFixturesOnLayer(layerId), &layers.getRootNodesOnLayer(layerId)})
        for (std::size_t id = ids->find_first(); id != bitvector::npos; id = ids->find_next(id))
            for (auto it = m_nodes.lower_bound(NodeKey(static_cast<unsigned int>(id), 0));
                 it != m_nodes.end() && it->first.first == id; ++it)
                it->second->setVisible(visible);
    // The loop above may have shown nodes that the line being drawn cannot go to; this applies the
    // drag's own filter again.
    if (m_pendingStart)
        refreshNodeVisibility();
}

TopologyNodeItem* HalcyteEditTopologyTool::hitTest(QPointF const& point) const
{
    if (!m_canvas)
        return nullptr;
    QGraphicsScene* const scene = m_canvas->scene();
    // The nodes ignore transformations: their shape is only known in a view.
    QTransform transform;
    if (!scene->views().isEmpty())
        transform = scene->views().first()->viewportTransform();
    // The items come topmost first, so of overlapping nodes the upper one wins, and items of other
    // kinds are passed over. The scene leaves out invisible items, which is why hiding a node also
    // keeps it from being hovered or dropped on.
    for (QGraphicsItem* item : scene->items(point, Qt::IntersectsItemShape, Qt::DescendingOrder, transform))
        if (auto* const found = dynamic_cast<TopologyNodeItem*>(item))
            return found;
    return nullptr;
}

// ---- Mouse and keys ------------------------------------------------------------

void HalcyteEditTopologyTool::mousePressEvent(QGraphicsSceneMouseEvent* event, unsigned int clickCount)
{
    // The press goes by the node found by the last mouse move, not by the position in the event.
    TopologyNodeItem* const h = m_hoveredNode;
    if (!h) {
        clearSelection();
        setAnchorNodes(nullptr, nullptr);
    } else if (clickCount == 2) {
        // The string is given by fixture ids alone, so the port at which it leaves its first
        // fixture is read back from the second one. For the string 2, 4, 9 with fixture 4 fed from
        // port 3 of fixture 2, the lines from (2, 3) to 9 are selected. A string of one fixture
        // has no second entry and is left alone.
        QList<quint32> const string = m_topology.fixtureStringContaining(h->fixtureId(), h->port(), true);
        if (string.size() > 1) {
            unsigned char const port = m_topology.getPreviousFixture(string.at(1)).second;
            selectLines(string.first(), port, string.last());
        }
    } else if (clickCount == 1) {
        bool done = false;
        // Shift extends from the anchor downstream only. When the clicked fixture does not come
        // after the anchor, or the stretch between them cannot be followed, the press is treated
        // as a plain one.
        if (m_anchorStart && event->modifiers().testFlag(Qt::ShiftModifier) &&
            m_topology.isBeforeInString(m_anchorStart->fixtureId(), m_anchorStart->port(), h->fixtureId())) {
            selectLines(m_anchorStart->fixtureId(), m_anchorStart->port(), h->fixtureId());
            done = !m_selectedNodes.empty();
        }
        if (!done) {
            // Remembering the node lets a later move start a line, or the release make it the
            // anchor. After a successful Shift-click it stays unset, so neither happens.
            m_pressedNode = h;
            clearSelection();
            setAnchorNodes(nullptr, nullptr);
        }
    }
    refreshActions();
}

void HalcyteEditTopologyTool::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QPointF const scenePos = event->scenePos();
    if (m_pressedNode && !m_pendingStart) {
        QPoint const moved = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
        // Until the mouse has moved far enough this is still a click, and the hovered node is left
        // as it is.
        if (moved.manhattanLength() < QApplication::startDragDistance())
            return;
        m_pendingStart = m_pressedNode;
        // Must be set before addToPendingLine(), which for the first fixture of a chain looks up
        // the root node by way of m_startPort.
        m_startPort = m_pressedNode->port();
        addToPendingLine(m_pressedNode, scenePos);
        if (m_pressedNode->isHighlighted())
            m_pressedNode->setHighlighted(false);
        setAnchorNodes(nullptr, nullptr);
    }

    TopologyNodeItem* const n = hitTest(scenePos);
    if (n != m_hoveredNode) {
        TopologyNodeItem* const old = m_hoveredNode;
        // With the chain at 7 and the mouse leaving node 4, the open line of (7, 255) is replaced
        // by a placed one from 7 to 4. Fixture 4 then joins the chain and a new open line starts
        // under (4, 255). Thus the last id of the chain is the fixture of m_pendingStart, and
        // together with its port it is the key of the open line.
        if (old && old == m_dropTarget && m_pendingStart && !m_pendingChain.empty()) {
            // The mouse passed through the drop target: its segment is fixed
            // and the line goes on from it.
            unsigned int const last = m_pendingChain.back();
            unsigned char const port = m_pendingStart->port();
            m_pendingLines.removeLine(last, port);
            m_pendingLines.addLine(last, port, old->fixtureId(), m_pendingStart->pos(), old->pos(),
                                   m_pendingStart->pos(), old->pos());
            m_pendingLines.setLineType(last, port, FixtureLinkType::Placed);
            m_pendingStart = old;
            m_dropTarget = nullptr;
            addToPendingLine(old, scenePos);
        }
        if (old && old->isHighlighted())
            old->setHighlighted(false);
        m_hoveredNode = n;
        if (!n) {
            m_dropTarget = nullptr;
        } else if (m_pendingStart) {
            // A fixture already in the chain, or one that leads to the chain's first fixture,
            // would close the string into a loop, so it does not become a target.
            if (!inPendingChain(n->fixtureId()) &&
                !m_topology.isBeforeInString(n->fixtureId(), n->port(), m_pendingChain.front()))
                m_dropTarget = n;
            if (m_dropTarget)
                m_dropTarget->setHighlighted(true);
        } else {
            n->setHighlighted(true);
        }
    }

    if (!m_pendingStart || m_pendingChain.empty())
        return;
    CanvasLines::Line* const line = m_pendingLines.line(m_pendingChain.back(), m_pendingStart->port());
    if (!line)
        return;
    // The open end snaps to the drop target and otherwise follows the mouse.
    QPointF const end = m_dropTarget ? m_dropTarget->pos() : scenePos;
    line->end = end;
    line->targetCentre = end;
    line->updateArrow();
    double const grow = 6 * (m_canvas ? m_canvas->viewScale() : 1.0);
    // Normalized because the line may run left or up, and widened because a level line has no
    // height. At a view scale of 1 a line from (0, 0) to (100, 0) gives the area from (-6, -6) to
    // (106, 6).
    QRectF const r = QRectF(line->start, line->end).normalized().adjusted(-grow, -grow, grow, grow);
    // The previous area is included so that the line is also erased where it was drawn last.
    emit topologyChanged(m_pendingDirtyRect.isNull() ? r : (m_pendingDirtyRect | r));
    m_pendingDirtyRect = r;
}

void HalcyteEditTopologyTool::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    if (m_pendingStart) {
        // Nodes the mouse passed through are already in the chain; just the one under the mouse at
        // the release is still to be added. Letting go over empty space therefore keeps the
        // segments placed so far.
        if (m_dropTarget && m_dropTarget != m_pendingStart)
            m_pendingChain.push_back(m_dropTarget->fixtureId());
        std::list<quint32> const chain(m_pendingChain.begin(), m_pendingChain.end());
        // Copied because clearPendingLine() resets m_startPort while the port is still needed for
        // the command and the selection.
        unsigned char const port = m_startPort;
        if (ArchiveCommand::execute(std::make_unique<SetFixtureTopologyCommand>(chain, port)) && !chain.empty()) {
            selectLines(chain.front(), port, chain.back());
            // selectLines() leaves both actions disabled, because it clears the old selection
            // before it gathers the new one and does not refresh them afterwards.
            m_removeLink->setEnabled(true);
            m_reverse->setEnabled(true);
        }
        clearPendingLine();
        // Has to be null before refreshNodeVisibility(), which otherwise would go on filtering the
        // nodes for a drag.
        m_pendingStart = nullptr;
        emit topologyChanged(QRectF());
        m_pendingDirtyRect = QRectF();
        refreshNodeVisibility();
    } else if (m_pressedNode) {
        // A click marks the node as the anchor of a later Shift-click.
        setAnchorNodes(m_pressedNode, nullptr);
    }
    m_pressedNode = nullptr;
    m_dropTarget = nullptr;
}

// Gives the line up without running a command. As the pressed node is forgotten too, further moves
// with the button held do not start a new line, and the release that follows changes nothing.
void HalcyteEditTopologyTool::cancelPendingLine()
{
    clearPendingLine();
    m_pendingStart = nullptr;
    m_pressedNode = nullptr;
    m_dropTarget = nullptr;
    emit topologyChanged(QRectF());
    m_pendingDirtyRect = QRectF();
    refreshNodeVisibility();
}

void HalcyteEditTopologyTool::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // The first Escape during a drag gives up just the line; the next one leaves the editing
        // mode.
        if (m_pendingStart)
            cancelPendingLine();
        else if (HalcyteActions::endEditTopology)
            HalcyteActions::endEditTopology->trigger();
        event->accept();
        break;
    case Qt::Key_Delete:
        removeSelectedLines();
        event->accept();
        break;
    default:
        break;
    }
}

void HalcyteEditTopologyTool::drawTopology(QPainter* painter, QRectF const& exposed)
{
    m_pendingLines.drawLines(painter, exposed);
}

// ---- The line being drawn ---------------------------------------------------------

void HalcyteEditTopologyTool::addToPendingLine(TopologyNodeItem* item, QPointF const& point)
{
    m_pendingChain.push_back(item->fixtureId());
    m_pendingLines.addLine(item->fixtureId(), item->port(), editTopologyNoId, item->pos(), point, item->pos(), point);
    m_pendingLines.setLineType(item->fixtureId(), item->port(), FixtureLinkType::Pending);
    if (m_pendingChain.size() == 1)
        cacheSupportedSubDevices();
    // The first subdevice in the chain that has a group settles the group for the rest of the
    // line.
    if (m_subDeviceGroup == FixtureTemplate::noGroup && item->fixtureClass() == FixtureClass::Subdevice &&
        m_rootTemplate)
        m_subDeviceGroup = m_rootTemplate->subDeviceGroup(item->key());
    updateSubDeviceFilter();
}

void HalcyteEditTopologyTool::clearPendingLine()
{
    m_pendingChain.clear();
    m_startPort = 255;
    m_subDeviceGroup = FixtureTemplate::noGroup;
    m_pendingLines.clear();
    // With the chain already empty this just resets the root node and the list of supported
    // subdevices.
    cacheSupportedSubDevices();
}

void HalcyteEditTopologyTool::cacheSupportedSubDevices()
{
    // Reset ahead of the early returns below, so that a string without a root node does not keep
    // the values of the line before.
    m_rootFixtureId = editTopologyNoId;
    m_rootPort = 255;
    m_rootTemplate = Archive::ConstObjectPtr<FixtureTemplate>();
    m_supportedSubDevices.clear();
    if (m_pendingChain.empty())
        return;
    unsigned int const first = m_pendingChain.front();
    // A line that starts at a port already names its root node. Otherwise, if fixture 7 is fed by
    // (4, 255) and fixture 4 by (2, 3), the walk ends with root fixture 2 and port 3.
    if (m_startPort == 255) {
        // Upstream to the root-node port that feeds the string; a cyclic
        // link map has none and must not keep the walk going.
        std::set<unsigned int> visited{first};
        unsigned int current = first;
        while (true) {
            std::pair<quint32, quint8> const previous = m_topology.getPreviousFixture(current);
            if (previous.first == FixtureTopology::noFixture)
                return;
            if (previous.second != 255) {
                m_rootFixtureId = previous.first;
                m_rootPort = previous.second;
                break;
            }
            if (!visited.insert(previous.first).second)
                return;
            current = previous.first;
        }
    } else {
        m_rootFixtureId = first;
        m_rootPort = m_startPort;
    }
    Archive::ConstObjectPtr<Fixture> const root = CanvasArchiveLookup::fixture(m_rootFixtureId);
    if (!root)
        return;
    m_rootTemplate = CanvasArchiveLookup::fixtureTemplate(root->templateId());
    if (m_rootTemplate && m_rootTemplate->fixtureClass() == FixtureClass::RootNode)
        for (auto const& [key, group] : m_rootTemplate->supportedSubDevices())
            m_supportedSubDevices[key] = group;
}

void HalcyteEditTopologyTool::updateSubDeviceFilter()
{
    // With subdevices A and B in group 1 and C in group 2, settling on group 1 erases C. While no
    // group is settled, all supported subdevices stay.
    if (m_subDeviceGroup != FixtureTemplate::noGroup)
        for (auto it = m_supportedSubDevices.begin(); it != m_supportedSubDevices.end();)
            it = it->second != m_subDeviceGroup ? m_supportedSubDevices.erase(it) : std::next(it);
    refreshNodeVisibility();
}

// Without a line being drawn, a node shows whenever its fixture is visible. During a drag, the
// nodes that the line may not go to are hidden as well.
void HalcyteEditTopologyTool::refreshNodeVisibility()
{
    TopologyNodeItem const* const s = m_pendingStart;
    bool const plainStart = s && s->port() == 255 && s->fixtureClass() != FixtureClass::Subdevice;
    for (auto const& [key, item] : m_nodes) {
        bool shown = fixtureVisible(key.first);
        if (shown && s) {
            shown = !inPendingChain(key.first) && !m_topology.isBeforeInString(key.first, key.second, s->fixtureId());
            if (shown) {
                // The first rule that fits decides. A line from the own node of a fixture that is
                // no subdevice goes to other such nodes; failing that, the supported list decides
                // if it has entries; failing that, a subdevice goes to subdevices. A port whose
                // root node lists nothing adds no limit.
                if (plainStart)
                    shown = key.second == 255 && item->fixtureClass() != FixtureClass::Subdevice;
                else if (!m_supportedSubDevices.empty())
                    shown = m_supportedSubDevices.count(item->key()) != 0;
                else if (s->fixtureClass() == FixtureClass::Subdevice && s->port() == 255)
                    shown = item->fixtureClass() == FixtureClass::Subdevice;
            }
        }
        item->setVisible(shown);
    }
}

// ---- Selection -----------------------------------------------------------------

void HalcyteEditTopologyTool::selectLines(unsigned int fromFixture, unsigned char fromPort, unsigned int toFixture)
{
    clearSelection();
    if (!m_canvas)
        return;
    if (TopologyNodeItem* const first = node(fromFixture, fromPort))
        m_selectedNodes.push_back(first);
    if (fromFixture != toFixture) {
        CanvasLines& links = m_canvas->links();
        std::set<unsigned int> visited{fromFixture};
        unsigned int current = fromFixture;
        unsigned char port = fromPort;
        while (true) {
            CanvasLines::Line* const line = links.line(current, port);
            // A stretch that does not lead to its end, or that runs round a
            // cycle without reaching it, selects nothing.
            if (!line || !visited.insert(line->target).second) {
                clearSelection();
                return;
            }
            line->type = FixtureLinkType::Selected;
            m_selectedLines.emplace_back(current, port);
            current = line->target;
            // The given port applies to the first step alone; from then on the path follows each
            // fixture's own output. From (2, 3) by way of 4 to 9 it marks the lines (2, 3) and (4,
            // 255) and gathers three nodes.
            port = 255;
            if (TopologyNodeItem* const next = node(current, 255))
                m_selectedNodes.push_back(next);
            if (current == toFixture)
                break;
        }
    }
    if (!m_selectedNodes.empty())
        setAnchorNodes(m_selectedNodes.front(), m_selectedNodes.back());
}

// Removes the marking but leaves the anchors, which setAnchorNodes() handles. A line whose type
// has changed since it was marked keeps its new type.
void HalcyteEditTopologyTool::clearSelection()
{
    if (m_canvas)
        for (auto const& marked : m_selectedLines)
            if (CanvasLines::Line* const line = m_canvas->links().line(marked.first, marked.second))
                if (line->type == FixtureLinkType::Selected)
                    line->type = FixtureLinkType::Normal;
    m_selectedLines.clear();
    m_selectedNodes.clear();
    emit topologyChanged(QRectF());
    refreshActions();
}

// Shows the anchors through the selected flag of the graphics items; passing null drops an anchor.
void HalcyteEditTopologyTool::setAnchorNodes(TopologyNodeItem* start, TopologyNodeItem* end)
{
    if (start != m_anchorStart) {
        if (m_anchorStart && m_anchorStart->isSelected())
            m_anchorStart->setSelected(false);
        m_anchorStart = start;
        if (start && !start->isSelected())
            start->setSelected(true);
    }
    if (end != m_anchorEnd) {
        if (m_anchorEnd && m_anchorEnd->isSelected())
            m_anchorEnd->setSelected(false);
        m_anchorEnd = end;
        if (end && !end->isSelected())
            end->setSelected(true);
    }
}

void HalcyteEditTopologyTool::refreshActions()
{
    m_removeLink->setEnabled(!m_selectedNodes.empty());
    // A stretch that begins at a root node's port cannot be reversed, and a single node has no
    // link to turn round.
    m_reverse->setEnabled(m_selectedNodes.size() >= 2 && m_selectedNodes.front()->port() == 255);
}

void HalcyteEditTopologyTool::removeSelectedLines()
{
    if (m_selectedNodes.size() < 2)
        return;
    auto command = std::make_unique<UnlinkFixturesCommand>();
    // A link is named by the node it leaves, so the last node is skipped: the nodes (2, 3), (4,
    // 255) and (9, 255) give the links of (2, 3) and (4, 255).
    for (auto it = m_selectedNodes.begin(); std::next(it) != m_selectedNodes.end(); ++it)
        command->addLink((*it)->fixtureId(), (*it)->port());
    // If the command is refused, the selection stays for another try.
    if (!ArchiveCommand::execute(std::move(command)))
        return;
    setAnchorNodes(nullptr, nullptr);
    clearSelection();
}

void HalcyteEditTopologyTool::reverseSelectedLines()
{
    // Works from the two ends of the stretch, which selectLines() has set as anchors; after a
    // plain click there is just a start, and nothing happens.
    if (!m_anchorStart || !m_anchorEnd)
        return;
    // A rejected reversal keeps the selection as it was.
    if (!ArchiveCommand::execute(
            std::make_unique<ReverseTopologyCommand>(m_anchorStart->fixtureId(), m_anchorEnd->fixtureId())))
        return;
    setAnchorNodes(nullptr, nullptr);
    clearSelection();
}
