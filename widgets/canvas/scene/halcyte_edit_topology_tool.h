#pragma once

#include "canvas_lines.h"

#include <appengine/parts/edit_topology_tool.h>

#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <archive/object_ptr.h>

#include <QObject>
#include <QPointF>
#include <QRectF>

#include <list>
#include <map>
#include <memory>
#include <utility>

class CanvasScenePrivate;
class Fixture;
class FixtureTopology;
class QAction;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class QPainter;
class TopologyNodeItem;

// The edit-topology mode of the canvas: a node at the link point of every
// fixture and at every port of every root node, drags from node to node that
// link fixtures in a chain, selection of a stretch of a string by double or
// Shift click, and removal or reversal of the selected links, each through
// an undoable command. Made once per process by the engine's user-interface
// core; the scene controller attaches it while the edit-topology task state
// is active and routes the scene's mouse and key events to it. Walks along
// links stop at a fixture they have visited, so a cyclic link map ends.
// GUI thread only.
class HalcyteEditTopologyTool : public QObject, public EditTopologyTool
{
    Q_OBJECT

public:
    explicit HalcyteEditTopologyTool(FixtureTopology& topology);
    ~HalcyteEditTopologyTool() override;

    void retranslate() override;

    void addToCanvas(CanvasScenePrivate* canvas);
    void removeFromCanvas();
    bool isAttached() const { return m_canvas != nullptr; }

    // The canvas's fixture handlers, while the mode is active.
    void addFixture(unsigned int fixtureId);
    void addFixture(Fixture const& fixture);
    void syncFixture(unsigned int fixtureId);
    void removeFixture(unsigned int fixtureId);
    void removeFixtureLink(unsigned int fixtureId, unsigned char port);
    void setLayerVisible(unsigned int layerId, bool visible);

    // clickCount: 1 single, 2 double.
    void mousePressEvent(QGraphicsSceneMouseEvent* event, unsigned int clickCount);
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event);
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event);
    void keyPressEvent(QKeyEvent* event);
    void drawTopology(QPainter* painter, QRectF const& exposed);

    void removeSelectedLines();
    void reverseSelectedLines();
    void clearSelection();
    // Selects the links from (fromFixture, fromPort) along the string to
    // toFixture; no selection when they do not lead there.
    void selectLines(unsigned int fromFixture, unsigned char fromPort, unsigned int toFixture);

    // Read by the tests and the scene.
    TopologyNodeItem* node(unsigned int fixtureId, unsigned char port) const;
    std::size_t nodeCount() const { return m_nodes.size(); }
    std::list<TopologyNodeItem*> const& selectedNodes() const { return m_selectedNodes; }
    std::list<unsigned int> const& pendingChain() const { return m_pendingChain; }
    bool isDrawing() const { return m_pendingStart != nullptr; }
    TopologyNodeItem* anchorStart() const { return m_anchorStart; }
    TopologyNodeItem* anchorEnd() const { return m_anchorEnd; }
    CanvasLines const& pendingLines() const { return m_pendingLines; }
    QAction* removeLinkAction() const { return m_removeLink; }
    QAction* reverseAction() const { return m_reverse; }

signals:
    // A region of the canvas must be repainted; a null rectangle means the whole scene.
    void topologyChanged(QRectF rect);
    void topologyChanged();

private:
    using NodeKey = std::pair<unsigned int, unsigned char>;

    void setAnchorNodes(TopologyNodeItem* start, TopologyNodeItem* end);
    void addToPendingLine(TopologyNodeItem* node, QPointF const& point);
    void clearPendingLine();
    void cancelPendingLine();
    void cacheSupportedSubDevices();
    void updateSubDeviceFilter();
    void refreshNodeVisibility();
    void refreshActions();
    void placeNodes(unsigned int fixtureId);
    TopologyNodeItem* hitTest(QPointF const& point) const;
    bool fixtureVisible(unsigned int fixtureId) const;
    bool inPendingChain(unsigned int fixtureId) const;
    void forget(TopologyNodeItem* node);

    FixtureTopology& m_topology;
    CanvasScenePrivate* m_canvas = nullptr;
    std::map<NodeKey, std::unique_ptr<TopologyNodeItem>> m_nodes;
    TopologyNodeItem* m_hoveredNode = nullptr;
    TopologyNodeItem* m_pressedNode = nullptr;
    TopologyNodeItem* m_anchorStart = nullptr;
    TopologyNodeItem* m_anchorEnd = nullptr;
    TopologyNodeItem* m_pendingStart = nullptr;
    TopologyNodeItem* m_dropTarget = nullptr;
    std::list<TopologyNodeItem*> m_selectedNodes;
    // The (fixture, port) lines marked selected: only these are reset.
    std::list<std::pair<unsigned int, unsigned char>> m_selectedLines;
    QRectF m_pendingDirtyRect;
    CanvasLines m_pendingLines;
    std::list<unsigned int> m_pendingChain;
    unsigned char m_startPort = 255;
    quint32 m_subDeviceGroup = 0xFFFFFFFF;
    unsigned int m_rootFixtureId = 0xFFFFFFFF;
    unsigned char m_rootPort = 255;
    Archive::ConstObjectPtr<FixtureTemplate> m_rootTemplate;
    std::map<FixTemplateKey, unsigned int> m_supportedSubDevices;
    bool m_savedShowTopology = true;
    QAction* m_removeLink = nullptr;
    QAction* m_reverse = nullptr;
};
