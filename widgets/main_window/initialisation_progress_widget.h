#pragma once

#include <widgets/controls/halcyte_progress_widget.h>

// The start-up screen, a window of its own on a progress handler. Start-up
// holds the GUI thread, so every report repaints it and lets pending events
// run for up to 100 ms; it becomes visible only when start-up outlasts the
// delay given to delayedShow. It installs itself as the handler's receiver
// and removes itself when destroyed, so the handler must outlive it.
// GUI thread only.
class InitialisationProgressWidget : public HalcyteProgressWidget
{
    Q_OBJECT

public:
    explicit InitialisationProgressWidget(ProgressHandler* handler, QWidget* parent = nullptr);
    ~InitialisationProgressWidget() override;

    // Shows the screen after ms milliseconds, unless a show is pending already.
    void delayedShow(unsigned int ms);
    // The pending show timer, 0 when none.
    int showTimerId() const { return m_showTimer; }

    static void progress(unsigned long done, unsigned long total, void* user);
    static void info(QString const& text, QString const& detail, void* user);

    void setProgress(unsigned long done, unsigned long total) override;
    void setText(QString const& text) override;

protected:
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void stopShowTimer();

    int m_showTimer = 0;
};
