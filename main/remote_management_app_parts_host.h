#pragma once

#include "remote_management_app.h"
#include "remote_parts_host.h"

// The application object's private face for its remote parts: what they
// move on of the connection's state and timers beyond what the object shows
// everyone. A member class of RemoteManagementApp, so it reaches the
// object's own state and its seams (which tests override) while the parts
// reach only this. Made first by the application object and owned by it;
// GUI thread only.
class RemoteManagementApp::PartsHost final : public RemotePartsHost
{
public:
    explicit PartsHost(RemoteManagementApp& app)
        : m_app(app)
    {
    }

    void startProjectOperationTimer() override;
    void stopProjectOperationTimer() override;
    void startIncomingFileTimer() override;
    void stopIncomingFileTimer() override;
    void setRemoteProjectName(QString const& name) override;
    void setConnectionCancelled(bool cancelled) override;
    bool closingProject() const override;
    ClientFixtureLibraryLink* clientFixtureLibrary() const override;
    IvraCopyAction takeIvraCopyAction() override;
    void postHalcyteEvent(int type) override;
    void promptOnMainWindow(QString const& text) override;

private:
    RemoteManagementApp& m_app;
};
