/*
 * Supplies the answers the application gives when a mode does not replace a hook: notifications
 * and project events are ignored, requests to the processor report false, and the initialisation
 * steps report success.
 */
#include "management_app.h"

#include <gorvik_core/progress_handler.h>

// The base behaviour of the mode's hooks.

int ManagementApp::prompt(QString const&, QString const&, int)
{
    // Returned at once, without asking anything.
    return 0;
}

void ManagementApp::showNotification(QUuid const&, QString const&, int) {}

bool ManagementApp::requestFailover()
{
    return false;
}

bool ManagementApp::isConnected() const
{
    return false;
}

void ManagementApp::beginEnterIvraMode(bool) {}

bool ManagementApp::restoreFactorySettingsInternal()
{
    return false;
}

bool ManagementApp::formatInternalStorageInternal()
{
    // formatInternalStorage() passes this on, so in the base it yields false even after the user
    // has confirmed.
    return false;
}

bool ManagementApp::initialisePreflightInternal(ProgressHandler&)
{
    return true;
}

bool ManagementApp::initialisePostflight(ProgressHandler&)
{
    return true;
}

void ManagementApp::onProjectCreated(QString const&, ProgressHandler*) {}

void ManagementApp::onProjectOpened(ProgressHandler*) {}

void ManagementApp::onProjectAboutToBeActivated() {}

void ManagementApp::onProjectActivated() {}

void ManagementApp::onProjectAboutToBeClosed() {}

void ManagementApp::onProjectReplicationStalled(Comm::RemoteEvent) {}

bool ManagementApp::offersLeftoverRecovery() const
{
    // Read at the end of the launch, where the offer is made only if one is pending and no file is
    // waiting to be opened.
    return true;
}
