#pragma once

#include <QString>
#include <QStringList>

namespace Archive {
class archive_exception;
}

namespace ProjectDefaults {
struct MisplacedObject;
}

// Why a file is refused when it is opened as a project, in plain words for
// the user: a file that is neither a project file nor a database of the
// earlier unpacked layout, a database error met while loading, and a loaded
// project whose parts do not fit together. Each gives an empty text when
// there is nothing to refuse. GUI thread, while the project is being opened.
namespace ProjectOpenRefusal {

// Empty when the path may be opened as a database of the earlier unpacked
// layout: a folder holding the database's marker file, or one file that
// begins with the object stream's magic. Called for paths that do not begin
// with the project file header.
QString notAProject(QString const& path);

// Where the loaded data came from: the project file, unpacked for this
// open, or a working folder kept from a run that was not shut down properly,
// which the file was not read for.
enum class LoadedFrom { ProjectFile, KeptWorkingFolder };

// The database's failure while the project at databaseId was opened or
// initialised, in words, naming what holds the fault; the arrays as far as
// they were loaded tell what a project over this software's limits holds.
QString databaseFailure(Archive::archive_exception const& failure, unsigned int databaseId,
                        LoadedFrom from = LoadedFrom::ProjectFile);

// A well-known object's place that holds an object of another class: which
// place, what was found there and what belongs there.
QString misplacedObject(ProjectDefaults::MisplacedObject const& found);

// Empty when the loaded project's parts agree; otherwise what is wrong:
// more fixtures than this software supports, or fixtures that its layers or
// groups list but that it does not hold at all (their file is gone).
QString inconsistency(unsigned int databaseId);

// The refusal of a project whose parts do not fit together, one line per
// problem (as ProjectConsistency gives them).
QString damaged(QStringList const& problems);

// Empty unless the project holds no layer while its fixtures name layers:
// the layers' file is gone, and the initialisation puts every fixture on one
// new layer. Otherwise what the user is told of that repair.
QString lostLayers(unsigned int databaseId);

// Empty unless fixtures name a layer that exists but does not list them, as
// earlier versions saved the first layer they made for a project without
// layers; the initialisation lists them (ProjectValidation::
// listFixturesOnTheirLayers). Otherwise what the user is told of that repair.
QString unlistedFixtures(unsigned int databaseId);

} // namespace ProjectOpenRefusal
