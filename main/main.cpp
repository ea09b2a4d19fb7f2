#include "remote_management_app.h"

#include <widgets/association/accelerated_association_widget_maker.h>
#include <widgets/background_scaling/scale_background_dialog_runner.h>
#include <widgets/dialogs/default_message_box_prompts.h>

#include <os/logging.h>

#include <QString>

#include <cstdio>
#include <exception>

// The program: one application object for both run modes; the command line
// or the start-mode dialog chooses the mode. The event loop's result is the
// exit code. A failure while the application object is made is logged and
// ends the program with 1 (the launch itself reports its own failures).
// The models ask the user through message boxes for the whole run, the
// canvas model edits the background's scale in its dialog, and the tool bars
// show the string-code tool with its code widget.
int main(int argc, char** argv)
{
    DefaultMessageBoxPrompts const prompts;
    ScaleBackgroundDialogRunner const backgroundScaleDialog;
    AcceleratedAssociationWidgetMaker const associationWidgets;
    ManagementApp* app = nullptr;
    try {
        app = RemoteManagementApp::create(argc, argv);
    } catch (std::exception const& error) {
        Logging::_gLog(130, QStringLiteral("Start-up failed: %1").arg(QString::fromLocal8Bit(error.what())));
        std::fprintf(stderr, "Start-up failed: %s\n", error.what());
        return 1;
    }
    int const code = app->exec();
    ManagementApp::destroy();
    return code;
}
