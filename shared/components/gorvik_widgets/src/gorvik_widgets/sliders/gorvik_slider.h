#pragma once

#include <QSlider>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QStyleOptionSlider;

// The slider of the property panels. Besides QSlider it has snap points
// (values, each with data, to which the handle jumps when dragged or clicked
// within a few pixels of their mark; Alt disables snapping), a default value
// (a single snap point that a double-click on the handle restores) and a
// cleared state without a handle, left again by any value change. GUI
// thread only.
class GorvikSlider : public QSlider
{
    Q_OBJECT

public:
    struct SnapData
    {
        int value = 0;
        QVariant data;
        // Where the handle starts, along the orientation, when the slider is
        // at this value; absent until computed.
        std::optional<int> position;

        bool inGutter(int pixelPosition) const;
    };

    explicit GorvikSlider(QWidget* parent = nullptr);
    explicit GorvikSlider(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~GorvikSlider() override;

    // The distance in pixels within which a position is at a snap point.
    static int snapDistance();

    std::vector<SnapData> const& snapPoints() const { return m_snapPoints; }
    // Replaces the data of the point at that value, if there is one.
    void addSnapValue(int value, QVariant const& data);
    // Removes every point that carries that data.
    void removeSnapValue(QVariant const& data);
    void clearSnapValues();
    // The only snap point becomes value, with value as its data.
    void setDefaultValue(int value);
    // Goes to the lowest snap value, if there is one.
    void resetValue();

    bool isCleared() const { return m_cleared; }
    // Shows no handle until the next value change, even to the same value.
    void clear();
    void setCleared(bool cleared);

    // The text shown as tool tip over a snap point's mark, from its data; an
    // empty text shows none.
    void setSnapToolTipFunction(std::function<QString(QVariant const&)> function);

    std::optional<int> trySnapping(int pixelPosition);
    // The value for a handle starting at pixelPosition along the orientation.
    int pixelPosToRangeValue(int pixelPosition, bool snap);
    static int sliderValueFromPosition(int min, int max, int pos, int span, bool upsideDown);
    void invalidateSnapPositions();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void sliderChange(SliderChange change) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Metrics
    {
        int start = 0;
        int end = 0;
        int handleLength = 0;
    };

    Metrics getMetrics(QStyleOptionSlider const& option) const;
    QPoint getPosOffset(QStyleOptionSlider const& option) const;
    int pick(QPoint const& point) const;
    void cacheSnapPositions();
    void refreshStatusTip();
    void snapPointsChanged();

    bool m_cleared = false;
    int m_pressedControl = 0;  // a QStyle::SubControl
    int m_clickOffset = 0;
    std::vector<SnapData> m_snapPoints;
    std::function<QString(QVariant const&)> m_snapToolTip;
};
