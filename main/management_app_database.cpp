#include "management_app.h"

#include <main/project/project_database_initialisation.h>
#include <main/project/project_validation.h>

#include <appengine/live_controls/live_control_library.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/live_control_profile.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/open_initialiser.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QModelIndex>

std::optional<DatabaseInitProperties> ManagementApp::getDatabaseInitProperties(bool, NewProjectData const*) const
{
    std::shared_ptr<PlatformDefinition const> definition = getPlatformDefinition();
    if (!m_platformConfiguration || !definition)
        return std::nullopt;
    return DatabaseInitProperties{false, true, std::move(definition)};
}

bool ManagementApp::initialiseDatabase(Archive::OpenInitialiser const& opened, NewProjectData const* settings)
{
    QString const title = settings ? QCoreApplication::translate("QApplication", "Project cannot be created")
                                   : QCoreApplication::translate("QApplication", "Project cannot be loaded");
    std::optional<DatabaseInitProperties> const properties = getDatabaseInitProperties(settings != nullptr, settings);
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
            validateProject(versions, definition);
        },
        error);
    if (!initialised)
        postError(title, error);
    return initialised;
}

void ManagementApp::addLiveControlProfileTemplateToLibrary()
{
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::get(Halcyte::liveControlProfileTag));
    LiveControlLibrary* const library = LiveControlLibrary::get();
    if (!profile || !library || profile->name().isEmpty())
        return;
    if (!library->nameToIndex(profile->name()).isValid())
        library->addExternalProfileTemplate(*profile);
}

void ManagementApp::validateProject(std::map<quint16, std::set<quint32>> const& arrayVersions,
                                    PlatformDefinition const& definition)
{
    ProjectValidation::validateProject(arrayVersions, definition, isConnected());
}

quint16 ManagementApp::getArrayVersion(std::map<quint16, std::set<quint32>> const& arrayVersions, quint32 arrayId)
{
    return ProjectValidation::getArrayVersion(arrayVersions, arrayId);
}

bool ManagementApp::areAllArraysAtVersion(std::map<quint16, std::set<quint32>> const& arrayVersions, quint16 version)
{
    return ProjectValidation::areAllArraysAtVersion(arrayVersions, version);
}

void ManagementApp::postMessage(QString const& title, QString const& text)
{
    QMetaObject::invokeMethod(
        this, [this, title, text] { handleCaptionedMessage(title, text); }, Qt::QueuedConnection);
}

void ManagementApp::postError(QString const& title, QString const& text)
{
    QMetaObject::invokeMethod(
        this, [this, title, text] { handleErrorMessage(title, text); }, Qt::QueuedConnection);
}
