/*
 * Stages a crashed run by putting an edit into a project's working folder alone, closing with that
 * folder kept and restoring the earlier project file, then opens the project again and answers the
 * message boxes. One test opens it from the recent files, the other by starting the application
 * again. Handlers are queued with ModalAnswer before the open and record the window's state while
 * a box is up; the checks follow once the open is over. The canvas grid spacing is the marker: 37
 * means the folder's edit was kept, the saved value that it was dropped.
 */
#include "offline_app.h"
#include "test_management_app.h"

#include <modal_answer.h>

#include <main/project/halcyte_project.h>
#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include <appengine/halcyte_progress_handler.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <commands/canvas/set_canvas_grid_spacing_command.h>
#include <gorvik_widgets/recent_files/recent_files_model.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/main_window/main_window.h>

#include <QDir>
#include <QFile>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ProjectRecoveryQuestionEndToEndTestCases {

// Reads what is loaded now, so it tells which version of the project was opened. Without canvas
// properties it gives 0, which fails a check for 37 instead of crashing.
quint16 gridSpacing()
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    return canvas ? canvas->gridSpacing : 0;
}

// What the window showed while a question was up.
struct Asked {
    QString title;
    QString text;
    bool startPageShown = false;
    bool progressPageShown = false;
    bool progressRunning = false;
};

// Double-clicks path in the start page's recent files, as the user opens it.
void openFromRecentFiles(BlankSlateWidget& start, QString const& path)
{
    // A failed ASSERT here leaves this function alone, not the test; the test then stops at its
    // count of questions.
    QListView* const recent = start.recentFilesView();
    ASSERT_NE(recent, nullptr);
    // Stays invalid when no row carries the path, which the assertion after the loop catches.
    QModelIndex row;
    for (int r = 0; r < recent->model()->rowCount(); ++r) {
        QModelIndex const index = recent->model()->index(r, 0);
        if (index.data(RecentFilesModel::PathRole).toString() == path)
            row = index;
    }
    ASSERT_TRUE(row.isValid()) << "the project is a recent one";
    // visualRect is in viewport coordinates, so the events below go to the viewport and not to the
    // view.
    QPoint const centre = recent->visualRect(row).center();
    // A user's double click begins with a plain press and release, so one is sent first.
    QTest::mouseClick(recent->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(recent->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

// A project whose working folder a crashed run left behind is opened from
// the start page: each question comes up over the start page, before the
// open's progress page, names the project, and its answers keep or drop the
// edit that only the folder holds.
TEST(ProjectRecoveryQuestionEndToEndTest, TheQuestionsComeOverTheStartPageBeforeTheProgress)
{
    // Declared before the application, so both temporary places are destroyed after it.
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    OfflineApp offline(QSize(1366, 768));
    RemoteManagementApp* const app = offline.app;
    MainWindow* const window = offline.window;
    ASSERT_NE(window, nullptr);
    ASSERT_NE(app->progressHandler(), nullptr);
    ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Harbour")));
    QString const path = files.filePath(QStringLiteral("Harbour.hfb"));
    quint16 const savedSpacing = gridSpacing();
    // If a new project already had the edit's value, the recovered and discarded cases could not
    // be told apart.
    ASSERT_NE(savedSpacing, 37);
    app->closeProject(false);
    // The project without the edit. Each case puts it back before the reopen and again at its end.
    QString const saved = files.filePath(QStringLiteral("saved.copy"));
    ASSERT_TRUE(QFile::copy(path, saved));

    QString const recoverText
        = QStringLiteral("It looks like Quorvel did not shut down properly. Would you like to recover the previous "
                         "project?\n\n%1")
              .arg(QDir::toNativeSeparators(path));
    // Answers and titles pair up by position: answers[i] is clicked on the box expected to carry
    // titles[i].
    struct Case {
        char const* name;
        QList<QMessageBox::StandardButton> answers;
        QStringList titles;
        quint16 spacing;
    };
    // Ok to the first question keeps the edit, giving 37. Cancel brings a second question, and Ok
    // there drops the edit, giving savedSpacing.
    Case const cases[] = {
        {"recovered", {QMessageBox::Ok}, {QStringLiteral("Recover Project")}, 37},
        {"discarded",
         {QMessageBox::Cancel, QMessageBox::Ok},
         {QStringLiteral("Recover Project"), QStringLiteral("Discard Recovered Edits")},
         savedSpacing},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // An edit reaches the working folder, as the auto-save writes it;
        // the folder stays and the file is the one saved before the edit,
        // as a crash leaves them.
        ASSERT_TRUE(app->openProject(path));
        // Switched off so that the explicit update below decides when the edit is written.
        app->projectSession().setAutoSaveEnabled(false);
        ASSERT_TRUE(app->executeCommand(std::make_unique<SetCanvasGridSpacingCommand>(37)));
        Archive::updateDatabase(0, false);
        // Has to be set while the project is still current, before the close that would otherwise
        // take the folder away.
        app->projectSession().currentProject()->setKeepWorkingFolder(true);
        app->closeProject(false);
        QCoreApplication::processEvents();
        // QFile::copy does not overwrite, so the existing file must go first.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::copy(saved, path));
        ASSERT_TRUE(window->startPage()->isVisible());

        std::vector<Asked> asked;
        // One handler for each expected question, queued ahead because a modal box holds up the
        // code that raised it. The answer is captured by value, since the loop variable is gone
        // when the handler runs.
        for (QMessageBox::StandardButton const answer : c.answers) {
            ModalAnswer::next<QMessageBox>([&, answer](QMessageBox* box) {
                Asked seen;
                seen.title = box->windowTitle();
                seen.text = box->text();
                seen.startPageShown = window->startPage()->isVisible();
                seen.progressPageShown = window->progressPage()->isVisible();
                // Checked apart from the page, as progress could be running before its page shows.
                seen.progressRunning = app->progressHandler()->inProgress();
                asked.push_back(seen);
                // Comes last: the click ends the box, and the state above has to be read while it
                // is up.
                ModalAnswer::click(box, box->button(answer));
            });
        }
        openFromRecentFiles(*window->startPage(), path);
        QCoreApplication::processEvents();

        // An ASSERT, because the loop indexes titles by the questions seen and front() below needs
        // at least one.
        ASSERT_EQ(asked.size(), std::size_t(c.titles.size()));
        for (std::size_t i = 0; i < asked.size(); ++i) {
            SCOPED_TRACE(asked[i].title.toStdString());
            EXPECT_EQ(asked[i].title, c.titles.at(int(i)));
            EXPECT_TRUE(asked[i].text.contains(QDir::toNativeSeparators(path)) || asked[i].text.contains(path))
                << "the question names the project";
            EXPECT_TRUE(asked[i].startPageShown);
            EXPECT_FALSE(asked[i].progressPageShown) << "no progress page under the question";
            EXPECT_FALSE(asked[i].progressRunning) << "the open's progress has not started";
        }
        EXPECT_EQ(asked.front().text, recoverText);
        // Holds for both cases: discarding gives up the edit, not the opening of the project.
        ASSERT_TRUE(app->projectSession().isOpen());
        EXPECT_EQ(app->currentProjectPath(), path);
        EXPECT_EQ(gridSpacing(), c.spacing);
        EXPECT_FALSE(window->progressPage()->isVisible());
        // Leaves the next case the same start: no project open and the file without the edit.
        app->closeProject(false);
        QCoreApplication::processEvents();
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::copy(saved, path));
    }
    ManagementApp::destroy();
}

// A start without a file after a crash: once the launch has finished, the
// program offers the edits the crashed run left, over the start page, and
// opens them on the user's word.
TEST(ProjectRecoveryQuestionEndToEndTest, AStartWithoutAFileOffersTheEditsACrashLeft)
{
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    QString const path = files.filePath(QStringLiteral("Quay.hfb"));
    {
        // The block ends the first run's objects before the second application is made.
        OfflineApp offline(QSize(1366, 768));
        ASSERT_NE(offline.window, nullptr);
        ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Quay")));
        QString const saved = files.filePath(QStringLiteral("saved.copy"));
        ASSERT_TRUE(QFile::copy(path, saved));
        // The edit reaches the working folder only; the run then ends
        // without a word, leaving the folder behind.
        offline.app->projectSession().setAutoSaveEnabled(false);
        ASSERT_TRUE(offline.app->executeCommand(std::make_unique<SetCanvasGridSpacingCommand>(37)));
        Archive::updateDatabase(0, false);
        offline.app->projectSession().currentProject()->setKeepWorkingFolder(true);
        offline.app->closeProject(false);
        QCoreApplication::processEvents();
        // With the old file back, a spacing of 37 can come from nowhere but the working folder.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::copy(saved, path));
        ManagementApp::destroy();
    }

    Asked seen;
    bool asked = false;
    // Queued before the second application exists, because the question may come up while it
    // starts.
    ModalAnswer::next<QMessageBox>(
        [&](QMessageBox* box) {
            asked = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            // Looked up here because the second application is declared further down. Without a
            // window both flags become false, and the start page check fails.
            MainWindow* const window = MainWindow::get();
            seen.startPageShown = window && window->startPage()->isVisible();
            seen.progressPageShown = window && window->progressPage()->isVisible();
            ModalAnswer::click(box, box->button(QMessageBox::Ok));
        },
        5000);
    OfflineApp again(QSize(1366, 768));
    QCoreApplication::processEvents();
    // An EXPECT, so that the test still reaches the destroy at its end.
    EXPECT_TRUE(asked) << "the edits are offered at start";
    if (asked) {
        EXPECT_EQ(seen.title, QStringLiteral("Recover Project"));
        EXPECT_TRUE(seen.text.endsWith(QDir::toNativeSeparators(path)));
        EXPECT_TRUE(seen.startPageShown);
        EXPECT_FALSE(seen.progressPageShown);
    }
    // Nothing in this half opens the project by path; the Ok given to the question does.
    EXPECT_TRUE(again.app->projectSession().isOpen());
    EXPECT_EQ(again.app->currentProjectPath(), path);
    EXPECT_EQ(gridSpacing(), 37) << "the crashed run's edit";
    again.app->closeProject(false);
    // Whatever the outcome: an unanswered watcher goes with the application.
    ManagementApp::destroy();
}

} // namespace ProjectRecoveryQuestionEndToEndTestCases
