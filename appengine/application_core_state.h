#pragma once

class QString;
class RecentFilesModel;

// What the shell's pages read of the application object besides its run mode
// (RunMode): the recent-files list of the offline editor, whether the
// connected processor's hardware initialisation lets a project be opened and
// the open project's path.
// The application object implements it and installs itself at launch, before
// any page is built, and removes itself before it goes. GUI thread only.
class ApplicationCoreState
{
public:
    virtual ~ApplicationCoreState();

    // The recent project files; null where the mode keeps none.
    virtual RecentFilesModel* getRecentFilesModel() = 0;
    // False while the processor's initialisation result forbids opening a
    // project.
    virtual bool hardwareInitAllowsProjectOpen() const = 0;
    // The path (or, on a processor, the name) of the open project; empty
    // while none is open.
    virtual QString currentProjectPath() const = 0;

    // The installed application object; null before launch.
    static ApplicationCoreState* instance();
    static void install(ApplicationCoreState* state);
};
