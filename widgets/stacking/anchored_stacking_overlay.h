#pragma once

#include "stacking_overlay_widget.h"

#include <optional>

// A stacking overlay that covers only a band of a form: its top and bottom
// edges come from two other widgets (each edge from the anchor's top or
// bottom row), its sides from the covered widget. A missing or destroyed
// anchor falls back to the covered widget's own edge. Moving or resizing an
// anchor moves the band. GUI thread only.
class AnchoredStackingOverlay : public StackingOverlayWidget
{
    Q_OBJECT

public:
    explicit AnchoredStackingOverlay(QWidget& coveredWidget);
    ~AnchoredStackingOverlay() override;

    // Replaces the top anchor (`top`) or the bottom one; `useTopEdge` picks
    // the anchor's top row rather than its bottom row. Does not relayout.
    void setAnchor(bool top, QWidget* anchor, bool useTopEdge);

protected:
    struct Anchor
    {
        QPointer<QWidget> widget;
        bool useTopEdge = true;
    };

    QRect overlayGeometry() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Anchor const& topAnchor() const { return m_top; }
    Anchor const& bottomAnchor() const { return m_bottom; }

    // A point of the anchor in the covered widget's coordinates; empty when
    // the anchor is gone or lies in another window.
    std::optional<QPoint> mapAnchorPoint(Anchor const& anchor, QPoint const& point) const;

    Anchor m_top;
    Anchor m_bottom;
};
