#pragma once

#include <QCursor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <deque>
#include <functional>

// The status tip and cursor that the canvas shows in the view under the
// mouse: a stack of text functions whose top is sent to that view, and the
// one cursor the current gesture asks for. The scene controller owns one;
// the tools push and pop their tips as their gestures begin and end. GUI
// thread only.
class CanvasStatusTips
{
public:
    CanvasStatusTips() = default;
    CanvasStatusTips(CanvasStatusTips const&) = delete;
    CanvasStatusTips& operator=(CanvasStatusTips const&) = delete;

    void push(std::function<QString()> tip);
    // Removes the top tip, if any, and shows the one below it.
    void pop();
    // Sends the top tip to the view under the mouse, if there is both.
    void send();
    std::size_t count() const { return m_tips.size(); }
    // The text of the top tip; empty without one.
    QString current() const;

    // The view moves the cursor and the tip with it; the view left gets an
    // empty tip and its own cursor back.
    void setMouseView(QWidget* view);
    QWidget* mouseView() const { return m_mouseView; }

    void setCursor(QCursor const& cursor);
    void unsetCursor();

private:
    std::deque<std::function<QString()>> m_tips;
    // Guarded: a view can be destroyed while the pointer is over it.
    QPointer<QWidget> m_mouseView;
    QCursor m_cursor;
    bool m_cursorSet = false;
};
