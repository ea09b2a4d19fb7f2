#include "canvas_group.h"

#include "canvas_group_anchor.h"
#include "whole_pixel_span.h"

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
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

QFont canvasGroupLabelFont()
{
    QFont font;
    font.setPointSizeF(10.5);
    return font;
}

// The device pixels at the outline's corners when its 3-pixel cosmetic
// stroke can be laid as fills: the outline a rectangle in its own order
// (clockwise from the top left corner) on whole device pixels, at least
// four pixels across each way, and the band the stroke paints around it,
// a pixel past the corners, wholly on the device. There the unsmoothed
// stroke paints three rows or columns centred on each side, each pixel
// once, less the pixels its bevelled joins cut off; measured so, pixel for
// pixel, at any colour, zoom, density and clip.
std::optional<QRect> canvasGroupBandCorners(QPainter* painter, QPolygonF const& outline)
{
    if (outline.size() != 5)
        return std::nullopt;
    std::optional<QRect> const span = wholePixelSpan(painter, outline[0], outline[2]);
    QTransform const& matrix = painter->deviceTransform();
    if (!span || matrix.m11() <= 0 || matrix.m22() <= 0 || span->width() < 5 || span->height() < 5)
        return std::nullopt;
    QRect const& s = *span;
    QPolygonF const device = matrix.map(outline);
    if (device[0] != QPointF(s.left(), s.top()) || device[1] != QPointF(s.right(), s.top()) ||
        device[2] != QPointF(s.right(), s.bottom()) || device[3] != QPointF(s.left(), s.bottom()) ||
        device[4] != device[0])
        return std::nullopt;
    QPaintDevice const* const target = painter->paintEngine()->paintDevice();
    if (s.left() < 1 || s.top() < 1 || s.right() > target->width() - 2 || s.bottom() > target->height() - 2)
        return std::nullopt;
    return s;
}

// Lays the band found by canvasGroupBandCorners, row by row from the top.
void canvasGroupFillBand(QPainter* painter, QRect const& s, QColor const& colour)
{
    int const l = s.left();
    int const t = s.top();
    int const r = s.right();
    int const b = s.bottom();
    auto const fill = [&](int x0, int y0, int x1, int y1) {
        fillWholePixels(painter, QRect(QPoint(x0, y0), QPoint(x1, y1)), colour);
    };
    fill(l - 1, t - 1, r, t - 1);
    fill(l - 1, t, r + 1, t + 1);
    fill(l - 1, t + 2, l + 1, b - 2);
    fill(r - 1, t + 2, r + 1, b - 2);
    fill(l - 1, b - 1, r + 1, b - 1);
    fill(l - 1, b, r, b);
    fill(l, b + 1, r - 1, b + 1);
}

// Whether the coordinate lies at least 1/32 pixel off whole numbers, four
// times the rounding of the stroker's 1/64 pixel grid.
bool canvasGroupClearOfWhole(double coordinate)
{
    double const off = coordinate - std::floor(coordinate);
    return off >= 1.0 / 32 && off <= 1 - 1.0 / 32;
}

// The outline's device rectangle when its 3-pixel cosmetic stroke can be
// laid as fills off whole pixels: the outline a rectangle in its own order
// (clockwise from the top left corner), at least four pixels across each
// way, with the band wholly on the device. There the unsmoothed stroke fills
// the pixels whose centres lie within 1.5 pixels of the outline, less the
// corners its bevelled joins cut off; so only where no edge of the band,
// straight or bevelled, passes within rounding of a pixel centre.
std::optional<QRectF> canvasGroupBandRect(QPainter* painter, QPolygonF const& outline)
{
    if (outline.size() != 5 || !pixelSpan(painter, outline[0], outline[2]))
        return std::nullopt;
    QPolygonF const device = painter->deviceTransform().map(outline);
    double const l = device[0].x();
    double const t = device[0].y();
    double const r = device[2].x();
    double const b = device[2].y();
    if (device[1] != QPointF(r, t) || device[3] != QPointF(l, b) || device[4] != device[0] || r - l < 4 || b - t < 4)
        return std::nullopt;
    QPaintDevice const* const target = painter->paintEngine()->paintDevice();
    if (l < 2 || t < 2 || r > target->width() - 3 || b > target->height() - 3)
        return std::nullopt;
    double const h = 1.5;
    for (double const edge : {l, t, r, b, l + t - h, r - t + h, r + b + h, b - l + h})
        if (!canvasGroupClearOfWhole(edge))
            return std::nullopt;
    return QRectF(QPointF(l, t), QPointF(r, b));
}

// Lays the band found by canvasGroupBandRect: the rows above and below the
// inner rectangle one run each, cut by the bevels, then the two sides.
void canvasGroupFillBandRect(QPainter* painter, QRectF const& device, QColor const& colour)
{
    double const h = 1.5;
    double const l = device.left();
    double const t = device.top();
    double const r = device.right();
    double const b = device.bottom();
    // The first pixel whose centre lies past v, and the last before it.
    auto const after = [](double v) { return static_cast<int>(std::ceil(v - 0.5)); };
    auto const before = [](double v) { return static_cast<int>(std::floor(v - 0.5)); };
    QTransform const toWorld = painter->deviceTransform().inverted();
    auto const fill = [&](int x0, int y0, int x1, int y1) {
        if (x0 <= x1 && y0 <= y1)
            fillWholePixels(painter, QRect(QPoint(x0, y0), QPoint(x1, y1)), colour, toWorld);
    };
    auto const fillRow = [&](int y) {
        double const centre = y + 0.5;
        double const left = std::max({l - h, l + t - h - centre, centre - b + l - h});
        double const right = std::min({r + h, r - t + h + centre, r + b + h - centre});
        fill(after(left), y, before(right), y);
    };
    int const sidesTop = after(t + h);
    int const sidesBottom = before(b - h);
    for (int y = after(t - h); y < sidesTop; ++y)
        fillRow(y);
    fill(after(l - h), sidesTop, before(l + h), sidesBottom);
    fill(after(r - h), sidesTop, before(r + h), sidesBottom);
    for (int y = sidesBottom + 1; y <= before(b + h); ++y)
        fillRow(y);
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
    if (!group)
        return;
    // The outline, just made, measured the same fixtures: each drag step
    // remakes two hundred outlines, and measures each group once.
    GeometryCache* const cache = GeometryCache::get();
    std::optional<QRectF> const measured = cache->groupOutlineFixturesRect(m_groupId, group.get());
    m_fixturesRect = measured ? *measured : cache->fixturesBoundingRect(group->fixtureIds(), false);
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

void CanvasGroup::cacheFixturesRect()
{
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
    if (std::optional<QRect> const corners = canvasGroupBandCorners(painter, m_outline)) {
        canvasGroupFillBand(painter, *corners, m_pen.color());
    } else if (std::optional<QRectF> const band = canvasGroupBandRect(painter, m_outline)) {
        canvasGroupFillBandRect(painter, *band, m_pen.color());
    } else {
        QPen const pen = painter->pen();
        QBrush const brush = painter->brush();
        painter->setPen(m_pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(m_path);
        painter->setPen(pen);
        painter->setBrush(brush);
    }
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
    // Screen pixels per scene unit: the rear view mirrors the scale, not the size.
    double const sx = std::fabs(world.m11());
    double const sy = std::fabs(world.m22());
    label.width = std::min(fixturesRect.width() * sx, textWidth + 4);
    label.text = metrics.elidedText(text, Qt::ElideMiddle, static_cast<int>(label.width));
    if (label.text.isEmpty() || label.height > fixturesRect.height() * sy)
        return label;
    label.transform = labelTransform(outline, world, label.width, label.height);
    label.drawn = true;
    return label;
}

QTransform CanvasGroup::labelTransform(QPolygonF const& outline, QTransform const& world, double width, double height)
{
    QTransform transform = world;
    transform.translate(outline.at(0).x(), outline.at(0).y());
    // In screen pixels; the rear view's mirroring stays, so that the label
    // lies where the mirror puts the front view's.
    transform.scale(1 / std::fabs(world.m11()), 1 / std::fabs(world.m22()));
    double const angle = QLineF(outline.at(0), outline.at(1)).angle();
    transform.rotate(-angle);
    double const turned = std::fabs(angle);
    // Turned half round about the box's centre: it covers the same place.
    if (turned > 90 && turned < 270) {
        transform.rotate(180);
        transform.translate(-width, -height);
    }
    // Mirrored back within the box, so that the text reads normally.
    if (world.m11() < 0) {
        transform.translate(width, 0);
        transform.scale(-1, 1);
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
        double const widest = m_fixturesRect.width() * std::fabs(world.m11());
        if (labelHeight <= m_fixturesRect.height() * std::fabs(world.m22()))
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
