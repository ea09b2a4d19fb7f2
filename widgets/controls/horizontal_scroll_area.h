#pragma once

#include <QScrollArea>

// A scroll area for a row that may be wider than the window, such as the
// pipeline bar of a processor with many stages: it scrolls left and right
// only, without frame, and asks for the height of its widget plus, while the
// row is wider than the area and the scroll bar shows, that bar's height, so
// that the row is never cut off at the bottom. Its minimum width is small,
// so that it lets the window shrink to a small screen. Owned through Qt
// parenthood; GUI thread only.
class HorizontalScrollArea : public QScrollArea
{
public:
    explicit HorizontalScrollArea(QWidget* parent = nullptr);

    // Shows widget, resized to the viewport's height and at least its own
    // minimum width.
    void setScrolledWidget(QWidget* widget);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
