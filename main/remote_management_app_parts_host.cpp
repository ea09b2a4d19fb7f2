#include "remote_management_app_parts_host.h"

void RemoteManagementApp::PartsHost::startProjectOperationTimer()
{
    stopRemoteTimer(m_app, m_app.m_projectOperationTimer);
    m_app.m_projectOperationTimer = m_app.startTimer(m_app.m_timings.projectOperationMs, Qt::CoarseTimer);
}

void RemoteManagementApp::PartsHost::stopProjectOperationTimer()
{
    stopRemoteTimer(m_app, m_app.m_projectOperationTimer);
}

void RemoteManagementApp::PartsHost::startIncomingFileTimer()
{
    // Through the object's own seam, which tests count.
    m_app.startIncomingFileTimer();
}

void RemoteManagementApp::PartsHost::stopIncomingFileTimer()
{
    stopRemoteTimer(m_app, m_app.m_transferTimer);
}

void RemoteManagementApp::PartsHost::setRemoteProjectName(QString const& name)
{
    m_app.m_remoteProjectName = name;
}

void RemoteManagementApp::PartsHost::setConnectionCancelled(bool cancelled)
{
    m_app.m_connectionCancelled = cancelled;
}

bool RemoteManagementApp::PartsHost::closingProject() const
{
    return m_app.m_closingProject;
}

ClientFixtureLibraryLink* RemoteManagementApp::PartsHost::clientFixtureLibrary() const
{
    return m_app.m_clientFixtureLibrary;
}

RemotePartsHost::IvraCopyAction RemoteManagementApp::PartsHost::takeIvraCopyAction()
{
    IvraCopyAction const action = m_app.m_ivraCopyAction;
    m_app.m_ivraCopyAction = nullptr;
    return action;
}

void RemoteManagementApp::PartsHost::postHalcyteEvent(int type)
{
    m_app.postHalcyteEvent(type);
}

void RemoteManagementApp::PartsHost::promptOnMainWindow(QString const& text)
{
    m_app.promptOnMainWindow(text);
}
