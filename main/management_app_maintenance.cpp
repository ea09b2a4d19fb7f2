// The application object's maintenance requests to the processor, each
// confirmed by the user first.

#include "management_app.h"

#include <main/project/project_session.h>

#include <appengine/halcyte_actions.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The maintenance request's question; true unless it ended with Cancel.
bool managementAppConfirmMaintenance(char const* title, QAction* action)
{
    // The title arrives untranslated; callers mark it with QT_TRANSLATE_NOOP so the translation
    // tools find it, and the lookup happens here under the same context.
    QMessageBox box(MainWindow::get());
    box.setWindowTitle(QCoreApplication::translate("ManagementApp", title));
    // The action's tooltip doubles as the question's text; without an action that line stays
    // empty.
    box.setText(action ? action->toolTip() : QString());
    box.setInformativeText(QCoreApplication::translate("ManagementApp", "Are you sure?"));
    box.addButton(QCoreApplication::translate("ManagementApp", "Ok"), QMessageBox::AcceptRole);
    QPushButton* const cancel = box.addButton(QMessageBox::Cancel);
    box.exec();
    // Escape counts as the Cancel button, so dismissing the box also gives false.
    return box.clickedButton() != cancel;
}

} // namespace

void ManagementApp::restoreFactorySettings()
{
    // An open project blocks the request silently, before any question is asked.
    if (projectSession().hasCurrentProject())
        return;
    if (managementAppConfirmMaintenance(QT_TRANSLATE_NOOP("ManagementApp", "Restore Factory Settings"),
                                        HalcyteActions::restoreFactorySettings))
        restoreFactorySettingsInternal();
}

// False covers three cases the caller cannot tell apart: a project is open, the user cancelled, or
// the hook reported failure.
bool ManagementApp::formatInternalStorage()
{
    if (projectSession().hasCurrentProject())
        return false;
    if (!managementAppConfirmMaintenance(QT_TRANSLATE_NOOP("ManagementApp", "Format Internal Storage"),
                                         HalcyteActions::formatInternalStorage))
        return false;
    return formatInternalStorageInternal();
}
