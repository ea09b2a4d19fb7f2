#pragma once

#include <QWidget>

class GorvikSplitter;

// The drag handle on the trailing side of one widget of a GorvikSplitter; it
// sizes that widget (not owned) and follows its visibility. Made and deleted
// by the splitter. GUI thread only.
class GorvikSplitterHandle : public QWidget
{
public:
    GorvikSplitterHandle(QWidget* widget, GorvikSplitter* splitter);
    ~GorvikSplitterHandle() override;

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);
    QWidget* widget() const { return m_widget; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // position: where the widget is to end, in the splitter's coordinates
    // along the orientation; the widget never gets below its minimum size
    // hint.
    void moveSplitter(int position);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyOrientation();

    Qt::Orientation m_orientation = Qt::Horizontal;
    bool m_hovered = false;
    bool m_pressed = false;
    int m_pressOffset = 0;
    GorvikSplitter* m_splitter;
    QWidget* m_widget;
};
