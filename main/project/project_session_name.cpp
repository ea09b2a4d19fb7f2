/*
 * Asks for a project name until one is entered or the dialog is cancelled, then makes it the file
 * name to save under, with suffix added, characters cleaned and an existing project replaced only
 * with consent. An empty result tells the caller to save nothing.
 */
#include "project_session.h"
#include <main/app_texts.h>

#include <main/management_app.h>

#include <appengine/files/file_picker.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <os/file_system.h>
#include <processor_comms/models/project_library.h>
#include <widgets/main_window/main_window.h>
#include <widgets/remote/halcyte_input_dialog.h>

#include <QFileInfo>
#include <QCoreApplication>
#include <QMessageBox>

namespace {

// The longest project name the processor takes.
constexpr int managementAppProjectNameMaxLength = 100;

} // namespace

QString ProjectSession::askNewName(QString const& title) const
{
    if (!hasCurrentProject())
        return QString();
    QString const suffix = Halcyte::fileSuffix(FileType::Project);
    QString const path = m_app.currentProjectPath();
    // The current file's name, suffix included, is the first proposal.
    QString name = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    for (;;) {
        bool ok = false;
        name = HalcyteInputDialog::getText(MainWindow::get(), title,
                                           managementAppText("Choose a name for the project"),
                                           managementAppProjectNameMaxLength, QLineEdit::Normal, name, &ok);
        if (!ok)
            return QString();
        if (!name.isEmpty())
            break;
        QMessageBox::warning(MainWindow::get(), managementAppText("Save Project As"),
                             managementAppText("You must enter a project name"), QMessageBox::Ok);
    }
    if (!name.endsWith(QLatin1Char('.') + suffix))
        name += QLatin1Char('.') + suffix;
    // The name checked is the name sent: cleaned first.
    FileSystem::cleanFileName(name);
    // The processor lists its projects without the suffix.
    QString const baseName = name.left(name.size() - suffix.size() - 1);
    ProjectLibrary* const library = ProjectLibrary::instance();
    // An answer of 2 ends the request without a name; without a library no overwrite question is
    // asked.
    if (library && library->projectExists(baseName) && FilePicker::canOverwrite(MainWindow::get(), name, false) == 2)
        return QString();
    return name;
}
