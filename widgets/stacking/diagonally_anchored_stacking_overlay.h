#pragma once

#include "anchored_stacking_overlay.h"

// A stacking overlay from the top anchor's top-left corner to the bottom
// anchor's bottom-right corner (the covered widget's corners where an anchor
// is missing); the anchors' edge choices are not used. GUI thread only.
class DiagonallyAnchoredStackingOverlay : public AnchoredStackingOverlay
{
    Q_OBJECT

public:
    explicit DiagonallyAnchoredStackingOverlay(QWidget& coveredWidget);
    ~DiagonallyAnchoredStackingOverlay() override;

protected:
    QRect overlayGeometry() const override;
};
