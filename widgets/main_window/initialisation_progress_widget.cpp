/*
 * Shows start-up progress while the GUI thread is busy. The handler calls the static functions
 * with this object as user pointer; they pass on to setProgress and setText, which update the
 * widget and then run pending events. A one-shot timer delays the first appearance.
 */
#include "initialisation_progress_widget.h"

#include <gorvik_core/progress_handler.h>

#include <QCoreApplication>
#include <QTimerEvent>

InitialisationProgressWidget::InitialisationProgressWidget(ProgressHandler* handler, QWidget* parent)
    : HalcyteProgressWidget(handler, parent)
{
    setCancelVisible(false);
    if (handler)
        handler->setCallbacks(&InitialisationProgressWidget::progress, &InitialisationProgressWidget::info, this);
}

InitialisationProgressWidget::~InitialisationProgressWidget()
{
    stopShowTimer();
    // The handler holds a bare pointer to this object, so it has to be cleared before the object
    // goes.
    if (ProgressHandler* handler = progressHandler())
        handler->setCallbacks(nullptr, nullptr, nullptr);
}

void InitialisationProgressWidget::progress(unsigned long done, unsigned long total, void* user)
{
    static_cast<InitialisationProgressWidget*>(user)->setProgress(done, total);
}

void InitialisationProgressWidget::info(QString const& text, QString const& detail, void* user)
{
    QString const shown = detail.isEmpty() ? text : text + QStringLiteral(" - ") + detail;
    static_cast<InitialisationProgressWidget*>(user)->setText(shown);
}

void InitialisationProgressWidget::setProgress(unsigned long done, unsigned long total)
{
    HalcyteProgressWidget::setProgress(done, total);
    // Repaints are events too: without this call nothing would appear until start-up returned to
    // the event loop.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

void InitialisationProgressWidget::setText(QString const& text)
{
    HalcyteProgressWidget::setText(text);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

void InitialisationProgressWidget::delayedShow(unsigned int ms)
{
    if (m_showTimer != 0)
        return;
    m_showTimer = startTimer(static_cast<int>(ms), Qt::CoarseTimer);
}

void InitialisationProgressWidget::timerEvent(QTimerEvent* event)
{
    // Timers of the base class arrive here as well and must reach it.
    if (m_showTimer == 0 || event->timerId() != m_showTimer) {
        HalcyteProgressWidget::timerEvent(event);
        return;
    }
    stopShowTimer();
    show();
}

void InitialisationProgressWidget::showEvent(QShowEvent* event)
{
    // However the screen came to be shown, a pending timer has no more work to do.
    stopShowTimer();
    HalcyteProgressWidget::showEvent(event);
}

void InitialisationProgressWidget::stopShowTimer()
{
    if (m_showTimer != 0) {
        killTimer(m_showTimer);
        m_showTimer = 0;
    }
}
