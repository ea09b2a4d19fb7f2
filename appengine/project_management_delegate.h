#pragma once

#include <list>

class NewProjectData;
class QString;

// The project operations that the start page and the create-project form ask
// of the application object, which implements this interface. In the remote
// client the operations act on the connected processor's projects. Each
// operation reports its own failures to the user. GUI thread only.
class ProjectManagementDelegate
{
public:
    virtual ~ProjectManagementDelegate();

    // Creates the project described (on the connected processor in the
    // remote client); false when it was not created.
    virtual bool createProject(NewProjectData const& data) = 0;
    // Asks the user for a project file and opens it; false when none opened.
    virtual bool openProject() = 0;
    // Opens the project of that path (or, on a processor, that name).
    virtual bool openProject(QString const& path) = 0;
    // Asks for project files and copies them to the processor.
    virtual void importProject() = 0;
    // Asks for a destination and copies the named processor project there.
    virtual void exportProject(QString const& name) = 0;
    // Deletes the named projects from the processor.
    virtual void deleteProjects(std::list<QString> const& names) = 0;
};
