// bin/appcore_launch_screenshot <folder>: launches the real application
// object (in a temporary home) and saves the main window as the user sees it
// after the launch, as <folder>/main_window_after_launch.png.

#include "test_management_app.h"

#include <widgets/main_window/main_window.h>

#include <QDir>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QString const folder = QString::fromLocal8Bit(argv[1]);
    TemporaryHome home;
    TestManagementApp app;
    app.applicationLaunchedEvent();
    MainWindow* const window = MainWindow::get();
    if (!window)
        return 1;
    window->resize(1100, 720);
    QCoreApplication::processEvents();
    QDir().mkpath(folder);
    bool const saved = window->grab().save(folder + QStringLiteral("/main_window_after_launch.png"));
    app.cleanup();
    return saved ? 0 : 1;
}
