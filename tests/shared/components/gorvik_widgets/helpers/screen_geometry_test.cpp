#include <gorvik_widgets/helpers/screen_geometry.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace {

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(ScreenGeometry, SavedWindowsOffEveryScreenMoveToThePrimaryScreensCentre)
{
    QRect const screen = available();
    struct Case {
        char const* name;
        QRect saved;
        bool moved;
    };
    Case const cases[] = {
        {"far away", QRect(screen.right() + 500, screen.bottom() + 500, 300, 200), true},
        {"left of the screen", QRect(screen.left() - 400, screen.top(), 300, 200), true},
        {"one pixel on the screen", QRect(screen.right(), screen.bottom(), 300, 200), false},
        {"inside", QRect(screen.left() + 10, screen.top() + 10, 300, 200), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QRect rect = c.saved;
        Gorvik::ensureRectVisible(rect);
        EXPECT_EQ(rect.size(), c.saved.size());
        if (c.moved)
            EXPECT_EQ(rect.center(), screen.center());
        else
            EXPECT_EQ(rect, c.saved);
    }
}

TEST(ScreenGeometry, CentringShrinksToTheScreenFirst)
{
    QRect const screen = available();
    QWidget widget;
    for (QWidget* on : {static_cast<QWidget*>(nullptr), &widget}) {
        QRect large(7, 9, screen.width() + 300, 40);
        Gorvik::centerRectOnScreen(large, on);
        EXPECT_EQ(large.size(), QSize(screen.width(), 40));
        EXPECT_EQ(large.center(), screen.center());

        QRect small(0, 0, 100, 50);
        Gorvik::centerRectOnScreen(small, on);
        EXPECT_EQ(small.size(), QSize(100, 50));
        EXPECT_EQ(small.center(), screen.center());
    }
}

} // namespace
