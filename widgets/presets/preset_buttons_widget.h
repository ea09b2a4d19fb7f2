#pragma once

#include <QPixmap>
#include <QWidget>

class QPainter;

// Numbered square tiles laid out in as many columns as fit the width. Mouse
// presses and releases become calls naming the number of the tile under the
// pointer; a press is armed while the pointer stays on the pressed tile, and
// only an armed press reports its release. A subclass supplies the numbers
// (doubles, +infinity for none), the tile count and the actions; this base
// paints plain numbered tiles. GUI thread only.
class PresetButtonsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PresetButtonsWidget(QWidget* parent);
    ~PresetButtonsWidget() override;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // The visible count and the rows needed for it in the present columns.
    void calculateMetrics();
    // The number of the tile under the point, +infinity for none.
    double posToNumber(QPoint const& point) const;
    // The top-left corner of tile `index`.
    QPoint indexToPos(int index) const;
    // Every tile's square, its margin included.
    QSizeF getButtonSize() const;
    // The side of a tile with its margin (80 at scale 1).
    static double tileSide();

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int visibleCount() const { return m_visibleCount; }
    double hoveredNumber() const { return m_hoveredNumber; }
    double pressedNumber() const { return m_pressedNumber; }
    bool isPressArmed() const { return m_pressArmed; }
    int pressedButton() const { return m_pressedButton; }

protected:
    virtual void drawPresetBase(double number, bool selected, QPainter& painter, int x, int y);
    virtual int getVisibleCount() const;
    virtual void handlePress(double number, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                             unsigned int clickCount);
    virtual void handleRelease(double number, Qt::KeyboardModifiers modifiers);
    virtual double indexToNumber(unsigned int index) const;

    // Draws the text white at the tile's top left.
    void drawPresetNumber(QString const& text, QPainter& painter, int x, int y);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The number of tiles the base paints; a subclass keeps it.
    int m_tileCount = 0;

private:
    void press(QMouseEvent* event, unsigned int clickCount);

    double m_fontHeight = 0;
    int m_visibleCount = 0;
    int m_columns = 2;
    int m_rows = 0;
    int m_pressedButton = 0;
    double m_hoveredNumber;
    double m_pressedNumber;
    bool m_pressArmed = false;
    QPixmap m_selectedTile;
    QPixmap m_unselectedTile;
};
