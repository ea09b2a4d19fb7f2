/*
 * Keeps a text item as a child of a rectangle that is fitted around it. setText() and setCorner()
 * both end in updateGeometry(), which alone decides where the box and the text lie.
 */
#include "canvas_tool_tip.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsSimpleTextItem>

CanvasToolTip::CanvasToolTip(QGraphicsItem* parent)
    : QGraphicsRectItem(parent)
    , m_text(new QGraphicsSimpleTextItem(QStringLiteral(" "), this))
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    setBrush(QBrush(QColor(166, 186, 207, 128)));
    // Above every fixture.
    setZValue(1000000005.0);
    m_text->setPos(3, 3);
    QFont font = m_text->font();
    font.setWeight(75);
    m_text->setFont(font);
}

CanvasToolTip::~CanvasToolTip() = default;

void CanvasToolTip::setText(QString const& text)
{
    m_text->setText(text);
    updateGeometry();
}

QString CanvasToolTip::text() const
{
    return m_text->text();
}

void CanvasToolTip::setCorner(Corner corner)
{
    m_corner = corner;
    updateGeometry();
}

void CanvasToolTip::updateGeometry()
{
    // In the text item's own coordinates, so the setPos() below does not add up over repeated
    // calls. A 40 by 12 text at the origin with TopLeft gives a 45 by 17 box at (-45, -17) and the
    // text at (-42, -14).
    QRectF const r = m_text->boundingRect();
    QSizeF const size = r.size() + QSizeF(5, 5);
    double const dx = (m_corner == TopLeft || m_corner == BottomLeft) ? -size.width() : 0.0;
    double const dy = (m_corner == TopLeft || m_corner == TopRight) ? -size.height() : 0.0;
    QRectF const box(r.x() + dx, r.y() + dy, size.width(), size.height());
    setRect(box);
    m_text->setPos(box.topLeft() + QPointF(3, 3));
}
