#include "canvas_group.h"

#include "canvas_group_anchor.h"

#include <appengine/action_context.h>
#include <appengine/action_manager.h>

#include <models/canvas/geometry/geometry_cache.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/object_access.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsSceneContextMenuEvent>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QFont canvasGroupLabelFont()
{
    QFont font;
    font.setPointSizeF(10.5);
    return font;
}

} // namespace

CanvasGroup::CanvasGroup(QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_anchor(new CanvasGroupAnchor(this))
{
    setZValue(1000000004.0);
    setFlag(QGraphicsItem::ItemIsSelectable);
    m_anchor->hide();
}

CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::readFixturesRect()
{
    Archive::ConstObjectPtr<Group> const group(Archive::get(Halcyte::GROUP_ARRAY_ID, m_groupId, Archive::CurrentDatabase));
    if (group)
        m_fixturesRect = GeometryCache::get()->fixturesBoundingRect(group->fixtureIds(), false);
}

void CanvasGroup::initialise(Archive::ConstObjectPtr<Group> const& group)
{
    if (!group)
        return;
    m_groupId = group->getObjectId();
    m_members = group->fixtures();
    cacheShape();
    m_fixturesRect = GeometryCache::get()->fixturesBoundingRect(group->fixtureIds(), false);
    QColor colour = group->colour();
    colour.setAlpha(128);
    m_pen = QPen(QBrush(colour), 3.0, Qt::SolidLine);
    m_pen.setCosmetic(true);
    m_brush = QBrush(colour);
    m_anchor->initialise(group);
}

void CanvasGroup::cacheShape()
{
    prepareGeometryChange();
    m_outline = GeometryCache::get()->groupShape(m_groupId);
    m_path = QPainterPath();
    m_path.addPolygon(m_outline);
    m_anchor->setPos(GeometryCache::get()->groupAnchorPos(m_groupId));
}

void CanvasGroup::cacheBoundingRect()
{
    prepareGeometryChange();
    readFixturesRect();
}

QRectF CanvasGroup::boundingRect() const
{
    return m_outline.boundingRect();
}

QPainterPath CanvasGroup::shape() const
{
    return m_path;
}

void CanvasGroup::paint(QPainter* painter, QStyleOptionGraphicsItem const*, QWidget*)
{
    QPen const pen = painter->pen();
    QBrush const brush = painter->brush();
    painter->setPen(m_pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_path);
    painter->setPen(pen);
    painter->setBrush(brush);
    if (m_showName)
        drawName(painter);
}

CanvasGroup::Label CanvasGroup::labelLayout(QString const& text, QFontMetricsF const& metrics,
                                            QPolygonF const& outline, QRectF const& fixturesRect,
                                            QTransform const& world)
{
    Label label;
    if (outline.size() < 2 || world.m11() == 0 || world.m22() == 0)
        return label;
    label.height = metrics.height() + 4;
    double const textWidth = metrics.horizontalAdvance(text);
    double const sx = 1 / world.m11();
    double const sy = 1 / world.m22();
    label.width = std::min(fixturesRect.width() / sx, textWidth + 4);
    label.text = metrics.elidedText(text, Qt::ElideMiddle, static_cast<int>(label.width));
    if (label.text.isEmpty() || label.height > fixturesRect.height() / sy)
        return label;
    label.transform = labelTransform(outline, world, label.width, label.height);
    label.drawn = true;
    return label;
}

QTransform CanvasGroup::labelTransform(QPolygonF const& outline, QTransform const& world, double width, double height)
{
    QTransform transform = world;
    transform.translate(outline.at(0).x(), outline.at(0).y());
    transform.scale(1 / world.m11(), 1 / world.m22());
    double const angle = QLineF(outline.at(0), outline.at(1)).angle();
    transform.rotate(-angle);
    double const turned = std::fabs(angle);
    // Turned half round about the box's centre: it covers the same place.
    if (turned > 90 && turned < 270) {
        transform.rotate(180);
        transform.translate(-width, -height);
    }
    return transform;
}

QRectF CanvasGroup::paintedRect(QTransform const& view) const
{
    QTransform const world = deviceTransform(view);
    bool invertible = false;
    QTransform const back = view.inverted(&invertible);
    if (m_outline.isEmpty() || !invertible)
        return QRectF();
    QRectF pixels = world.mapRect(m_outline.boundingRect());
    if (m_showName && m_outline.size() >= 2 && world.m11() != 0 && world.m22() != 0) {
        static double const labelHeight = QFontMetricsF(canvasGroupLabelFont()).height() + 4;
        double const widest = m_fixturesRect.width() * world.m11();
        if (labelHeight <= m_fixturesRect.height() * world.m22())
            pixels |= labelTransform(m_outline, world, widest, labelHeight).mapRect(QRectF(0, 0, widest, labelHeight));
    }
    // The pen is three pixels wide, and smoothing reaches a pixel further.
    return back.mapRect(pixels.adjusted(-3, -3, 3, 3));
}

void CanvasGroup::drawName(QPainter* painter)
{
    QFont const font = canvasGroupLabelFont();
    Label const label = labelLayout(Halcyte::groupName(m_groupId), QFontMetricsF(font), m_outline, m_fixturesRect,
                                    painter->transform());
    if (!label.drawn)
        return;
    painter->save();
    painter->setTransform(label.transform);
    QRectF const box(0, 0, label.width, label.height);
    painter->fillRect(box, m_brush);
    QColor const colour = m_brush.color();
    int const luma = static_cast<int>((colour.red() * 299 + colour.green() * 587 + colour.blue() * 114) * 0.001);
    painter->setPen(luma >= 128 ? Qt::black : Qt::white);
    painter->setFont(font);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, label.text);
    painter->restore();
}

QVariant CanvasGroup::itemChange(GraphicsItemChange change, QVariant const& value)
{
    if (change == QGraphicsItem::ItemSelectedHasChanged)
        m_anchor->setVisible(value.toBool());
    return QGraphicsItem::itemChange(change, value);
}

void CanvasGroup::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (!isSelected()) {
        event->ignore();
        return;
    }
    if (ActionManager* const actions = ActionManager::get())
        actions->execContextMenu(ActionContext(event->scenePos(), Halcyte::GROUP_ARRAY_ID, m_groupId),
                                 event->screenPos());
    event->accept();
}
