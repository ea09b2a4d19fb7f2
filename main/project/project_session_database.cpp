// The project database's initialisation, after the database has been
// opened from the working folder or created, and the errors of the project
// operations.

#include "project_session.h"

#include <main/management_app.h>

#include "project_database_initialisation.h"
#include "project_validation.h"

#include <archive/open_initialiser.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <optional>

bool ProjectSession::initialiseDatabase(Archive::OpenInitialiser const& opened, NewProjectData const* settings)
{
    QString const title = settings ? QCoreApplication::translate("QApplication", "Project cannot be created")
                                   : QCoreApplication::translate("QApplication", "Project cannot be loaded");
    std::optional<DatabaseInitProperties> const properties =
        m_app.getDatabaseInitProperties(settings != nullptr, settings);
    if (!properties || !properties->definition) {
        // Saying nothing here would leave the user with a project that
        // silently fails to open.
        postError(title, QCoreApplication::translate("ManagementApp",
                                                           "The project's processor platform is not supported."));
        return false;
    }
    QString error;
    bool const initialised = ProjectDatabaseInitialisation::initialise(
        opened.versions, settings, *properties,
        [this](ProjectDatabaseInitialisation::ArrayVersions const& versions, PlatformDefinition const& definition) {
            ProjectValidation::validateProject(versions, definition, m_app.isConnected());
            // Whatever the arrays' versions: earlier versions saved the first
            // layer they made for a project without layers as current, yet
            // without its fixtures listed.
            ProjectValidation::listFixturesOnTheirLayers();
        },
        error);
    if (!initialised)
        postError(title, error);
    return initialised;
}

void ProjectSession::postError(QString const& title, QString const& text)
{
    ManagementApp* const app = &m_app;
    QMetaObject::invokeMethod(
        app, [app, title, text] { app->handleErrorMessage(title, text); }, Qt::QueuedConnection);
}
