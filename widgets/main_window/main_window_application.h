#pragma once

#include <memory>

class PlatformConfiguration;
class ProjectManagementDelegate;

// What the main window asks of the application object besides the shell's
// state (ApplicationCoreState): leave, the installed platform configuration
// and its project operations. The application object implements it and installs itself
// before it builds the window. GUI thread only.
class MainWindowApplication
{
public:
    virtual ~MainWindowApplication();

    // Asks to end the program; false when the user declined.
    virtual bool shutdownPrivate(bool interactive) = 0;
    // Null while none is installed.
    virtual std::shared_ptr<PlatformConfiguration> getPlatformConfiguration() const = 0;
    // Where the start page sends its project operations.
    virtual ProjectManagementDelegate& projectManagementDelegate() = 0;

    // The installed application object; null before launch.
    static MainWindowApplication* instance();
    static void install(MainWindowApplication* application);
};
