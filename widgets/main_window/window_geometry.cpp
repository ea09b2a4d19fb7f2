/*
 * Stores, restores and corrects the placement of top-level windows. Positions here are the frame's
 * top-left corner, as QWidget::move and pos use them, while sizes are those of the client area, as
 * resize uses them; mixing the two shifts a window by its frame. Restoring and the two correcting
 * functions go through fitWindowGeometryOnScreen, which shrinks and moves a rectangle onto one
 * screen. The correcting functions also add the frame margins before fitting and take them off
 * again afterwards.
 */
#include "window_geometry.h"

#include <gorvik_widgets/helpers/screen_geometry.h>
#include <gorvik_widgets/settings/versioned_settings.h>

#include <QGuiApplication>
#include <QMargins>
#include <QPoint>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include <algorithm>

namespace {

QString windowGeometryPrefix(QString const& name)
{
    QString prefix = QStringLiteral("Geometry/");
    if (!name.isEmpty())
        prefix += name + QLatin1Char('/');
    return prefix;
}

// The screen that holds most of rect, the primary screen when none does.
QScreen* windowGeometryScreen(QRect const& rect)
{
    QScreen* best = QGuiApplication::primaryScreen();
    qint64 bestArea = 0;
    for (QScreen* const screen : QGuiApplication::screens()) {
        QRect const common = screen->availableGeometry().intersected(rect);
        qint64 const area = qint64(common.width()) * common.height();
        // The strict comparison lets the earlier screen win a tie, and a rectangle that touches no
        // screen has area 0 everywhere and so keeps the primary screen.
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

// A stored rectangle may come from a larger screen, or from a screen that
// has since gone: it is made no larger than the available area of its screen
// and moved until all of it lies on that area, so that no part of the window
// (its title bar least of all) is out of reach.
QRect fitWindowGeometryOnScreen(QRect rect)
{
    QScreen const* const screen = windowGeometryScreen(rect);
    if (!screen)
        return rect;
    QRect const available = screen->availableGeometry();
    rect.setSize(rect.size().boundedTo(available.size()));
    // QRect::right() is left + width - 1, hence the + 1. On an area from 0 to 1919, a rectangle
    // 800 wide at 1500 moves to 1919 - 800 + 1 = 1120 and ends exactly at 1919. The size must be
    // bounded first, or no position could hold both edges.
    rect.moveLeft(std::max(available.left(), std::min(rect.left(), available.right() - rect.width() + 1)));
    rect.moveTop(std::max(available.top(), std::min(rect.top(), available.bottom() - rect.height() + 1)));
    return rect;
}

} // namespace

void restoreWindowGeometry(VersionedSettings& settings, QWidget* widget, QString const& name, QRect defaultRect,
                           QWidget* centreOn)
{
    QString const prefix = windowGeometryPrefix(name);
    QRect rect = defaultRect;
    if (!rect.isValid()) {
        QSize size = widget->sizeHint();
        if (size.width() < 0 || size.height() < 0)
            size = QSize(1024, 768);
        rect = QRect(QPoint(0, 0), size);
        Gorvik::centerRectOnScreen(rect, centreOn ? centreOn : widget->parentWidget());
    }
    QPoint const position = settings.value(prefix + QStringLiteral("Position"), rect.topLeft(), true).toPoint();
    QSize const size = settings.value(prefix + QStringLiteral("Size"), rect.size(), true).toSize();
    bool const maximised = settings.value(prefix + QStringLiteral("Maximised"), false, true).toBool();
    rect = QRect(position, size);
    Gorvik::ensureRectVisible(rect);
    rect = fitWindowGeometryOnScreen(rect);
    widget->move(rect.topLeft());
    widget->resize(rect.size());

    // A child window can be restored on a screen other than its parent's. When it does not touch
    // the available area of the parent window's screen at all, it is centred over that window
    // instead.
    if (QWidget* const parent = widget->parentWidget()) {
        QWidget* const window = parent->window();
        QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen && !widget->geometry().intersects(screen->availableGeometry())) {
            QPoint const centre = window->mapToGlobal(QPoint((window->width() - 1) / 2, (window->height() - 1) / 2));
            widget->move(centre - QPoint((widget->width() - 1) / 2, (widget->height() - 1) / 2));
        }
    }
    // Maximising comes last, so that the position and size set above remain the normal geometry
    // the window returns to.
    if (maximised)
        widget->setWindowState(widget->windowState() | Qt::WindowMaximized);
}

// Fits the frame rectangle, takes the frame off to get the client size, raises that to the
// minimum, then fits again for the position. With margins of 16 by 39 in total, a 1920 by 1040
// client on an area of the same size becomes 1904 by 1001. If the minimum is 1920 by 1040 the
// client keeps its size and the frame overhangs at the right and bottom.
QRect fittedWindowRect(QRect const& frameRect, QMargins const& frame, QSize const& minimum)
{
    QSize const extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    QRect const fitted = fitWindowGeometryOnScreen(frameRect);
    QSize const client = (fitted.size() - extra).expandedTo(minimum);
    // A client that cannot shrink enough keeps its frame's top-left corner on the screen.
    QRect const placed = fitWindowGeometryOnScreen(QRect(frameRect.topLeft(), client + extra));
    return QRect(placed.topLeft(), client);
}

namespace {

// All four margins are zero while the frame geometry still equals the client geometry, as before
// the window system has added a frame.
QMargins windowGeometryFrameMargins(QWidget const* window)
{
    QRect const frameRect = window->frameGeometry();
    QRect const client = window->geometry();
    return QMargins(client.left() - frameRect.left(), client.top() - frameRect.top(),
                    frameRect.right() - client.right(), frameRect.bottom() - client.bottom());
}

// Null is accepted and counts as not normal, so the two callers need no check of their own.
bool windowGeometryIsNormal(QWidget const* window)
{
    return window && window->isWindow() && !window->isMaximized() && !window->isFullScreen();
}

void windowGeometryPlace(QWidget* window, QRect const& fitted)
{
    // Acts only on a real difference, so a window already in place gets no needless resize or
    // move.
    if (fitted.size() != window->size())
        window->resize(fitted.size());
    if (fitted.topLeft() != window->pos())
        window->move(fitted.topLeft());
}

} // namespace

void keepWindowOnScreen(QWidget* window)
{
    if (!windowGeometryIsNormal(window))
        return;
    // Only moved: a window that needs more room than the screen has keeps its size, and its top-left corner
    // stays on the screen.
    windowGeometryPlace(window, fittedWindowRect(window->frameGeometry(), windowGeometryFrameMargins(window), window->size()));
}

void fitWindowFrameOnScreen(QWidget* window)
{
    if (!windowGeometryIsNormal(window))
        return;
    QScreen const* const screen = windowGeometryScreen(window->frameGeometry());
    // True when the client is no larger than the available area in either direction. Otherwise the
    // current size becomes the minimum, and the window is only moved, not shrunk.
    bool const clientFits = screen && screen->availableSize().boundedTo(window->size()) == window->size();
    QSize const minimum = clientFits ? window->minimumSize() : window->size();
    windowGeometryPlace(window, fittedWindowRect(window->frameGeometry(), windowGeometryFrameMargins(window), minimum));
}

void saveWindowGeometry(VersionedSettings& settings, QWidget* widget, QString const& name)
{
    QString const prefix = windowGeometryPrefix(name);
    bool const maximised = widget->isMaximized();
    QRect rect;
    // normalGeometry leaves out the frame, so it is shifted by the distance from client corner to
    // frame corner. With a frame of 8 at the left and 31 at the top, a normal client at (108, 131)
    // is stored as (100, 100), which is what move expects on restoring.
    if (maximised)
        rect = widget->normalGeometry().translated(widget->pos() - widget->geometry().topLeft());
    else
        rect = QRect(widget->pos(), widget->geometry().size());
    settings.setValue(prefix + QStringLiteral("Position"), rect.topLeft());
    settings.setValue(prefix + QStringLiteral("Size"), rect.size());
    settings.setValue(prefix + QStringLiteral("Maximised"), maximised);
}
