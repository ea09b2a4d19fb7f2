#pragma once

class QRect;
class QWidget;

namespace Gorvik {

// Leaves a saved window rectangle alone when it touches the available area of
// any attached screen; otherwise centres it, size kept, on the primary
// screen's available area.
void ensureRectVisible(QRect& rect);
// Shrinks the rectangle to the available area of the widget's screen (the
// primary screen for null) and centres it there.
void centerRectOnScreen(QRect& rect, QWidget* widget);

} // namespace Gorvik
