#include "remote_management_app.h"

// The program: one application object for both run modes; the command line
// or the start-mode dialog chooses the mode. The event loop's result is the
// exit code.
int main(int argc, char** argv)
{
    ManagementApp* const app = RemoteManagementApp::create(argc, argv);
    int const code = app->exec();
    ManagementApp::destroy();
    return code;
}
