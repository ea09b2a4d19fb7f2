/*
 * Runs the steps that make an opened or newly created project database ready for use, all inside
 * one edit context that is committed as the last act. Each step builds on what the earlier ones
 * added, and leaving early by return or exception skips the commit.
 */
#include "project_database_initialisation.h"

#include "database_init_properties.h"
#include "project_defaults.h"
#include "project_open_refusal.h"

#include <appengine/halcyte_project_initialiser.h>

#include <archive/archive_error.h>
#include <archive/database_registry.h>
#include <archive/edit_context.h>

#include <QCoreApplication>
#include <QString>

namespace ProjectDatabaseInitialisation {

bool initialise(ArrayVersions const& versions, NewProjectData const* settings, DatabaseInitProperties const& properties,
                Validation const& validate, QString& error)
{
    if (!properties.definition) {
        error = QCoreApplication::translate("ManagementApp", "The project's processor platform is not supported.");
        return false;
    }
    PlatformDefinition const& definition = *properties.definition;
    try {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        ProjectDefaults::addMissingObjects(properties.ownsLiveState, definition);
        HalcyteProjectInitialiser const initialiser(definition, properties.definitionFromProject);
        // Asked once the missing objects are in place but before the validation, so a refused
        // project is not validated.
        if (!initialiser.canLoadProject(error))
            return false;
        if (validate)
            validate(versions, definition);
        if (properties.ownsLiveState)
            initialiser.initialiseProject();
        // Comes after addMissingObjects because it overwrites defaults created there; null
        // settings mean an existing project, which keeps its own values.
        if (settings)
            ProjectDefaults::createDefaultProject(*settings, definition);
        context.commit();
        return true;
    } catch (Archive::archive_exception const& failure) {
        error = ProjectOpenRefusal::databaseFailure(failure, Archive::getCurrentDatabase());
        return false;
    } catch (ProjectDefaults::MisplacedObject const& found) {
        error = ProjectOpenRefusal::misplacedObject(found);
        return false;
    }
}

} // namespace ProjectDatabaseInitialisation
