#pragma once

#include <QScrollArea>

// A scroll area for a page or panel that may be taller than the window: it
// scrolls up and down only, without frame, and asks for the width of its
// widget (plus the scroll bar), so that a layout never makes it narrower
// than what it shows and nothing is cut off at the right. Its minimum height
// is small, so that it lets the window shrink to a small screen. Owned
// through Qt parenthood; GUI thread only.
class VerticalScrollArea : public QScrollArea
{
public:
    explicit VerticalScrollArea(QWidget* parent = nullptr);

    // Shows widget, resized to the viewport's width and at least its own
    // minimum height.
    void setScrolledWidget(QWidget* widget);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
