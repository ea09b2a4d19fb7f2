// The application object's project operations: the pages' and the mode's
// entry points, answered by the project session, and the questions the
// operations ask the user.

#include "management_app.h"
#include "app_texts.h"

#include <main/project/project_session.h>

#include <appengine/halcyte_actions.h>
#include <gorvik_gui/dpi.h>
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

// Like the other operations here, this uses m_session unchecked, so the session must exist before
// any of them is called.
QString ManagementApp::currentProjectPath() const
{
    return m_session->currentPath();
}

bool ManagementApp::createProject(NewProjectData const& data)
{
    return m_session->create(data);
}

bool ManagementApp::openProject()
{
    return m_session->openChosen();
}

void ManagementApp::saveProjectAs()
{
    m_session->saveAs();
}

bool ManagementApp::saveProjectAs(QString const& path)
{
    return m_session->saveAs(path);
}

bool ManagementApp::openProject(QString const& path)
{
    // Goes through the two-argument form, which the launch also uses for a file that arrived
    // early, so both reach the session by the same call.
    return openProject(path, false);
}

bool ManagementApp::openProject(QString const& path, bool)
{
    return m_session->open(path, false, false);
}

// Returns the chosen button's value: Save, Ignore or Cancel. Nothing is saved here; acting on the
// answer is left to the caller. Escape gives Cancel.
int ManagementApp::askBackup(QString const& path, QString const& versionText)
{
    QMessageBox box(MainWindow::get());
    box.setWindowTitle(managementAppText("Save a backup"));
    box.setIconPixmap(Gorvik::getDpiScaledPixmap(QStringLiteral(":/icons/project_save_as_32x32.png"), 32));
    // The single arg() call fills both places in one pass. With chained calls, a path such as
    // "show%2.x" would have its own "%2" replaced by the version text.
    box.setText(managementAppText("The project %1 was last saved in an old software version (%2).")
                    .arg(path, versionText));
    box.setInformativeText(
        managementAppText("Do you want to save a backup of the current file before making any changes?"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Ignore | QMessageBox::Cancel);
    return box.exec();
}

void ManagementApp::closeProject(bool)
{
    m_session->close();
}

// Only asks; it stops nothing itself. True means that the user pressed the confirming button.
bool ManagementApp::canStopVideo(StopVideoTrigger trigger) const
{
    // Every trigger other than CloseProject gets the shutdown wording and the exit action's icon.
    bool const closing = trigger == CloseProject;
    QAction const* const iconAction = closing ? HalcyteActions::closeProject : HalcyteActions::exit;
    QMessageBox box(MainWindow::get());
    box.setWindowTitle(closing ? managementAppText("Close Project")
                               : managementAppText("Shutdown Processor"));
    box.setIconPixmap(Gorvik::getDpiScaledPixmap(QStringLiteral(":/icons/warning_32x32.png"), 32));
    box.setText(closing ? managementAppText("Are you sure you want to close the project?")
                        : managementAppText("Are you sure you want to shutdown the processor?"));
    box.setInformativeText(managementAppText("This action will stop outputting video."));
    QPushButton* const confirm = box.addButton(
        closing ? managementAppText("Close") : managementAppText("Shutdown"),
        QMessageBox::AcceptRole);
    // The action may be absent or have no icon; the button then shows its text alone.
    if (iconAction && !iconAction->icon().isNull())
        confirm->setIcon(iconAction->icon());
    box.addButton(QMessageBox::Cancel);
    // Makes Escape and closing the box count as Cancel, so neither can confirm.
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // The confirming button is a custom one, for which exec() returns no standard button value, so
    // the clicked button itself is compared.
    return box.clickedButton() == confirm;
}

