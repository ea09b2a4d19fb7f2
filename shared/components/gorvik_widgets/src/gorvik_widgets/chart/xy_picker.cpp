/*
 * Shows the chart scene in a view with y mirrored, and turns buttons, wheel and rubber band into
 * scale changes. Whether the scroll bars have a range tells if the view is zoomed in; when they
 * have none, zooming out and resizing fall back to fitting the whole scene.
 */
#include "xy_picker.h"

#include "xy_picker_scene.h"

#include <gorvik_widgets/input/wheel_delta.h>

#include <QGraphicsItem>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

XYPicker::XYPicker(QWidget* parent)
    : QGraphicsView(parent)
    , m_scene(new XYPickerScene(this))
{
    setScene(m_scene);
    setDragMode(ScrollHandDrag);
    setTransformationAnchor(AnchorViewCenter);
    setAlignment(Qt::AlignCenter);
    scale(1, -1);
    connect(m_scene, &XYPickerScene::middleMouseRubberBandDrawn, this,
            [this](QRectF const& rect) { fitInView(rect, Qt::KeepAspectRatio); });
}

XYPicker::~XYPicker() = default;

bool XYPicker::canScroll() const
{
    return horizontalScrollBar()->minimum() != horizontalScrollBar()->maximum()
           || verticalScrollBar()->minimum() != verticalScrollBar()->maximum();
}

void XYPicker::zoomIn()
{
    scale(2, 2);
}

void XYPicker::zoomOut()
{
    scale(0.5, 0.5);
    if (!canScroll())
        zoomToFit();
}

void XYPicker::zoomToFit()
{
    fitInView(sceneRect(), Qt::KeepAspectRatio);
}

void XYPicker::fitRectInView(QRectF const& rect, float margin)
{
    double const w = rect.width();
    double const h = rect.height();
    // With margin 0.1, a rectangle at x 0.3 of width 0.2 becomes one at x 0.29 of width 0.22.
    fitInView(QRectF(rect.x() - margin * w / 2, rect.y() - margin * h / 2, (1 + margin) * w, (1 + margin) * h),
              Qt::KeepAspectRatio);
}

void XYPicker::adjustViewToItem(QGraphicsItem const* item, float margin)
{
    if (item)
        fitRectInView(item->sceneBoundingRect(), margin);
}

void XYPicker::adjustViewToItems(std::vector<QGraphicsItem*>&& items, float margin)
{
    if (items.empty() || !items.front())
        return;
    QRectF rect = items.front()->sceneBoundingRect();
    for (std::size_t k = 1; k < items.size(); ++k) {
        if (items[k])
            rect |= items[k]->sceneBoundingRect();
    }
    fitRectInView(rect, margin);
}

void XYPicker::resizeEvent(QResizeEvent* event)
{
    // Tested before the base handler updates the scroll ranges, so this still tells whether the
    // chart was zoomed in at the old size.
    if (!canScroll())
        zoomToFit();
    QGraphicsView::resizeEvent(event);
}

void XYPicker::wheelEvent(QWheelEvent* event)
{
    // Only wheel zooming keeps the point under the cursor fixed; the centre anchor is put back at
    // the end.
    setTransformationAnchor(AnchorUnderMouse);
    int const delta = Gorvik::getWheelDeltaVec(*event).first;
    if (!canScroll() && delta <= 0) {
        zoomToFit();
    } else {
        // The division is between integers: a delta of 120 gives 1.01 to the power 12, about 1.13.
        double const factor = std::pow(1.01, delta / 10);
        scale(factor, factor);
    }
    event->accept();
    setTransformationAnchor(AnchorViewCenter);
}
