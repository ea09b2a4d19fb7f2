/*
 * Opens the canvas properties panel by clicking its tool button in a real offline window, and
 * checks that it goes away when dismissed and when the project closes. SetUp creates a project and
 * finds the button, the panel and the canvas view; open() shows the panel and notes the area it
 * covers. The tests look at pixels of that area as well as at visibility, so open() must have run
 * before popoverArea is used.
 */
#include "offline_app.h"
#include "test_management_app.h"

#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <gorvik_widgets/actions/popover_widget_action.h>
#include <gorvik_widgets/popovers/popover.h>
#include <gorvik_widgets/popovers/popover_widget.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/main_widget/main_widget.h>
#include <widgets/main_window/main_window.h>

#include <QCoreApplication>
#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace CanvasPropertiesPopoverEndToEndTestCases {

// The offline program with a new project open, the canvas properties
// action's tool button and the panel it opens.
class CanvasPropertiesPopoverTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        ASSERT_NE(offline.window, nullptr);
        ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Popover")));
        MainWidget* const main = offline.window->mainWidget();
        ASSERT_NE(main, nullptr);
        action = main->canvasPropertiesAction();
        ASSERT_NE(action, nullptr);
        // More than one tool button may carry the action, so one is taken that can be seen and
        // clicked.
        for (QToolButton* const candidate : offline.window->findChildren<QToolButton*>()) {
            if (candidate->defaultAction() == action && candidate->isVisible())
                button = candidate;
        }
        ASSERT_NE(button, nullptr) << "the Properties button shows in the tool bar";
        panel = action->popoverContent();
        ASSERT_NE(panel, nullptr);
        view = offline.window->findChild<HalcyteCanvasView*>();
        ASSERT_NE(view, nullptr);
    }

    void TearDown() override
    {
        // Popovers go first, before the project that their content edits. The project is closed
        // only if there is one, since a test may have closed it and SetUp may have failed before
        // creating it. GoogleTest runs TearDown in that case too.
        Popover::closeAll();
        if (offline.app->projectSession().hasCurrentProject())
            offline.app->closeProject(false);
        QCoreApplication::processEvents();
        ManagementApp::destroy();
        HalcyteSelectionManager::cleanup();
    }

    // Clicks Properties; the panel shows, in a popover, over the window.
    void open()
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(panel->isVisible()) << "a click on Properties opens the panel";
        ASSERT_NE(PopoverWidget::topmost(), nullptr);
        // Kept because the popover is gone by the time the tests look at what lay under it. The
        // geometry is relative to the popover's parent and is used below as window coordinates.
        popoverArea = PopoverWidget::topmost()->geometry();
    }

    QImage windowArea(QRect const& area) const
    {
        // RGB32 leaves out transparency, so two grabs compare by colour alone.
        return offline.window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Members are built in this order and destroyed in reverse, so the temporary home and the
    // folder are there before the application starts and until it is gone.
    TemporaryHome home;
    QTemporaryDir files;
    OfflineApp offline{QSize(1200, 760)};
    PopoverWidgetAction* action = nullptr;
    QToolButton* button = nullptr;
    QWidget* panel = nullptr;
    HalcyteCanvasView* view = nullptr;
    QRect popoverArea;
};

TEST_F(CanvasPropertiesPopoverTest, TheUsersWaysOfClosingThePanelCloseIt)
{
    struct Case
    {
        char const* what;
        // Takes the fixture as an argument, so the table's lambdas need no captures and reach the
        // panel, view and button through it.
        std::function<void(CanvasPropertiesPopoverTest&)> close;
    };
    Case const cases[] = {
        {"Escape in the panel", [](CanvasPropertiesPopoverTest& t) { QTest::keyClick(t.panel, Qt::Key_Escape); }},
        {"a click on the canvas",
         [](CanvasPropertiesPopoverTest& t) {
             QWidget* const viewport = t.view->viewport();
             // A place on the canvas that the panel does not cover.
             QPoint far(-1, -1);
             // Tries the bottom left, top left and bottom right corners, 10 pixels in, and keeps
             // the first one clear of the panel; a negative x means none found yet. In a viewport
             // 600 high the first is (10, 590). Each corner is mapped to the window, because
             // popoverArea is in its coordinates.
             for (QPoint const corner : {QPoint(10, viewport->height() - 10), QPoint(10, 10),
                                         QPoint(viewport->width() - 10, viewport->height() - 10)}) {
                 if (far.x() < 0 && !t.popoverArea.contains(viewport->mapTo(t.offline.window, corner)))
                     far = corner;
             }
             // Leaves only this lambda. The case then goes on with the panel still open, and the
             // checks after close fail as well.
             ASSERT_GE(far.x(), 0) << "the panel covers the whole canvas";
             QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, far);
         }},
        {"a second click on Properties",
         [](CanvasPropertiesPopoverTest& t) { QTest::mouseClick(t.button, Qt::LeftButton); }},
    };
    // The cases share one window, so each first makes sure that no popover is left from the one
    // before.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        QCoreApplication::processEvents();
        ASSERT_EQ(PopoverWidget::topmost(), nullptr);
        ASSERT_NO_FATAL_FAILURE(open());
        // Taken while the panel is open; after closing, the same area must look different.
        QImage const shown = windowArea(popoverArea);
        c.close(*this);
        QCoreApplication::processEvents();
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(PopoverWidget::topmost(), nullptr);
        // Where the panel was, the window shows what lies under it again.
        EXPECT_NE(windowArea(popoverArea), shown);
        // If a way of closing did not work, its panel is removed here so that the next case starts
        // clean.
        Popover::closeAll();
    }
}

TEST_F(CanvasPropertiesPopoverTest, ClosingTheProjectClosesThePanel)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Goes through the user's action and not through the application's closeProject.
    HalcyteActions::closeProject->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(offline.app->projectSession().hasCurrentProject());
    EXPECT_FALSE(panel->isVisible()) << "no panel edits a project that is closed";
    EXPECT_EQ(PopoverWidget::topmost(), nullptr);
    EXPECT_EQ(offline.window->pageStack()->currentWidget(), static_cast<QWidget*>(offline.window->startPage()));
    // The window shows the start page alone where the panel was.
    QWidget* const start = static_cast<QWidget*>(offline.window->startPage());
    // The same rectangle in the start page's own coordinates: with the page at (0, 40) in the
    // window, a popover at (900, 60) becomes (900, 20).
    QRect const underPanel(start->mapFrom(offline.window, popoverArea.topLeft()), popoverArea.size());
    ASSERT_TRUE(start->rect().contains(underPanel));
    // The page drawn by itself must equal the window's pixels there, so anything still lying over
    // the page would show as a difference. The check above makes sure that the page reaches under
    // the whole area.
    EXPECT_EQ(windowArea(popoverArea), start->grab(underPanel).toImage().convertToFormat(QImage::Format_RGB32));
}

} // namespace CanvasPropertiesPopoverEndToEndTestCases
