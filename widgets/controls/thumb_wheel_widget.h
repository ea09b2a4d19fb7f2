#pragma once

#include <QAbstractSlider>

#include <memory>

class CursorWarp;
class ThumbWheelWidgetPrivate;

// An endless wheel drawn as a ribbed cylinder, turned by dragging (the
// pointer is hidden and held at the press point, so a drag never runs out of
// room), by the mouse wheel or by nudges from its owner. It reports movement:
// every move emits valueChanged with the difference between the requested and
// the current value, stepChange with the direction and doubleValueChanged
// with the new position, which wraps around the range or stops at its ends.
// An empty range never wraps. GUI thread only.
class ThumbWheelWidget : public QAbstractSlider
{
    Q_OBJECT

public:
    explicit ThumbWheelWidget(QWidget* parent = nullptr);
    ThumbWheelWidget(double minimum, double maximum, double pageStep, double value, Qt::Orientation orientation,
                     QWidget* parent = nullptr);
    ~ThumbWheelWidget() override;

    void setWrapsAround(bool wraps);
    bool wrapsAround() const;
    void setLimitedDrag(bool limited);
    bool limitedDrag() const;
    void setTransmissionRatio(double ratio);
    double transmissionRatio() const;
    // Ribs over half a turn; counts below 1 are ignored.
    void setCogCount(int count);
    int cogCount() const;
    double doubleStep() const { return m_doubleStep; }

    // Moves by steps from the current value.
    void externalNudge(int steps);
    // What holds the pointer in place while dragging; null restores the
    // system pointer. Not owned.
    void setCursorWarp(CursorWarp* warp);

    QSize sizeHint() const override;

public slots:
    void setDoubleValue(double value);

signals:
    void doubleValueChanged(double value);
    void stepChange(bool up);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ThumbWheelWidgetPrivate;

    double m_doubleStep = 1.0;
    std::unique_ptr<ThumbWheelWidgetPrivate> d;
};
