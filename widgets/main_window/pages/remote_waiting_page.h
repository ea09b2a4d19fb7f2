#pragma once

#include <QWidget>

#include <memory>

class PlatformConfiguration;

// The page shown while the remote client waits on the processor; its cancel
// button cancels the remote client's wait. The remote client implements it.
// GUI thread only.
class RemoteWaitingPage : public QWidget
{
public:
    using QWidget::QWidget;
    ~RemoteWaitingPage() override = default;

    virtual void setText(QString const& text) = 0;
    // True shows the syncing picture, false the waiting-for-processor one.
    virtual void setSyncing(bool syncing) = 0;
    virtual void setCancelVisible(bool visible) = 0;
    virtual void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) = 0;
};
