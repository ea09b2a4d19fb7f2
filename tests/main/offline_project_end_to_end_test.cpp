/*
 * Takes the offline editor through a project's whole life with real widgets, dialogs and files,
 * and checks the result in the session, the window title, the archive and on disk. The first test
 * follows one edited value through save as, close, reopening and a second run of the program. The
 * second makes a project in one run and then opens it in three further runs, each by a different
 * way, comparing where the canvas appears. A run begins with create() and the delivery of posted
 * events, and ends with destroy(), which has to come before the next create().
 */
#include "remote_app_arguments.h"
#include "test_management_app.h"

#include <modal_answer.h>

#include <main/project/halcyte_project.h>
#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include <appengine/halcyte_actions.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <commands/canvas/set_canvas_grid_spacing_command.h>
#include <gorvik_widgets/recent_files/recent_files_model.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/blank_slate/create_project_widget.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace OfflineProjectEndToEndTestCases {

// Reads the archive rather than a widget, so it shows what the project holds. It gives 0 when
// there is no canvas object, which cannot pass for the 37 the test expects.
quint16 gridSpacing()
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    return canvas ? canvas->gridSpacing : 0;
}

// The tests use the number of these folders as a measure of cleaning up: one while a project is
// open, none once it is closed.
QStringList workingFolders()
{
    return QDir(HalcyteProject().getWorkingFolderParentPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Saves what the user sees when QV_SCREENSHOT_DIR names a folder.
void screenshot(QWidget* window, char const* name)
{
    QString const folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

TEST(OfflineProjectEndToEndTest, CreateEditSaveAsCloseReopenAndExit)
{
    // Declared first, so it is in place before the application is created and is destroyed after
    // the other locals.
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    // Stays a local of the test because a Qt application refers to argc and argv for as long as it
    // lives.
    RemoteAppArguments arguments({"--offline"});
    auto* const app = static_cast<RemoteManagementApp*>(RemoteManagementApp::create(arguments.argc(), arguments.argv()));
    // Delivers what was posted to the application object while it was created, without running the
    // event loop.
    QCoreApplication::sendPostedEvents(app);
    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    window->resize(1100, 720);
    BlankSlateWidget* const start = window->startPage();
    ASSERT_NE(start, nullptr);

    // New, name, Create.
    start->newAction()->trigger();
    CreateProjectWidget* const form = start->createProjectPage();
    ASSERT_TRUE(form->isVisible());
    form->directoryEdit->setText(files.path());
    // The name is typed key by key after clearing, so the field reacts as it does to a user, and
    // no suggested name is left in front of it.
    form->nameEdit->clear();
    QTest::keyClicks(form->nameEdit, QStringLiteral("Gala"));
    screenshot(window, "e2e_1_create_form");
    QTest::mouseClick(form->createButton, Qt::LeftButton);
    QString const created = files.filePath(QStringLiteral("Gala.hfb"));
    ASSERT_TRUE(app->projectSession().isOpen());
    EXPECT_EQ(app->currentProjectPath(), created);
    EXPECT_TRUE(QFileInfo::exists(created));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Gala"))) << window->windowTitle().toStdString();
    EXPECT_TRUE(app->projectSession().autoSaveEnabled());
    screenshot(window, "e2e_2_created");

    // One edit by a command.
    ASSERT_TRUE(app->executeCommand(std::make_unique<SetCanvasGridSpacingCommand>(37)));
    // This value is the mark followed through the rest of the test: it is read again after
    // reopening and in the second run.
    EXPECT_EQ(gridSpacing(), 37);

    // Switching to another program and back edits nothing offline: the
    // application-active byte is only the processor's business.
    auto activeByte = [] {
        // Gives -1 when the state object is missing, which the check below tells apart from a real
        // byte.
        Archive::ConstObjectPtr<RemoteAppState> const state = Archive::get(Halcyte::remoteAppStateTag);
        return state ? int(state->applicationActive) : -1;
    };
    int const before = activeByte();
    ASSERT_NE(before, -1);
    // The event is the one that would change the byte: deactivate when it is set, activate when it
    // is 0. Sending the other could leave it unchanged for the wrong reason.
    QEvent away(before ? QEvent::ApplicationDeactivate : QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(app, &away);
    EXPECT_EQ(activeByte(), before);

    // Project > Save As through the real file dialog.
    QString const saved = files.filePath(QStringLiteral("Encore.hfb"));
    // Set up before the trigger, because the dialog runs inside it.
    ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) { ModalAnswer::enter(dialog, saved); });
    HalcyteActions::saveProjectAs->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(app->currentProjectPath(), saved);
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Encore"))) << window->windowTitle().toStdString();
    // Still one folder: the copy under the new name has not left the first project's folder beside
    // its own.
    EXPECT_EQ(workingFolders().size(), 1);
    screenshot(window, "e2e_3_saved_as");

    // Project > Close.
    HalcyteActions::closeProject->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(app->projectSession().hasCurrentProject());
    EXPECT_TRUE(workingFolders().isEmpty());
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("Encore")));
    screenshot(window, "e2e_4_closed");

    // Double-click it in the recent list.
    QListView* const recent = start->recentFilesView();
    ASSERT_NE(recent, nullptr);
    QModelIndex row;
    // Matches on the full path, not the text shown. The loop runs on after a match, so the last
    // one wins: were the file listed at rows 0 and 1, row would be 1 and the check for 0 below
    // would fail.
    for (int r = 0; r < recent->model()->rowCount(); ++r) {
        QModelIndex const index = recent->model()->index(r, 0);
        if (index.data(RecentFilesModel::PathRole).toString() == saved)
            row = index;
    }
    ASSERT_TRUE(row.isValid()) << "the saved project heads the recent files";
    EXPECT_EQ(row.row(), 0);
    QPoint const centre = recent->visualRect(row).center();
    // visualRect() gives viewport coordinates, so the mouse events go to the viewport and not to
    // the list itself.
    QTest::mouseClick(recent->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(recent->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(app->projectSession().isOpen());
    EXPECT_EQ(app->currentProjectPath(), saved);
    EXPECT_EQ(gridSpacing(), 37) << "the edit came through save as and close";
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Encore"))) << window->windowTitle().toStdString();
    screenshot(window, "e2e_5_reopened");

    // Exit: asked, the project closes and nothing is left behind.
    QString exitQuestion;
    // The texts are copied out while the box is open and compared after the trigger returns, when
    // the box has been answered.
    ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
        exitQuestion = box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|') + box->informativeText();
        ModalAnswer::clickButton(box, QStringLiteral("Exit"));
    });
    HalcyteActions::exit->trigger();
    EXPECT_EQ(exitQuestion, QStringLiteral("Exit|Exit Quorvel Offline Editor|Are you sure?"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(app->projectSession().hasCurrentProject());
    EXPECT_TRUE(workingFolders().isEmpty());
    // From here app, window, start and form point to objects of a finished run and must not be
    // used again.
    ManagementApp::destroy();

    // The program started on the saved file opens it once it has launched.
    RemoteAppArguments named({saved.toLocal8Bit()});
    auto* const again = static_cast<RemoteManagementApp*>(RemoteManagementApp::create(named.argc(), named.argv()));
    // The file named on the command line is expected open as soon as the posted events are
    // delivered; no click or dialog takes part.
    QCoreApplication::sendPostedEvents(again);
    ASSERT_TRUE(again->projectSession().isOpen());
    EXPECT_EQ(again->currentProjectPath(), saved);
    EXPECT_EQ(gridSpacing(), 37);
    screenshot(MainWindow::get(), "e2e_6_from_the_command_line");
    again->closeProject(false);
    EXPECT_TRUE(workingFolders().isEmpty());
    ManagementApp::destroy();
}

// The first project a run of the program shows comes while the main window
// lays itself out for the first time: the canvas view gets its first size
// and then the final one. Whichever way the project is opened, it is shown
// as the view was left, whole and in the same place.
TEST(OfflineProjectEndToEndTest, EveryRoadShowsTheFirstProjectOfARunWhole)
{
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    QString const path = files.filePath(QStringLiteral("Wall.hfb"));
    {
        // This run only makes the file and ends in the same block, so each way tried below starts
        // in a run that has shown no project yet.
        RemoteAppArguments arguments({"--offline"});
        auto* const app =
            static_cast<RemoteManagementApp*>(RemoteManagementApp::create(arguments.argc(), arguments.argv()));
        QCoreApplication::sendPostedEvents(app);
        BlankSlateWidget* const start = MainWindow::get()->startPage();
        start->newAction()->trigger();
        CreateProjectWidget* const form = start->createProjectPage();
        // A canvas of 1920 x 1080, which fits the test screen's window.
        int const w6 = form->platformEdit->findData(unsigned(Platform::W6));
        // findData() gives -1 for a platform the form does not offer.
        ASSERT_GE(w6, 0);
        form->platformEdit->setCurrentIndex(w6);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex(), so it
        // is emitted here for whatever listens to it.
        emit form->platformEdit->activated(w6);
        form->directoryEdit->setText(files.path());
        form->nameEdit->clear();
        QTest::keyClicks(form->nameEdit, QStringLiteral("Wall"));
        QTest::mouseClick(form->createButton, Qt::LeftButton);
        ASSERT_TRUE(app->projectSession().isOpen());
        QCoreApplication::processEvents();
        app->closeProject(false);
        ManagementApp::destroy();
    }

    // One way to open the project: the name labels failures and pictures, the argument starts the
    // program, and open does the rest in the start page. An empty open means that the argument
    // alone opens the project.
    struct Road {
        char const* name;
        QByteArray argument;
        std::function<void(BlankSlateWidget&)> open;
    };
    Road const roads[] = {
        {"command line", path.toLocal8Bit(), {}},
        {"recent list", "--offline",
         [](BlankSlateWidget& start) {
             // Takes row 0 without searching, relying on the project being the latest one used;
             // the path check after opening confirms it.
             QListView* const recent = start.recentFilesView();
             QPoint const centre = recent->visualRect(recent->model()->index(0, 0)).center();
             QTest::mouseClick(recent->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
             QTest::mouseDClick(recent->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
         }},
        {"Open...", "--offline",
         [&path](BlankSlateWidget& start) {
             ModalAnswer::next<QFileDialog>([&path](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
             start.openAction()->trigger();
         }},
    };
    // Filled by the first way and compared with by the others, so it has to outlive the single
    // runs.
    std::optional<QPoint> firstPlace;
    for (Road const& road : roads) {
        SCOPED_TRACE(road.name);
        // A new application for each way, because only the first project of a run meets the
        // window's first layout.
        RemoteAppArguments arguments({road.argument});
        auto* const app =
            static_cast<RemoteManagementApp*>(RemoteManagementApp::create(arguments.argc(), arguments.argv()));
        QCoreApplication::sendPostedEvents(app);
        MainWindow* const window = MainWindow::get();
        ASSERT_NE(window, nullptr);
        if (road.open)
            road.open(*window->startPage());
        ASSERT_TRUE(app->projectSession().isOpen());
        EXPECT_EQ(app->currentProjectPath(), path);
        // Lets the layout finish; measured earlier, the view could still have its first size.
        QCoreApplication::processEvents();
        auto* const view = window->findChild<HalcyteCanvasView*>();
        ASSERT_NE(view, nullptr);
        // A view maps a scene rectangle to a polygon, so its bounding rectangle is what gets
        // compared with the viewport.
        QRect const canvas = view->mapFromScene(QRectF(0, 0, 1920, 1080)).boundingRect();
        // Whole means that no edge lies outside: a canvas starting at x = -5 would fail even if
        // the rest fitted.
        EXPECT_TRUE(view->viewport()->rect().contains(canvas))
            << canvas.x() << "," << canvas.y() << " " << canvas.width() << "x" << canvas.height() << " in "
            << view->viewport()->width() << "x" << view->viewport()->height();
        // On the first pass the comparison below is with itself and passes; it tells something
        // from the second way on.
        if (!firstPlace)
            firstPlace = canvas.topLeft();
        EXPECT_EQ(canvas.topLeft(), *firstPlace) << "shown in the same place";
        // The joined string is a temporary that lives until the call ends, so its c_str() is valid
        // throughout the call.
        screenshot(window, (std::string("first_project_by_") + road.name).c_str());
        app->closeProject(false);
        ManagementApp::destroy();
    }
}

} // namespace OfflineProjectEndToEndTestCases
