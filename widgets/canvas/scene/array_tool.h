#pragma once

#include <halcyte_objects/data_model/array_topology.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QBrush>
#include <QObject>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class CanvasScenePrivate;
class HalcyteArrayToolPropertyModel;
class QGraphicsSceneMouseEvent;
class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;
class TopologyIterator;

// The common part of the tools that draw an array of fixtures on the canvas
// while the user adds fixtures: the mouse state machine (the drag that made
// the array, then idle, moving and resizing), the painted resize cursor, the
// pens and brushes, the ghost link from the previously added fixture and the
// data-link path of the array's topology. A tool keeps no geometry of its
// own: every count, size and position lives in the array tool property model,
// which it reads by property id and writes back; it redraws on every change.
// The scene controller makes a tool, the fixture painter owns it. GUI thread.
class ArrayTool : public QObject
{
    Q_OBJECT

public:
    enum MouseState {
        InitialDrag = 0,
        MouseIdle = 1,
        Moving = 2,
        Resizing = 3,
    };
    // A marker of the topology path: where, and which way the chain runs
    // (1 up, 2 down, 3 left, 4 right in the array's own frame).
    using DirectionMarker = std::pair<QPointF, int>;

    ArrayTool(HalcyteArrayToolPropertyModel& model, CanvasScenePrivate* scene);
    ~ArrayTool() override;

    // The scene the tool draws in.
    CanvasScenePrivate* canvasScene() const { return m_scene; }

    virtual void prepare();
    virtual unsigned int getCount() const = 0;
    virtual unsigned int getCountInTopology() const = 0;
    virtual bool contains(QPointF const& point) const = 0;

    void setFixtureTemplateKey(FixTemplateKey const& key);
    void setRearView(bool rearView) { m_rearView = rearView; }
    bool rearView() const { return m_rearView; }
    ArrayTopology topology() const { return m_topology; }
    void setSnakeDefault(bool snake) { m_snakeDefault = snake; }
    bool snakeDefault() const { return m_snakeDefault; }
    void setMaximumCount(quint64 count) { m_maximumCount = count; }
    quint64 maximumCount() const { return m_maximumCount; }
    QPointF const& getArrayLinkOutPoint();
    QPointF const& linkInPoint() const { return m_linkInPoint; }
    void setGhostLinkVisible(bool visible);
    bool ghostLinkVisible() const { return m_ghostLinkVisible; }
    void setGhostLinkStartPos(QPointF const& point) { m_ghostLinkStart = point; }
    QPointF const& ghostLinkStart() const { return m_ghostLinkStart; }
    void handleLeaveEvent();
    void handleMouseEvent(QGraphicsSceneMouseEvent* event);
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget);

    int currentMouseState() const { return m_mouseState; }
    bool showResizeCursor() const { return m_showResizeCursor; }
    bool cursorPainted() const { return m_cursorPainted; }
    QRectF const& repaintRegion() const { return m_repaintRegion; }
    // The grid's unrotated rectangle, null for rings; the scene snaps to it.
    QRectF const& arrayRect() const { return m_arrayRect; }
    QPainterPath const& topologyPath() const { return m_topologyPath; }
    std::vector<DirectionMarker> const& directionMarkers() const { return m_markers; }
    QSizeF const& templateSize() const { return m_templateSize; }
    double templateMinimumSide() const { return m_templateMinimumSide; }
    QPointF const& templateOffset() const { return m_templateOffset; }
    bool subFixtureLinks() const { return m_subFixtureLinks; }

signals:
    void countChanged(uint count);
    void topologyChanged();

public slots:
    void onPropertyChanged(int propertyId, QVariant const& value);
    void setTopology(ArrayTopology topology);

protected:
    virtual void refreshTopology() = 0;
    virtual void mouseInitialDrag() = 0;
    // Sets `outside` when a press lies outside the array and is not the tool's.
    virtual void mouseState(bool& outside) = 0;
    virtual void mouseMoving(QGraphicsSceneMouseEvent* event);
    virtual void mouseResizing() = 0;
    virtual void mouseIdle(QGraphicsSceneMouseEvent* event) = 0;
    virtual void updateItem() = 0;
    virtual void paintArray(QPainter* painter) = 0;
    virtual void paintResizeCursor(QPainter* painter) = 0;
    virtual void paintTopology(QPainter* painter) = 0;

    // Model access: a property that does not convert reads as 0.
    double real(int propertyId) const;
    int integer(int propertyId) const;
    QPointF point(int xId, int yId) const;
    void setReal(int propertyId, double value);
    // Adds the delta to the property; a delta of 0 leaves it untouched.
    void addReal(int propertyId, double delta);

    // Stores the topology without redrawing or signalling and checks its action.
    void adoptTopology(ArrayTopology topology);
    // The cursor squares around the last and the current pointer position,
    // and the painted cursor following the pointer.
    void invalidateCursor(QPointF const& at);
    void showCursorAtPointer();
    void erasePaintedCursor();
    // The union of the old and the new region is repainted; the new one kept.
    void invalidateRegion(QRectF const& region);
    // The common resize cursor at the last cursor position, turned by degrees.
    void drawResizeCursor(QPainter* painter, double degrees);
    // Builds the topology path and markers from a walk: `at` gives a cell's
    // point. Returns the last cell of the first chain when `firstChainOnly`,
    // else the last cell walked.
    using CellPoint = std::function<QPointF(unsigned int x, unsigned int y)>;
    std::pair<unsigned int, unsigned int> buildTopologyPath(TopologyIterator& walk, CellPoint const& at,
                                                            bool firstChainOnly);
    // A device-pixel length in scene units.
    double px(double devicePixels) const { return devicePixels / m_levelOfDetail; }
    // The marker triangle with its corners in device pixels.
    QPolygonF markerTriangle(QPointF const& a, QPointF const& b, QPointF const& c) const;

    HalcyteArrayToolPropertyModel& m_model;
    CanvasScenePrivate* m_scene;
    ArrayTopology m_topology = NoGridTopology;
    bool m_topologyDirty = false;
    bool m_snakeDefault = false;
    bool m_subFixtureLinks = false;
    bool m_rearView = false;
    bool m_showResizeCursor = false;
    bool m_cursorPainted = false;
    QPointF m_pointer;
    QRectF m_repaintRegion;
    QRectF m_arrayRect;
    QSizeF m_templateSize{-1, -1};
    double m_templateMinimumSide = 0;
    quint64 m_maximumCount = 0;
    double m_cursorSize = 20.0;
    QPainterPath m_topologyPath;
    std::vector<DirectionMarker> m_markers;
    bool m_ghostLinkVisible = false;
    QPointF m_ghostLinkStart;
    QPointF m_linkInPoint;
    QPointF m_linkOutPoint;
    QPixmap m_cursorPixmap;
    QPointF m_dragOffset;
    QPointF m_lastCursorPos;
    double m_levelOfDetail = 1.0;
    QPointF m_templateOffset;
    QPen m_outlinePen;
    QPen m_dashedPen;
    QBrush m_validBrush;
    QBrush m_invalidBrush;
    int m_mouseState = InitialDrag;
};
