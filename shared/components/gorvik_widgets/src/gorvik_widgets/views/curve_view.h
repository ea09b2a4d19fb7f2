#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class AbstractCurveModel;
class CubicSplineCurve;
class CurveViewPrivate;
struct CurveControlPoint;

// Shows the spline curves of a curve model on the unit square, over a grid,
// and lets the user edit the control points of the current curve: a press on
// empty space adds a point, dragging a handle moves it, dragging it to or
// past a neighbour removes it, Escape puts a dragged point back. Every edit
// goes to the model; the view keeps only pixel caches and redraws from the
// model's change signals. The model is not owned. GUI thread only.
class CurveView : public QWidget
{
public:
    // The cursor position when there is none to show.
    static QPointF const NoPosition;

    explicit CurveView(QWidget* parent = nullptr);
    ~CurveView() override;

    void setModel(AbstractCurveModel* model);
    AbstractCurveModel* getModel() const;

    // (uint)-1 for none.
    void setCurrentCurveIndex(uint index);
    uint getCurrentCurveIndex() const;

    void setGridVisible(bool visible);
    bool isGridVisible() const;
    void setCursorLabelVisible(bool visible);
    bool isCursorLabelVisible() const;
    void setCursorLabelCorner(Qt::Corner corner);
    Qt::Corner getCursorLabelCorner() const;
    // "%1" stands for x and "%2" for y, each with three decimals.
    void setCursorLabelFormat(QString const& format);
    QString getCursorLabelFormat() const;
    // Holds until the size is computed again (polish, font change, format).
    void setCursorLabelSize(QSize const& size);
    QSize getCursorLabelSize() const;
    // The label's rectangle in the widget, placed in its corner.
    QRect getCursorLabelRect() const;
    QString getCursorLabelText() const;

    // The value the cursor label shows, NoPosition for none.
    QPointF getCursorPosition() const;
    // The control point of the current curve under the mouse or being
    // dragged, -1 for none.
    int getHoveredHandleIndex() const;
    bool isDragging() const;

    CubicSplineCurve const* getCurve(uint index) const;

    // Pixels to curve values (y grows upwards) and back; not clamped.
    QPointF mapToCurveView(QPointF const& pos) const;
    QPointF mapFromCurveView(QPointF const& value) const;
    // The value at a pixel, clamped to the unit square.
    CurveControlPoint posToControlPoint(QPointF const& pos) const;
    QPointF controlPointToPos(CurveControlPoint const& point) const;
    QRect getCurveViewRect() const;
    QPainterPath getCurvePath(uint index) const;

    QColor getGridColour() const;
    QColor getCursorLabelColour() const;
    int getCursorLabelMargin() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    void onCurveChange(uint index);
    void onCurveCountChange();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void hitTestHandles(QPointF const& pos);
    void startDrag();
    void updateDrag(QPoint const& pos);
    void endDrag(QPoint const& pos);
    void updateCursorPosition(QPoint const& pos);
    void setCursorPosition(QPointF const& position);
    void computeCursorLabelSize();
    void rebuildCaches();
    void updateHandles(uint curveIndex);
    QString cursorLabelText(QPointF const& value) const;

    std::unique_ptr<CurveViewPrivate> d;
};
