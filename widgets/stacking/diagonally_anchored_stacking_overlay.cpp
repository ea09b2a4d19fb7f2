#include "diagonally_anchored_stacking_overlay.h"

DiagonallyAnchoredStackingOverlay::DiagonallyAnchoredStackingOverlay(QWidget& coveredWidget)
    : AnchoredStackingOverlay(coveredWidget)
{
}

DiagonallyAnchoredStackingOverlay::~DiagonallyAnchoredStackingOverlay() = default;

QRect DiagonallyAnchoredStackingOverlay::overlayGeometry() const
{
    QWidget const* const covered = coveredWidget();
    if (!covered)
        return QRect();
    QPoint topLeft(0, 0);
    QPoint bottomRight(covered->width() - 1, covered->height() - 1);
    if (auto const corner = mapAnchorPoint(topAnchor(), QPoint(0, 0)))
        topLeft = *corner;
    if (QWidget const* const anchor = bottomAnchor().widget.data()) {
        if (auto const corner = mapAnchorPoint(bottomAnchor(), QPoint(anchor->width() - 1, anchor->height() - 1)))
            bottomRight = *corner;
    }
    QMargins const padding = contentsPadding();
    return QRect(topLeft - QPoint(padding.left(), padding.top()),
                 bottomRight + QPoint(padding.right(), padding.bottom()));
}
