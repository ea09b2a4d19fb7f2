/*
 * Connects the frame models' file service interface to the application: the browse calls are
 * forwarded to FilePicker with the caller's mount guard pointer passed straight through, and the
 * progress handler is looked up from the running application at each call.
 */
#include "application_frame_file_services.h"

#include "management_app.h"

#include <appengine/files/file_picker.h>
#include <appengine/halcyte_progress_handler.h>

#include <QStringList>

QStringList ApplicationFrameFileServices::browseForImages(QWidget* parent, boost::shared_ptr<MountGuard>* guard)
{
    return FilePicker::browseForImages(parent, guard);
}

QString ApplicationFrameFileServices::browseForExistingDirectory(QWidget* parent, QString const& caption,
                                                                 QString const& settingsKey,
                                                                 boost::shared_ptr<MountGuard>* guard)
{
    return FilePicker::browseForExistingDirectory(parent, caption, settingsKey, guard);
}

QString ApplicationFrameFileServices::browseForSavePath(QWidget* parent, QString const& caption,
                                                        QString const& description, QString const& extension,
                                                        QString const& defaultName, QString const& settingsKey,
                                                        boost::shared_ptr<MountGuard>* guard)
{
    // Starts as Cancelled, so only an explicit PathChosen from the picker lets a path through. Any
    // other outcome gives the caller a null string, whatever text the picker returned.
    FilePicker::Result result = FilePicker::Cancelled;
    QString const path =
        FilePicker::browseForSavePath(parent, caption, description, extension, defaultName, settingsKey, guard, &result);
    return result == FilePicker::PathChosen ? path : QString();
}

ProgressHandler* ApplicationFrameFileServices::progressHandler()
{
    ManagementApp* const app = ManagementApp::instance();
    HalcyteProgressHandler* const handler = app ? app->progressHandler() : nullptr;
    // Null when there is no application object or it has no progress handler yet, so callers must
    // test the result. Otherwise it is the application's own handler, and nothing is created here.
    return handler ? &handler->handler() : nullptr;
}
