#pragma once

#include <QToolButton>

class QPainter;

// A tool button with a small status tab in the top-right corner of its
// icon: an LED picture, lit or off, and an optional short text left of it.
// It reports its own clicks (singleClicked at every release on the button,
// doubleClicked in between the two of a double click) instead of the tool
// button's clicked. The frame-store and test-pattern buttons derive from it
// and light the LED of the active entry. GUI thread only.
class CornerIndicatorButton : public QToolButton
{
    Q_OBJECT

public:
    // 0 draws the tab; any other value draws the plain tool button.
    using CornerStyle = int;

    explicit CornerIndicatorButton(QWidget* parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);
    QString cornerIndicatorText() const { return m_cornerIndicatorText; }
    void setCornerIndicatorText(QString const& text);
    CornerStyle cornerStyle() const { return m_cornerStyle; }
    void setCornerStyle(CornerStyle style);

    // The top-left corner of a tab of that width whose right edge meets the
    // icon's right edge, 3 pixels below the top.
    QPoint calculateIndiciatorRectPosition(int width) const;

signals:
    void doubleClicked();
    void singleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    // The tab's background, rounded only at its bottom-left corner.
    void paintIndicatorBackground(QPainter& painter, QPoint topLeft, int width, int height, int radius);
    // The LED picture at its own size, centred in rect.
    void paintIndicatorIcon(QPainter& painter, bool lit, QRect const& rect);
    // The indicator text in white with its baseline at origin + (x, y).
    void paintText(QPainter& painter, QPoint origin, int x, int y);

private:
    bool m_active = false;
    // A left press of ours is held: the button is drawn down while the
    // pointer is over it.
    bool m_pressed = false;
    CornerStyle m_cornerStyle = 0;
    QString m_cornerIndicatorText;
};
