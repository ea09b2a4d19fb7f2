/*
 * Each tip is kept as a function and called when it is sent, so its text reflects what holds at
 * that moment, and a later change shows only after another send(). The tip and cursor are kept
 * apart from the view, so both can be set while no view is under the mouse; setMouseView() hands
 * them over when one arrives.
 */
#include "canvas_status_tips.h"

#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QWidget>

void CanvasStatusTips::push(std::function<QString()> tip)
{
    m_tips.push_back(std::move(tip));
    send();
}

void CanvasStatusTips::pop()
{
    if (!m_tips.empty())
        m_tips.pop_back();
    send();
}

QString CanvasStatusTips::current() const
{
    return m_tips.empty() ? QString() : m_tips.back()();
}

void CanvasStatusTips::send()
{
    if (m_tips.empty() || !m_mouseView)
        return;
    QStatusTipEvent tip(m_tips.back()());
    QCoreApplication::sendEvent(m_mouseView, &tip);
}

void CanvasStatusTips::setMouseView(QWidget* view)
{
    if (view == m_mouseView)
        return;
    if (m_mouseView) {
        if (m_cursorSet)
            m_mouseView->unsetCursor();
        QStatusTipEvent clearTip{QString()};
        QCoreApplication::sendEvent(m_mouseView, &clearTip);
    }
    // Assigned before send(), which addresses the view through this member.
    m_mouseView = view;
    if (!view)
        return;
    if (m_cursorSet)
        view->setCursor(m_cursor);
    send();
}

void CanvasStatusTips::setCursor(QCursor const& cursor)
{
    m_cursor = cursor;
    m_cursorSet = true;
    if (m_mouseView)
        m_mouseView->setCursor(cursor);
}

void CanvasStatusTips::unsetCursor()
{
    if (!m_cursorSet)
        return;
    m_cursor = QCursor();
    m_cursorSet = false;
    if (m_mouseView)
        m_mouseView->unsetCursor();
}
