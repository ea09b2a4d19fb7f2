/*
 * Receives the handler's callbacks, whose userData is the HalcyteProgressHandler itself, re-emits
 * them as signals and then lets the event loop run. Slots and waiting events therefore run inside
 * a report, before the long operation gets control back.
 */
#include "halcyte_progress_handler.h"

#include <QCoreApplication>

namespace {

void progressCallback(unsigned long position, unsigned long total, void* userData)
{
    static_cast<HalcyteProgressHandler*>(userData)->setProgress(position, total);
}

void infoCallback(QString const& text, QString const& subtext, void* userData)
{
    static_cast<HalcyteProgressHandler*>(userData)->setProgressInfo(text, subtext);
}

} // namespace

HalcyteProgressHandler::HalcyteProgressHandler(QEventLoop::ProcessEventsFlag flags,
                                               std::optional<std::chrono::milliseconds> maxTime)
    : QObject(nullptr)
    , m_processEventsFlags(flags)
    , m_maxTime(maxTime)
    , m_handler(&progressCallback, &infoCallback, this)
{
}

HalcyteProgressHandler::~HalcyteProgressHandler()
{
    // The handler's last report of a level left open would reach an object
    // that is already being destroyed.
    m_handler.setCallbacks(nullptr, nullptr, nullptr);
}

void HalcyteProgressHandler::setProgress(unsigned long position, unsigned long total)
{
    // Set before the signal, so a slot that asks inProgress() gets the new state: 5 of 10 gives
    // true, while 10 of 10 and 0 of 0 give false.
    m_inProgress = position != total;
    emit progress(position, total);
    if (position == total) {
        m_handler.setText(QString());
        m_handler.setSubtext(QString());
    }
    processEvents();
}

void HalcyteProgressHandler::setProgressInfo(QString const& text, QString const& subtext)
{
    QString info = text;
    if (!subtext.isEmpty())
        info += QStringLiteral(" - ") + subtext;
    emit progressInfo(info);
    processEvents();
}

void HalcyteProgressHandler::processEvents()
{
    // The timed overload returns when the time is up or no events are left; without maxTime no
    // time limit applies.
    if (m_maxTime)
        QCoreApplication::processEvents(m_processEventsFlags, int(m_maxTime->count()));
    else
        QCoreApplication::processEvents(m_processEventsFlags);
}
