/*
 * Builds mouse and wheel events by hand and delivers them synchronously through
 * QApplication::sendEvent, so the widget's handler has finished when a call returns.
 */
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

// Mouse events with the held buttons and modifiers stated, which QTest's
// move cannot carry; they go through the application like real input.
inline bool sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The local point is mapped to the screen and back into the window, so a child widget placed
    // at an offset gets local, window and global positions that agree.
    QMouseEvent event(type, QPointF(pos), QPointF(widget->window()->mapFromGlobal(widget->mapToGlobal(pos))),
                      QPointF(widget->mapToGlobal(pos)), button, buttons, modifiers);
    return QApplication::sendEvent(widget, &event) && event.isAccepted();
}

inline void dragMouse(QWidget* widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    // A move changes no button, so the left one appears only among the held buttons. The pointer
    // jumps straight to the end, with no points between.
    sendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

inline void sendWheel(QWidget* widget, int angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QPoint const pos = widget->rect().center();
    QWheelEvent event(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), QPoint(0, angleDelta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}
