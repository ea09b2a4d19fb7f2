#pragma once

#include <archive/object_ptr.h>

#include <QBrush>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <QTransform>

#include <set>

class CanvasGroupAnchor;
class Group;
class QFontMetricsF;

// One fixture group on the canvas: its outline, an optional name label along
// the outline's first edge, and the anchor handle shown while it is
// selected. The outline is a copy of the geometry cache's, refreshed by
// cacheShape; painting computes no geometry.
class CanvasGroup : public QGraphicsItem
{
public:
    // Where and how the name label is drawn, in screen pixels from the
    // outline's first point.
    struct Label {
        bool drawn = false;
        QString text;
        double width = 0;
        double height = 0;
        QTransform transform;
    };

    explicit CanvasGroup(QGraphicsItem* parent = nullptr);
    ~CanvasGroup() override;

    void initialise(Archive::ConstObjectPtr<Group> const& group);
    void cacheShape();
    // The bounds of the members the name's label is laid out in. The item's
    // own bounds are the outline's, which cacheShape announces: this changes
    // what is painted, not where.
    void cacheFixturesRect();
    void drawName(QPainter* painter);

    // The label of the text for an outline drawn with the world transform.
    static Label labelLayout(QString const& text, QFontMetricsF const& metrics, QPolygonF const& outline,
                             QRectF const& fixturesRect, QTransform const& world);
    // The scene area the group paints in a view whose scene-to-screen
    // transform is `view`: the outline with its pen and the name label, which
    // keeps its screen size and so reaches past the outline when zoomed out.
    // The label counts at its widest, whatever its text.
    QRectF paintedRect(QTransform const& view) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

    unsigned int groupId() const { return m_groupId; }
    // The fixtures of the group as last initialised: the ones whose group
    // state the scene set for this item.
    std::set<quint32> const& members() const { return m_members; }
    void setShowName(bool show) { m_showName = show; }
    bool showName() const { return m_showName; }
    CanvasGroupAnchor* anchor() const { return m_anchor; }
    QPen const& pen() const { return m_pen; }
    QBrush const& brush() const { return m_brush; }
    QRectF const& fixturesRect() const { return m_fixturesRect; }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, QVariant const& value) override;

private:
    void readFixturesRect();
    // Puts a label box of `width` x `height` screen pixels along the
    // outline's first edge, upright; null when there is no edge.
    static QTransform labelTransform(QPolygonF const& outline, QTransform const& world, double width, double height);

    unsigned int m_groupId = 0xFFFFFFFF;
    std::set<quint32> m_members;
    bool m_showName = false;
    QPolygonF m_outline;
    // The outline as a path, made once per outline rather than per paint.
    QPainterPath m_path;
    QRectF m_fixturesRect;
    QPen m_pen;
    QBrush m_brush;
    CanvasGroupAnchor* m_anchor;
};
