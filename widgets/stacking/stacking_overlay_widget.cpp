#include "stacking_overlay_widget.h"

#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>
#include <widgets/style/layout_helpers.h>

#include <gorvik_gui/dpi.h>

#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPolygonF>
#include <QTimer>

#include <algorithm>
#include <cmath>

StackingOverlayWidget::StackingOverlayWidget(QWidget& coveredWidget)
    : StackingPropertyWidget(nullptr)
    , m_coveredWidget(&coveredWidget)
    , m_iconWidth(Gorvik::dpiScaled(240))
    , m_iconMargin(Gorvik::dpiScaled(30))
    , m_relayoutTimer(new QTimer(this))
{
    setAttribute(Qt::WA_NoChildEventsForParent);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    coveredWidget.installEventFilter(this);
    // Hidden at once, deleted once control returns to the event loop.
    connect(&coveredWidget, &QObject::destroyed, this, [this] {
        hide();
        deleteLater();
    });

    m_relayoutTimer->setSingleShot(true);
    m_relayoutTimer->setInterval(0);
    connect(m_relayoutTimer, &QTimer::timeout, this, &StackingOverlayWidget::updateOverlayGeometryInternal);

    hide();
    updateParent();
}

StackingOverlayWidget::~StackingOverlayWidget() = default;

void StackingOverlayWidget::setContentsPadding(QMargins const& padding)
{
    if (padding == m_contentsPadding)
        return;
    m_contentsPadding = padding;
    updateOverlayGeometry();
}

void StackingOverlayWidget::setIconWidth(double width)
{
    if (width == m_iconWidth)
        return;
    m_iconWidth = width;
    m_iconPixmap = QPixmap();
    update();
}

void StackingOverlayWidget::setIconMargin(double margin)
{
    if (margin == m_iconMargin)
        return;
    m_iconMargin = margin;
    update();
}

double StackingOverlayWidget::cornerRadius(Qt::Corner corner) const
{
    return m_cornerRadii[std::size_t(corner) % m_cornerRadii.size()];
}

void StackingOverlayWidget::setCornerRadius(double radius)
{
    bool changed = false;
    for (double& r : m_cornerRadii) {
        changed = changed || r != radius;
        r = radius;
    }
    if (changed)
        update();
}

void StackingOverlayWidget::setCornerRadius(Qt::Corner corner, double radius)
{
    double& r = m_cornerRadii[std::size_t(corner) % m_cornerRadii.size()];
    if (r == radius)
        return;
    r = radius;
    update();
}

void StackingOverlayWidget::setCoveredWidgetAutoEnabled(bool autoEnabled)
{
    if (autoEnabled == m_coveredWidgetAutoEnabled)
        return;
    m_coveredWidgetAutoEnabled = autoEnabled;
    if (m_coveredWidget)
        m_coveredWidget->setEnabled(!(isStackingMember() && isStackingActive()));
}

void StackingOverlayWidget::updateOverlayGeometry()
{
    if (!m_relayoutTimer->isActive())
        m_relayoutTimer->start();
}

void StackingOverlayWidget::updateOverlayGeometryInternal()
{
    m_relayoutTimer->stop();
    QRect r = overlayGeometry();
    if (m_coveredWidget)
        r.moveTopLeft(m_coveredWidget->mapToParent(r.topLeft()));
    setGeometry(r);
}

void StackingOverlayWidget::updateParent()
{
    if (!m_coveredWidget) {
        setParent(nullptr);
        hide();
        return;
    }
    setParent(m_coveredWidget->parentWidget());
    updateOverlayGeometry();
    refreshStackingActiveState();
    raise();
}

void StackingOverlayWidget::setVisible(bool visible)
{
    // Never shown over nothing: the covered widget's Show event asks again.
    if (visible && (!m_coveredWidget || !m_coveredWidget->isVisible()))
        return;
    StackingPropertyWidget::setVisible(visible);
}

QColor StackingOverlayWidget::overlayColour()
{
    HalcyteStyle::colours();
    QColor colour = HalcyteColours::midLightGrey;
    colour.setAlphaF(0.5);
    return colour;
}

QPainterPath StackingOverlayWidget::overlayBackgroundPath(QRect const& rect) const
{
    struct CornerArc
    {
        Qt::Corner corner;
        double startAngle;
    };
    static CornerArc const arcs[] = {{Qt::TopLeftCorner, 180.0},
                                     {Qt::TopRightCorner, 90.0},
                                     {Qt::BottomRightCorner, 0.0},
                                     {Qt::BottomLeftCorner, 270.0}};
    QRectF const r(rect);
    QPainterPath path;
    // Not isEmpty(): a path holding only its first move counts as empty.
    auto const started = [&path] { return path.elementCount() > 0; };
    for (CornerArc const& arc : arcs) {
        double const radius = cornerRadius(arc.corner);
        if (radius > 0.0) {
            // The arc follows the ellipse inscribed in the radius-sized
            // square, so the visible rounding is half the radius.
            QRectF const square =
                Layout::alignedRect(Layout::alignmentForCorner(arc.corner), QSizeF(radius, radius), r);
            if (!started())
                path.arcMoveTo(square, arc.startAngle);
            path.arcTo(square, arc.startAngle, -90.0);
        } else {
            QPointF const point = Layout::pointForCorner(arc.corner, r);
            if (!started())
                path.moveTo(point);
            else
                path.lineTo(point);
        }
    }
    path.closeSubpath();
    return path;
}

void StackingOverlayWidget::drawIcon(QPainter& painter, QRect const& rect)
{
    QSizeF const size(m_iconWidth, 0.75 * m_iconWidth);
    if (m_iconPixmap.isNull())
        m_iconPixmap = overlayIconPixmap(size);
    QRectF const area = QRectF(rect).adjusted(m_iconMargin, m_iconMargin, -m_iconMargin, -m_iconMargin);
    if (size.width() > area.width() || size.height() > area.height())
        return;
    double const opacity = painter.opacity();
    painter.setOpacity(0.05);
    QRectF const target = Layout::alignedRect(Qt::AlignHCenter | Qt::AlignVCenter, size, area);
    painter.drawPixmap(target.topLeft(), m_iconPixmap);
    painter.setOpacity(opacity);
}

QPixmap StackingOverlayWidget::overlayIconPixmap(QSizeF const& size)
{
    QString const key = QStringLiteral("stacking_overlay_icon_") + QString::number(size.width(), 'g', 6);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    QImage image(int(std::ceil(size.width())), int(std::ceil(size.height())), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        HalcyteStyle::colours();
        painter.setPen(Qt::NoPen);
        painter.setBrush(HalcyteColours::lightestGrey);
        double const w = size.width();
        double const h = size.height();
        double const m = w / 2;
        // A chevron band under a triangle: the stack seen from the side.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawPolygon(QPolygonF({QPointF(0, h - m), QPointF(m, h), QPointF(w, h - m)}), Qt::OddEvenFill);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.drawPolygon(QPolygonF({QPointF(0, m / 8), QPointF(m, m / 8 + m), QPointF(w, m / 8)}),
                            Qt::OddEvenFill);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(m, m), QPointF(w, 0)}), Qt::OddEvenFill);
    }
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QRect StackingOverlayWidget::overlayGeometry() const
{
    if (!m_coveredWidget)
        return QRect();
    return paddedBand(0, m_coveredWidget->height() - 1);
}

QRect StackingOverlayWidget::paddedBand(int top, int bottom) const
{
    int const w = m_coveredWidget ? m_coveredWidget->width() : 0;
    return QRect(QPoint(-m_contentsPadding.left(), top - m_contentsPadding.top()),
                 QPoint(w - 1 + m_contentsPadding.right(), bottom + m_contentsPadding.bottom()));
}

void StackingOverlayWidget::drawOverlay(QPainter& painter, QRect const& rect)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(overlayColour());
    bool const square = std::all_of(m_cornerRadii.begin(), m_cornerRadii.end(),
                                    [](double r) { return std::abs(r) <= 1e-12; });
    if (square) {
        painter.fillRect(rect, painter.brush());
    } else {
        bool const antialiased = painter.testRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawPath(overlayBackgroundPath(rect));
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
    }
    painter.restore();
    drawIcon(painter, rect);
}

bool StackingOverlayWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_coveredWidget.data()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            updateOverlayGeometry();
            break;
        case QEvent::Show:
            refreshStackingActiveState();
            break;
        case QEvent::Hide:
            hide();
            break;
        case QEvent::ParentChange:
            updateParent();
            break;
        case QEvent::ZOrderChange:
            raise();
            break;
        default:
            break;
        }
    }
    return StackingPropertyWidget::eventFilter(watched, event);
}

void StackingOverlayWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    drawOverlay(painter, contentsRect());
}

void StackingOverlayWidget::mousePressEvent(QMouseEvent* event)
{
    // Presses never reach the covered controls underneath.
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void StackingOverlayWidget::updateStackingActiveState(bool activeMember)
{
    setVisible(activeMember);
    if (m_coveredWidgetAutoEnabled && m_coveredWidget)
        m_coveredWidget->setEnabled(!activeMember);
}
