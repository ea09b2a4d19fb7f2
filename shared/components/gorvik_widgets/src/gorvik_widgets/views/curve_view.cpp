/*
 * Draws the curves of a model and lets the user add, move and remove the current curve's control
 * points with the mouse. Curve values lie in the unit square with y pointing up, and a pair of
 * mapping functions converts them to pixels inside a margin. Edits go to the model, whose change
 * signals refresh the cached handle positions and drop the cached paths. A press picks or adds a
 * point and starts a drag, moves update it, and a release or Escape ends it.
 */
#include "gorvik_widgets/views/curve_view.h"

#include "gorvik_widgets/models/abstract_curve_model.h"

#include <gorvik_core/math/cubic_spline_curve.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_gui/spline_drawing.h>

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Being the largest uint, it fails each index-below-size check, so no curve needs no separate test
// there.
uint const NoCurve = uint(-1);

bool insideUnitSquare(QPointF const& value)
{
    return value.x() >= 0.0 && value.x() <= 1.0 && value.y() >= 0.0 && value.y() <= 1.0;
}

QPointF clampedToUnitSquare(QPointF const& value)
{
    return QPointF(std::clamp(value.x(), 0.0, 1.0), std::clamp(value.y(), 0.0, 1.0));
}

QColor halfTransparent(QColor colour)
{
    colour.setAlphaF(0.5);
    return colour;
}

} // namespace

// Lies outside the unit square, so it cannot be mistaken for a position on the curve area.
QPointF const CurveView::NoPosition(-1.0, -1.0);

// The view's state. After rebuildCaches, handles and paths hold one entry per curve of the model.
// Outside a drag removed is false; during one it means that the point is currently taken out of
// the curve.
class CurveViewPrivate
{
public:
    QPointer<AbstractCurveModel> model;
    // Per curve: its control points' pixel positions, rounded to whole pixels.
    std::vector<std::vector<QPointF>> handles;
    // Per curve: the drawn path, computed on the first paint after a change.
    std::vector<std::optional<QPainterPath>> paths;
    uint currentCurve = NoCurve;
    // Index into the current curve's points, -1 for none. During a drag it is the dragged point,
    // and -1 while that point is removed.
    int hovered = -1;
    bool dragging = false;
    bool removed = false;
    // Pointer minus handle centre at the press, so that a handle grabbed off centre does not jump.
    QPointF dragOffset;
    // The band is the inclusive range of pixel x between the neighbours in which the dragged point
    // may lie.
    int bandLow = 0;
    int bandHigh = 0;
    // Where Escape puts the point back.
    CurveControlPoint dragStart;
    bool gridVisible = true;
    bool labelVisible = false;
    Qt::Corner labelCorner = Qt::TopLeftCorner;
    QSize labelSize = QSize(-1, -1);
    QString labelFormat = QStringLiteral("x: %1\ny: %2");
    QPointF cursorPosition = CurveView::NoPosition;

    // Null without a valid current curve. The pointer goes into the cache and must not be kept
    // across rebuildCaches.
    std::vector<QPointF> const* currentHandles() const
    {
        return currentCurve < handles.size() ? &handles[currentCurve] : nullptr;
    }
};

CurveView::CurveView(QWidget* parent)
    : QWidget(parent), d(std::make_unique<CurveViewPrivate>())
{
    // Hovering and the cursor position need moves without a pressed button; the click focus below
    // lets Escape reach keyPressEvent.
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::ClickFocus);
    setBackgroundRole(QPalette::Base);
    computeCursorLabelSize();
}

CurveView::~CurveView() = default;

void CurveView::setModel(AbstractCurveModel* model)
{
    if (model == d->model)
        return;
    // The former model is only disconnected, not deleted. This also drops the destroyed handler
    // below, as this view is its context object.
    if (d->model)
        d->model->disconnect(this);
    d->model = model;
    if (model) {
        connect(model, &AbstractCurveModel::curveChanged, this, &CurveView::onCurveChange);
        connect(model, &AbstractCurveModel::curveCountChanged, this, &CurveView::onCurveCountChange);
        // A model deleted under the view leaves it empty rather than dangling.
        connect(model, &QObject::destroyed, this, [this] {
            d->model.clear();
            d->hovered = -1;
            d->dragging = false;
            d->removed = false;
            setCursor(Qt::ArrowCursor);
            onCurveCountChange();
        });
    }
    rebuildCaches();
    update();
}

AbstractCurveModel* CurveView::getModel() const
{
    return d->model;
}

// The index is not checked against the model: one past the last curve gives no handles and nothing
// to edit.
void CurveView::setCurrentCurveIndex(uint index)
{
    if (index == d->currentCurve)
        return;
    // A drag belongs to the curve it started on.
    if (d->dragging) {
        d->dragging = false;
        d->removed = false;
        setCursor(Qt::ArrowCursor);
    }
    d->currentCurve = index;
    // The hovered index belongs to the former curve's points, so it is found anew, after
    // currentCurve has changed because the hit test reads that curve's handles.
    if (testAttribute(Qt::WA_UnderMouse))
        hitTestHandles(mapFromGlobal(QCursor::pos()));
    else
        d->hovered = -1;
    update();
}

uint CurveView::getCurrentCurveIndex() const
{
    return d->currentCurve;
}

void CurveView::setGridVisible(bool visible)
{
    if (visible == d->gridVisible)
        return;
    d->gridVisible = visible;
    update();
}

bool CurveView::isGridVisible() const
{
    return d->gridVisible;
}

void CurveView::setCursorLabelVisible(bool visible)
{
    if (visible == d->labelVisible)
        return;
    d->labelVisible = visible;
    update();
}

bool CurveView::isCursorLabelVisible() const
{
    return d->labelVisible;
}

void CurveView::setCursorLabelCorner(Qt::Corner corner)
{
    if (corner == d->labelCorner)
        return;
    d->labelCorner = corner;
    update();
}

Qt::Corner CurveView::getCursorLabelCorner() const
{
    return d->labelCorner;
}

void CurveView::setCursorLabelFormat(QString const& format)
{
    if (format == d->labelFormat)
        return;
    d->labelFormat = format;
    computeCursorLabelSize();
    update();
}

QString CurveView::getCursorLabelFormat() const
{
    return d->labelFormat;
}

// The size lasts until computeCursorLabelSize runs again, on a new format, a font change or
// polishing.
void CurveView::setCursorLabelSize(QSize const& size)
{
    if (size == d->labelSize)
        return;
    d->labelSize = size;
    if (d->labelVisible)
        update();
}

QSize CurveView::getCursorLabelSize() const
{
    return d->labelSize;
}

QRect CurveView::getCursorLabelRect() const
{
    QStyle const* style = this->style() ? this->style() : QApplication::style();
    int const left = style->pixelMetric(QStyle::PM_LayoutLeftMargin);
    int const top = style->pixelMetric(QStyle::PM_LayoutTopMargin);
    int const right = style->pixelMetric(QStyle::PM_LayoutRightMargin);
    int const bottom = style->pixelMetric(QStyle::PM_LayoutBottomMargin);
    QRect const inner = getCurveViewRect().adjusted(left, top, -right, -bottom);
    // The label is moved to its corner but not resized, so in a small view it can reach past the
    // opposite side.
    QRect label(QPoint(0, 0), d->labelSize);
    switch (d->labelCorner) {
    case Qt::TopLeftCorner:
        label.moveTopLeft(inner.topLeft());
        break;
    case Qt::TopRightCorner:
        label.moveTopRight(inner.topRight());
        break;
    case Qt::BottomLeftCorner:
        label.moveBottomLeft(inner.bottomLeft());
        break;
    case Qt::BottomRightCorner:
        label.moveBottomRight(inner.bottomRight());
        break;
    }
    return label;
}

QString CurveView::getCursorLabelText() const
{
    return d->cursorPosition == NoPosition ? QString() : cursorLabelText(d->cursorPosition);
}

QPointF CurveView::getCursorPosition() const
{
    return d->cursorPosition;
}

int CurveView::getHoveredHandleIndex() const
{
    return d->hovered;
}

bool CurveView::isDragging() const
{
    return d->dragging;
}

CubicSplineCurve const* CurveView::getCurve(uint index) const
{
    return d->model ? d->model->getCurve(index) : nullptr;
}

// With a margin of 4 and a view of 209 by 209 pixels the span is 200, so the pixel (54, 54) gives
// (0.25, 0.75). The result is not clamped: positions in the margins fall outside 0 to 1.
QPointF CurveView::mapToCurveView(QPointF const& pos) const
{
    int const m = getCursorLabelMargin();
    // A view smaller than its margins still maps to finite values.
    int const spanX = std::max(1, width() - 1 - 2 * m);
    int const spanY = std::max(1, height() - 1 - 2 * m);
    return QPointF((pos.x() - m) / spanX, 1.0 - (pos.y() - m) / spanY);
}

// The inverse of mapToCurveView: (0.25, 0.75) in that view gives (54, 54) again. Nothing is
// divided here, so the spans need no lower bound.
QPointF CurveView::mapFromCurveView(QPointF const& value) const
{
    int const m = getCursorLabelMargin();
    int const spanX = width() - 1 - 2 * m;
    int const spanY = height() - 1 - 2 * m;
    return QPointF(m + value.x() * spanX, m + (1.0 - value.y()) * spanY);
}

// Clamping lets a point dragged past the edge stick to 0 or 1 instead of leaving the valid range.
CurveControlPoint CurveView::posToControlPoint(QPointF const& pos) const
{
    QPointF const value = clampedToUnitSquare(mapToCurveView(pos));
    return CurveControlPoint{value.x(), value.y()};
}

QPointF CurveView::controlPointToPos(CurveControlPoint const& point) const
{
    return mapFromCurveView(QPointF(point.x, point.y));
}

// Its width is the span between the pixels of 0.0 and 1.0. QRect::right() is one less than left
// plus width, so at a width of 209 it is 203 while 1.0 maps to 204.
QRect CurveView::getCurveViewRect() const
{
    int const m = getCursorLabelMargin();
    return QRect(m, m, width() - 1 - 2 * m, height() - 1 - 2 * m);
}

// Computes the path on each call and is empty without a curve; paintEvent does the caching.
QPainterPath CurveView::getCurvePath(uint index) const
{
    CubicSplineCurve const* curve = getCurve(index);
    return curve ? Gorvik::cubicSplineCurvePath(*curve, getCurveViewRect()) : QPainterPath();
}

QColor CurveView::getGridColour() const
{
    return halfTransparent(palette().color(QPalette::Mid));
}

QColor CurveView::getCursorLabelColour() const
{
    return palette().color(d->hovered < 0 ? QPalette::WindowText : foregroundRole());
}

// One measure serves as inset of the curve area, radius and hit range of the handles and padding
// of the label, so a change affects them all.
int CurveView::getCursorLabelMargin() const
{
    return static_cast<int>(Gorvik::dpiScaled(4));
}

QSize CurveView::minimumSizeHint() const
{
    return QSize(200, 200);
}

QSize CurveView::sizeHint() const
{
    return minimumSizeHint();
}

bool CurveView::hasHeightForWidth() const
{
    return true;
}

// Equal to the width, so a layout that honours it keeps the view square.
int CurveView::heightForWidth(int width) const
{
    return width;
}

// Handles are recomputed at once because hit tests and drags read them before the next paint,
// while the path can wait for it. The bounds checks cover a curve the caches do not hold yet.
void CurveView::onCurveChange(uint index)
{
    if (index < d->handles.size())
        updateHandles(index);
    if (index < d->paths.size())
        d->paths[index].reset();
    update();
}

void CurveView::onCurveCountChange()
{
    rebuildCaches();
    update();
}

bool CurveView::event(QEvent* event)
{
    bool const result = QWidget::event(event);
    // Both events can change font(), from which the label is measured.
    if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange)
        computeCursorLabelSize();
    return result;
}

// Paints from back to front: background, grid, curves, handles, label.
void CurveView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(backgroundRole()));

    int const m = getCursorLabelMargin();
    if (d->gridVisible) {
        int const spanX = width() - 1 - 2 * m;
        int const spanY = height() - 1 - 2 * m;
        painter.setPen(getGridColour());
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            // Lines at each quarter, cut to whole pixels: with margin 4 and span 200 they stand at
            // 4, 54, 104, 154 and 204.
            int const x = static_cast<int>(m + t * spanX);
            painter.drawLine(x, m, x, height() - 1 - m);
            int const y = static_cast<int>(m + t * spanY);
            painter.drawLine(m, y, width() - 1 - m, y);
        }
    }

    if (d->model) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves whole coordinates to pixel centres, where antialiased thin lines stay sharp. The
        // surrounding save and restore keep this from the label.
        painter.translate(0.5, 0.5);
        auto drawCurve = [&](uint index, int penWidth) {
            QPen const pen(QBrush(d->model->getCurveColour(index)), penWidth, d->model->getCurveStyle(index),
                           Qt::SquareCap, Qt::BevelJoin);
            // The model may already count a curve for which the caches have no entry; it is drawn
            // without being stored.
            if (index >= d->paths.size()) {
                painter.strokePath(getCurvePath(index), pen);
                return;
            }
            std::optional<QPainterPath>& path = d->paths[index];
            if (!path)
                path = getCurvePath(index);
            painter.strokePath(*path, pen);
        };
        uint const count = d->model->getCurveCount();
        // Counts down so that lower indices lie on top, testing before the decrement so that the
        // unsigned index does not wrap inside the loop. The current curve is skipped and drawn
        // last, thicker, above the others.
        for (uint i = count; i-- > 0;)
            if (i != d->currentCurve)
                drawCurve(i, 1);
        if (d->currentCurve < count)
            drawCurve(d->currentCurve, 3);

        if (std::vector<QPointF> const* handles = d->currentHandles()) {
            QBrush const foreground = palette().brush(foregroundRole());
            QBrush const background = palette().brush(backgroundRole());
            painter.setPen(QPen(foreground, 1));
            for (int i = 0; i < static_cast<int>(handles->size()); ++i) {
                QPointF const& centre = (*handles)[size_t(i)];
                painter.setBrush(i == d->hovered ? foreground : background);
                painter.drawEllipse(QRectF(centre.x() - m, centre.y() - m, 2 * m, 2 * m));
            }
        }
        painter.restore();
    }

    if (d->labelVisible && d->cursorPosition != NoPosition) {
        QRect const label = getCursorLabelRect();
        painter.setPen(Qt::NoPen);
        painter.setBrush(halfTransparent(palette().color(QPalette::Mid)));
        painter.drawRoundedRect(label, m / 2, m / 2);
        painter.setPen(getCursorLabelColour());
        // The inset matches the margins that computeCursorLabelSize adds around the text.
        painter.drawText(label.adjusted(m, m, -m, -m), 0, cursorLabelText(d->cursorPosition));
    }
}

void CurveView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Handles and paths are in pixels, so a new size makes all of them stale.
    rebuildCaches();
}

// On a handle the press grabs that point; elsewhere it adds a point there and drags it straight
// away.
void CurveView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A second button pressed during a drag starts nothing new.
    if (d->dragging || !d->model || d->currentCurve == NoCurve)
        return;
    if (d->hovered >= 0) {
        CubicSplineCurve const* curve = d->model->getCurve(d->currentCurve);
        std::vector<QPointF> const* handles = d->currentHandles();
        size_t const index = size_t(d->hovered);
        // The index is used on both the model's points and the cached handles, so it has to fit
        // both.
        if (!curve || !handles || index >= curve->controlPoints().size() || index >= handles->size())
            return;
        d->dragOffset = QPointF(event->pos()) - (*handles)[index];
        d->dragStart = curve->controlPoints()[index];
    } else {
        CurveControlPoint const value = posToControlPoint(event->pos());
        uint const added = d->model->addCurveControlPoint(d->currentCurve, value);
        if (added == uint(-1))
            return;
        // The model chooses the index. Since dragStart is the place of the press, Escape moves a
        // newly added point back there and does not remove it.
        d->hovered = static_cast<int>(added);
        d->dragStart = value;
        d->dragOffset = QPointF(0, 0);
    }
    // The neighbours are read from the cached handles, so after an addition the model must have
    // sent curveChanged by now.
    startDrag();
    update();
}

void CurveView::mouseMoveEvent(QMouseEvent* event)
{
    if (d->dragging) {
        updateDrag(event->pos());
    } else {
        int const previous = d->hovered;
        hitTestHandles(event->pos());
        if (previous != d->hovered)
            update();
    }
    // Comes last, as it reads the hovered index and the dragged point's new value.
    updateCursorPosition(event->pos());
}

void CurveView::mouseReleaseEvent(QMouseEvent* event)
{
    if (d->dragging)
        endDrag(event->pos());
}

void CurveView::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    // While the point is removed there is nothing to move back, so Escape is ignored and the drag
    // goes on.
    if (event->key() != Qt::Key_Escape || !d->dragging || d->removed)
        return;
    if (d->model)
        d->model->moveCurveControlPoint(d->currentCurve, uint(d->hovered), d->dragStart);
    endDrag(mapFromGlobal(QCursor::pos()));
}

void CurveView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setCursorPosition(NoPosition);
    // The dragged point stays the hovered one until the drag ends.
    if (d->hovered >= 0 && !d->dragging) {
        d->hovered = -1;
        update();
    }
}

// Sets the hovered index and leaves repainting to the caller; the first match wins. With outer
// handles at x 30 and 180, a pointer at x 5 is tested as if at 30. The clamp needs the points in
// ascending x.
void CurveView::hitTestHandles(QPointF const& pos)
{
    d->hovered = -1;
    std::vector<QPointF> const* handles = d->currentHandles();
    if (!handles)
        return;
    double const r = getCursorLabelMargin();
    QPointF point = pos;
    // Beside the outer handles the margins still reach them.
    if (handles->size() >= 2)
        point.setX(std::clamp(point.x(), handles->front().x(), handles->back().x()));
    for (size_t i = 0; i < handles->size(); ++i) {
        QPointF const& centre = (*handles)[i];
        if (QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r).contains(point)) {
            d->hovered = static_cast<int>(i);
            return;
        }
    }
}

// Expects hovered to be the point to drag. The band is fixed for the whole drag, since the
// neighbours keep their places even while the point is taken out.
void CurveView::startDrag()
{
    d->dragging = true;
    d->removed = false;
    setCursor(Qt::BlankCursor);
    int const m = getCursorLabelMargin();
    std::vector<QPointF> const* handles = d->currentHandles();
    size_t const count = handles ? handles->size() : 0;
    size_t const index = size_t(d->hovered);
    // Neighbours at x 50 and 120 give a band of 51 to 119. On a side without a neighbour the band
    // ends at the view's margin.
    d->bandLow = index > 0 && index - 1 < count ? static_cast<int>((*handles)[index - 1].x()) + 1 : m;
    d->bandHigh = index + 1 < count ? static_cast<int>((*handles)[index + 1].x()) - 1 : width() - m;
}

// Moves the point inside the band, takes it out when it crosses a neighbour and adds it again when
// it returns. With a band of 51 to 119, x 120 removes it and x 100 brings it back. Height never
// removes it, as y is only clamped.
void CurveView::updateDrag(QPoint const& pos)
{
    if (!d->model)
        return;
    int const m = getCursorLabelMargin();
    // The inner maximum keeps the upper bound from falling below the lower one in a very narrow
    // view, which std::clamp does not allow. A side without a neighbour cannot be crossed, because
    // x stops at the band's end there.
    int const x = std::clamp(static_cast<int>(pos.x() - d->dragOffset.x()), m, std::max(m, width() - m));
    double const y = pos.y() - d->dragOffset.y();
    if (d->bandLow <= x && x <= d->bandHigh) {
        CurveControlPoint const value = posToControlPoint(QPointF(x, y));
        if (d->removed) {
            uint const added = d->model->addCurveControlPoint(d->currentCurve, value);
            // A refused point stays removed; the drag goes on without one.
            if (added != uint(-1)) {
                // The index is taken from the model again, as the removal had reset it to -1.
                d->hovered = static_cast<int>(added);
                d->removed = false;
                setCursor(Qt::BlankCursor);
            }
        } else {
            d->model->moveCurveControlPoint(d->currentCurve, uint(d->hovered), value);
        }
    } else if (!d->removed) {
        // If the model refuses the removal, the point stays where it was and remains the dragged
        // one.
        if (d->model->removeCurveControlPoint(d->currentCurve, uint(d->hovered))) {
            d->hovered = -1;
            d->removed = true;
            setCursor(Qt::ArrowCursor);
        }
    }
}

void CurveView::endDrag(QPoint const& pos)
{
    // Read before the flag is reset: the label was following a point that no longer exists.
    if (d->removed)
        setCursorPosition(NoPosition);
    d->dragging = false;
    d->removed = false;
    setCursor(Qt::ArrowCursor);
    // Hovering follows the pointer again, which after Escape may be away from the restored point.
    hitTestHandles(pos);
    update();
}

// Over a handle the position is that point's exact value, not the pointer's. Elsewhere it is the
// pointer's value inside the square and none outside, except that a removed point in a drag is
// shown clamped, so (0.5, 1.2) becomes (0.5, 1.0).
void CurveView::updateCursorPosition(QPoint const& pos)
{
    CubicSplineCurve const* curve = getCurve(d->currentCurve);
    if (d->hovered >= 0 && curve && size_t(d->hovered) < curve->controlPoints().size()) {
        CurveControlPoint const& point = curve->controlPoints()[size_t(d->hovered)];
        setCursorPosition(QPointF(point.x, point.y));
        return;
    }
    QPointF const value = mapToCurveView(pos);
    if (insideUnitSquare(value))
        setCursorPosition(value);
    else
        setCursorPosition(d->removed ? clampedToUnitSquare(value) : NoPosition);
}

void CurveView::setCursorPosition(QPointF const& position)
{
    if (position == d->cursorPosition)
        return;
    d->cursorPosition = position;
    // Only the label shows the position, so without it nothing needs painting.
    if (d->labelVisible)
        update();
}

// Values from 0 to 1 print as five characters each, so the text for 0 and 0 gives the size and the
// label need not change as the pointer moves. A line break in the format adds a row.
void CurveView::computeCursorLabelSize()
{
    int const m = getCursorLabelMargin();
    QSize const size = QFontMetrics(font()).size(0, cursorLabelText(QPointF(0, 0))) + QSize(2 * m, 2 * m);
    if (size == d->labelSize)
        return;
    d->labelSize = size;
    if (d->labelVisible)
        update();
}

void CurveView::rebuildCaches()
{
    size_t const count = d->model ? d->model->getCurveCount() : 0;
    // The entries must exist before updateHandles, which writes by index without a check.
    d->handles.assign(count, {});
    for (uint i = 0; i < count; ++i)
        updateHandles(i);
    d->paths.assign(count, std::nullopt);
}

// Positions are rounded so that hit tests and the drag band work on whole pixels. An index without
// a curve leaves an empty list.
void CurveView::updateHandles(uint curveIndex)
{
    std::vector<QPointF>& handles = d->handles[curveIndex];
    handles.clear();
    if (CubicSplineCurve const* curve = getCurve(curveIndex)) {
        for (CurveControlPoint const& point : curve->controlPoints()) {
            QPointF const pos = controlPointToPos(point);
            handles.emplace_back(qRound(pos.x()), qRound(pos.y()));
        }
    }
}

// Three decimals, with a point in any locale: 0.25 becomes 0.250.
QString CurveView::cursorLabelText(QPointF const& value) const
{
    return d->labelFormat.arg(QString::number(value.x(), 'f', 3), QString::number(value.y(), 'f', 3));
}
