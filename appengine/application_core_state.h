#pragma once

class RecentFilesModel;

// What the shell's pages read of the application object besides its run mode
// (RunMode): the recent-files list of the offline editor and whether the
// connected processor's hardware initialisation lets a project be opened.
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

    // The installed application object; null before launch.
    static ApplicationCoreState* instance();
    static void install(ApplicationCoreState* state);
};
