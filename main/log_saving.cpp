/*
 * Asks for a target path and has the engine's log model write the log there, telling the user only
 * when that fails. It runs straight through: a cancelled dialog ends it silently.
 */
#include "log_saving.h"

#include <appengine/files/file_picker.h>
#include <appengine/files/mount_guard.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/log_model.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

void LogSaving::askAndSave(HalcyteAppEngine const& engine)
{
    QString const title = QCoreApplication::translate("ManagementApp", "Save log");
    // Filled by the dialog and kept to the end of the function, so it outlasts the write.
    boost::shared_ptr<MountGuard> guard;
    FilePicker::Result result = FilePicker::Cancelled;
    QString const path = FilePicker::browseForSavePath(QApplication::activeWindow(), title,
                                                       QCoreApplication::translate("ManagementApp", "CSV files"),
                                                       QStringLiteral("csv"), QStringLiteral("log.csv"),
                                                       QStringLiteral("File/LastLog"), &guard, &result);
    if (path.isNull() || result != FilePicker::PathChosen)
        return;
    // A missing log model counts as a failed save and shows the same box.
    if (!engine.logModel || !engine.logModel->saveLog(path)) {
        QMessageBox::critical(QApplication::activeWindow(), title,
                              QCoreApplication::translate("ManagementApp", "Failed to save log to %1").arg(path),
                              QMessageBox::Ok);
    }
}
