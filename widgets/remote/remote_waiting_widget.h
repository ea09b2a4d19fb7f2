#pragma once

#include <widgets/main_window/pages/remote_waiting_page.h>

#include <QPixmap>

#include <functional>

class HalcyteProgressWidget;
class QLabel;

// The page shown while the remote client waits for a processor (another
// client giving way, the processor opening a project) or synchronises with
// it (the session, the project): a picture of which, the main window's text
// and a busy bar, with a Cancel button that gives up a pending connection.
// GUI thread only.
class RemoteWaitingWidget : public RemoteWaitingPage
{
    Q_OBJECT
public:
    explicit RemoteWaitingWidget(QWidget* parent = nullptr);
    ~RemoteWaitingWidget() override;

    // What Cancel does; the application sets it to its cancel().
    void setCancelHandler(std::function<void()> handler) { m_cancelHandler = std::move(handler); }

    // 0 waiting, 1 synchronising.
    int mode() const { return m_mode; }
    // The syncing picture while synchronising, else the waiting one.
    QPixmap const* pixmap() const;

    void setText(QString const& text) override;
    void setSyncing(bool syncing) override;
    void setCancelVisible(bool visible) override;
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;

    HalcyteProgressWidget* progressWidget() const { return m_progress; }
    QLabel* pictureLabel() const { return m_picture; }

public slots:
    void cancel();

private:
    QPixmap m_waitingPixmap;
    QPixmap m_syncingPixmap;
    int m_mode = 0;
    HalcyteProgressWidget* m_progress = nullptr;
    QLabel* m_picture = nullptr;
    std::function<void()> m_cancelHandler;
};
