#pragma once

#include <QtGlobal>

#include <functional>
#include <map>
#include <set>

class NewProjectData;
class PlatformDefinition;
class QString;
struct DatabaseInitProperties;

// The initialisation of a project database that has just been opened from a
// working folder or created (settings given), shared by the application and
// by anything else that opens project files. In one edit context on the
// current database: the missing well-known objects with the conversions of
// older layouts, the project initialiser's verdict, the validation, the
// initialiser's set-up (when this process owns the live state) and the new
// project's settings, committed together. GUI thread.
namespace ProjectDatabaseInitialisation {

using ArrayVersions = std::map<quint16, std::set<quint32>>;
// The validation step; runs inside the edit context.
using Validation = std::function<void(ArrayVersions const&, PlatformDefinition const&)>;

// False, with nothing committed and the reason in `error`, when the
// properties hold no definition, the initialiser refuses or the database
// fails.
bool initialise(ArrayVersions const& versions, NewProjectData const* settings, DatabaseInitProperties const& properties,
                Validation const& validate, QString& error);

} // namespace ProjectDatabaseInitialisation
