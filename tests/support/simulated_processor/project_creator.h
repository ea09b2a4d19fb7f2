#pragma once

class NewProjectData;
class QString;
class QUuid;

// The project-file work of a processor that needs the application core's
// project initialiser: making a new project from the create-project form,
// and saving a copy of a project under a new database identity. The
// simulator holds one when the program provides it; without one, both
// requests are refused.
class ProjectCreator
{
public:
    virtual ~ProjectCreator() = default;
    // Writes a new packed project file at `path`; false with a reason.
    virtual bool createProject(NewProjectData const& data, QString const& path, QString& error) = 0;
    // Writes a copy of the project at `from` to `to` with a fresh database
    // identity, returned in `uniqueId`; false with a reason.
    virtual bool saveCopy(QString const& from, QString const& to, QUuid& uniqueId, QString& error) = 0;
};
