/*
 * Adjusts rectangles in place to the available area of the screens, which leaves out space
 * reserved by the desktop.
 */
#include "screen_geometry.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace Gorvik {

// Any overlap with a screen, however small, leaves the rectangle alone; otherwise it moves but
// keeps its size.
void ensureRectVisible(QRect& rect)
{
    QList<QScreen*> const screens = QGuiApplication::screens();
    for (QScreen const* screen : screens) {
        if (screen->availableGeometry().intersects(rect))
            return;
    }
    if (QScreen const* primary = QGuiApplication::primaryScreen())
        rect.moveCenter(primary->availableGeometry().center());
}

void centerRectOnScreen(QRect& rect, QWidget* widget)
{
    QScreen const* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect const available = screen->availableGeometry();
    // Shrinks before centring, as moveCenter keeps the size: 2000 wide on 1920 becomes 1920.
    rect.setWidth(std::min(rect.width(), available.width()));
    rect.setHeight(std::min(rect.height(), available.height()));
    rect.moveCenter(available.center());
}

} // namespace Gorvik
