#pragma once

#include <gorvik_widgets/popovers/popover.h>

// The look of every popover of the application: a near-black panel with a
// thin blue rounded outline, without arrow, close button or margins around
// the payload. Stateless; the main window makes one for the life of the
// process and installs it as the popovers' default delegate. GUI thread only.
class HalcytePopoverWidgetDelegate : public Popover::WidgetDelegate
{
public:
    void setArrowEdge(Qt::Edge edge) override;
    QMargins getContentMargins(bool closable) const override;
    bool hitTestCloseButton(QRect const& rect, QPoint const& pos) const override;
    void render(QPainter& painter, QRect const& rect, Qt::Edge arrowEdge, int arrowOffset, bool closable,
                bool closeHovered) const override;
};
