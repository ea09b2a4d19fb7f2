#pragma once

#include <QGraphicsView>

#include <vector>

class QGraphicsItem;
class XYPickerScene;

// A zoomable CIE 1931 xy chromaticity chart for the colour calibration
// panels. It owns its scene; larger y is higher on screen. It never zooms
// out past the fit of the whole chart. GUI thread only.
class XYPicker : public QGraphicsView
{
    Q_OBJECT

public:
    explicit XYPicker(QWidget* parent = nullptr);
    ~XYPicker() override;

    XYPickerScene* pickerScene() const { return m_scene; }

    // True when either scroll bar has a range left.
    bool canScroll() const;
    // Fit a rectangle grown by margin: (x − margin·w/2, y − margin·h/2,
    // (1 + margin)·w, (1 + margin)·h).
    void fitRectInView(QRectF const& rect, float margin);
    void adjustViewToItem(QGraphicsItem const* item, float margin);
    // The union of the first item and every further non-null one; nothing
    // for an empty list.
    void adjustViewToItems(std::vector<QGraphicsItem*>&& items, float margin);

public slots:
    void zoomIn();
    void zoomOut();
    void zoomToFit();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    XYPickerScene* m_scene;
};
