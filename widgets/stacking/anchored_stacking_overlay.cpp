#include "anchored_stacking_overlay.h"

#include <QEvent>

AnchoredStackingOverlay::AnchoredStackingOverlay(QWidget& coveredWidget)
    : StackingOverlayWidget(coveredWidget)
{
}

AnchoredStackingOverlay::~AnchoredStackingOverlay() = default;

void AnchoredStackingOverlay::setAnchor(bool top, QWidget* anchor, bool useTopEdge)
{
    Anchor& a = top ? m_top : m_bottom;
    // The covered widget may be an anchor too: its filter stays.
    if (a.widget && a.widget.data() != coveredWidget())
        a.widget->removeEventFilter(this);
    a.widget = anchor;
    if (anchor)
        anchor->installEventFilter(this);
    a.useTopEdge = useTopEdge;
}

std::optional<QPoint> AnchoredStackingOverlay::mapAnchorPoint(Anchor const& anchor, QPoint const& point) const
{
    QWidget const* const covered = coveredWidget();
    QWidget const* const widget = anchor.widget.data();
    if (!covered || !widget)
        return std::nullopt;
    if (widget == covered || covered->isAncestorOf(widget))
        return widget->mapTo(covered, point);
    // An anchor beside the covered widget (mapTo needs an ancestor): go
    // through the window that holds both.
    QWidget const* const window = covered->window();
    if (widget->window() != window)
        return std::nullopt;
    return covered->mapFrom(window, widget->mapTo(window, point));
}

QRect AnchoredStackingOverlay::overlayGeometry() const
{
    QWidget const* const covered = coveredWidget();
    if (!covered)
        return QRect();
    int top = 0;
    int bottom = covered->height() - 1;
    if (m_top.widget) {
        if (auto const edge = mapAnchorPoint(m_top, QPoint(0, m_top.useTopEdge ? 0 : m_top.widget->height())))
            top = edge->y();
    }
    if (m_bottom.widget) {
        QPoint const point(0, m_bottom.useTopEdge ? 0 : m_bottom.widget->height());
        if (auto const edge = mapAnchorPoint(m_bottom, point))
            bottom = m_bottom.useTopEdge ? edge->y() : edge->y() - 1;
    }
    return paddedBand(top, bottom);
}

bool AnchoredStackingOverlay::eventFilter(QObject* watched, QEvent* event)
{
    bool const anchor = (m_top.widget && watched == m_top.widget.data())
        || (m_bottom.widget && watched == m_bottom.widget.data());
    if (anchor && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        updateOverlayGeometry();
    return StackingOverlayWidget::eventFilter(watched, event);
}
