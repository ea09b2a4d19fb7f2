#pragma once

#include <gorvik_core/progress_handler.h>

#include <QEventLoop>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

// Turns the nested progress reports of a ProgressHandler into Qt signals for
// the user interface, and keeps the interface alive during long work on the
// GUI thread: every report is followed by one turn of the event loop,
// bounded by maxTime when one is given. The application object owns one for
// the life of the program and hands its handler to long operations. GUI
// thread only: the reports run the event loop.
class HalcyteProgressHandler : public QObject
{
    Q_OBJECT

public:
    HalcyteProgressHandler(QEventLoop::ProcessEventsFlag flags, std::optional<std::chrono::milliseconds> maxTime);
    ~HalcyteProgressHandler() override;

    ProgressHandler& handler() { return m_handler; }
    // Whether the last reported position differs from its total.
    bool inProgress() const { return m_inProgress; }

    void setProgress(unsigned long position, unsigned long total);
    // Reports the text, followed by " - " and the subtext when there is one.
    void setProgressInfo(QString const& text, QString const& subtext);

signals:
    void progress(unsigned long progressIndex, unsigned long total);
    void progressInfo(QString str);

private:
    void processEvents();

    QEventLoop::ProcessEventsFlag m_processEventsFlags;
    std::optional<std::chrono::milliseconds> m_maxTime;
    bool m_inProgress = false;
    ProgressHandler m_handler;
};
