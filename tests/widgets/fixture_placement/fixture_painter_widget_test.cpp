/*
 * Checks the panel that holds the placement forms, mostly by posting events to the state machine
 * and reading which page, header and tool bars the panel then shows. The fixture builds the model
 * on the machine and the panel on both, then enters the mode for adding single fixtures, so a test
 * starts on that page. Drawing events lead from there to the grid, circle and radial pages and
 * back. Other tests cover the platform's effect on the shape bar, the grouping flag, the topology
 * buttons and the height of the panel in a column.
 */
#include "fixture_placement_fixture.h"

#include <widgets/fixture_placement/array_tool_grid_widget.h>
#include <widgets/fixture_placement/array_tool_single_fixture_widget.h>
#include <widgets/fixture_placement/fixture_painter_widget.h>

#include <gorvik_widgets/layout/shrink_wrapped_stacked_widget.h>

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace FixturePainterWidgetTestCases {

using Model = HalcyteArrayToolPropertyModel;
using FixturePlacementTesting::FixturePlacementTest;

class FixturePainterWidgetTest : public FixturePlacementTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FixturePlacementTest::SetUp());
        model = std::make_unique<Model>(*machine);
        panel = std::make_unique<FixturePainterWidget>(*model, *machine);
        panel->resize(420, 600);
        // The panel must be on screen before the tests run, since they read isVisible() on its
        // children.
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        // Posted after the panel exists, so the panel sees the machine enter the mode.
        post(EnterAddOfflineFixtureModeEventType);
    }

    void TearDown() override
    {
        // Taken down in the reverse order of building: the panel refers to the model and the
        // machine, the model to the machine, and the base deletes the machine last.
        panel.reset();
        model.reset();
        FixturePlacementTest::TearDown();
    }

    std::unique_ptr<Model> model;
    std::unique_ptr<FixturePainterWidget> panel;
};

TEST_F(FixturePainterWidgetTest, MachineEventsSwitchThePageTheHeaderAndTheBar)
{
    struct Step {
        char const* name;
        QEvent::Type event;
        char const* page;
        char const* header;
        bool bar;
    };
    // The steps form one walk in which a step starts from the state the one before it left, so
    // their order matters. The first repeats the mode that SetUp entered, and the last returns to
    // it.
    Step const steps[] = {
        {"adding single fixtures", EnterAddOfflineFixtureModeEventType, "single", "Add Fixtures", false},
        {"drawing starts with the grid", StartDrawingArrayEventType, "grid", "Draw Array", true},
        {"circle", EnterDrawingCircleArrayEventType, "circle", "Draw Array", true},
        {"circle to radial", EnterDrawingRadialArrayEventType, "radial", "Draw Array", true},
        {"back to the grid", EnterDrawingGridArrayEventType, "grid", "Draw Array", true},
        {"drawing ends", EndDrawingArrayEventType, "single", "Add Fixtures", false},
    };
    // Looking a page up with at() throws on a name missing from the map, so a misspelt step fails
    // instead of comparing with null.
    std::map<std::string, QWidget*> const pages = {{"single", panel->singleFixtureForm()},
                                                   {"grid", panel->gridPage()},
                                                   {"circle", panel->circlePage()},
                                                   {"radial", panel->radialPage()}};
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        post(step.event);
        EXPECT_EQ(panel->formStack()->currentWidget(), pages.at(step.page));
        EXPECT_EQ(panel->headerLabel()->text(), step.header);
        EXPECT_EQ(panel->drawArrayBar()->isVisible(), step.bar);
        EXPECT_EQ(panel->isDrawing(), step.bar);
    }
}

TEST_F(FixturePainterWidgetTest, TheShapeBarShowsOnlyForFreeRotation)
{
    struct Case {
        char const* name;
        quint64 flags;
        bool shown;
    };
    // The case that shows the bar comes first, so the next one has to hide it again. Null
    // definitions in between are checked against both a shown and a hidden bar.
    Case const cases[] = {
        {"any angle", ProjectModelPlatform::bit(8), true},
        {"quarter turns", ProjectModelPlatform::bit(7), false},
        {"no rotation", 0, false},
    };
    post(StartDrawingArrayEventType);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        panel->setPlatformDefinition(std::make_shared<ProjectModelPlatform>(c.flags));
        EXPECT_EQ(panel->shapeToolBar()->isVisible(), c.shown);
        // The grouping box does not depend on rotation and stays in view while the shape bar comes
        // and goes.
        EXPECT_TRUE(panel->groupCheckBox()->isVisible());
        panel->setPlatformDefinition(nullptr);
        EXPECT_EQ(panel->shapeToolBar()->isVisible(), c.shown) << "a null definition keeps it";
    }
    // The last case left the bar hidden, but a hidden tool bar still lists its actions.
    QList<QAction*> const shapes = panel->shapeToolBar()->actions();
    ASSERT_EQ(shapes.size(), 3);
    EXPECT_EQ(shapes.at(0)->text(), "Grid");
    EXPECT_EQ(shapes.at(1)->text(), "Circle");
    EXPECT_EQ(shapes.at(2)->text(), "Radial");
}

TEST_F(FixturePainterWidgetTest, GroupFixturesSetsTheGroupingFlag)
{
    post(StartDrawingArrayEventType);
    EXPECT_EQ(panel->groupCheckBox()->text(), "Group Fixtures");
    // Without a focus policy, a click on the box leaves the keyboard focus where it was.
    EXPECT_EQ(panel->groupCheckBox()->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(panel->groupCheckBox(), Qt::LeftButton);
    EXPECT_TRUE(model->value(Model::GroupFixturesProperty).toBool());
    // The second click has to clear the flag again, which shows that the box writes both states to
    // the model.
    QTest::mouseClick(panel->groupCheckBox(), Qt::LeftButton);
    EXPECT_FALSE(model->value(Model::GroupFixturesProperty).toBool());
}

TEST_F(FixturePainterWidgetTest, ThePagesHoldTheTopologyButtonsInTheirOrder)
{
    struct Case {
        QWidget* page;
        int first;
        int last;
    };
    // First and last are ArrayTopology values, both included: 0..16 makes 17 buttons, 17..19 makes
    // 3 and 20..24 makes 5. The ranges join without a gap, so a new topology in the middle shifts
    // the ones after it.
    Case const cases[] = {{panel->gridPage(), 0, 16}, {panel->circlePage(), 17, 19}, {panel->radialPage(), 20, 24}};
    for (Case const& c : cases) {
        // Direct children are listed in the order in which they were added to the page, so the
        // index also checks the order of the buttons.
        QList<QToolButton*> const buttons = c.page->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(buttons.size(), c.last - c.first + 1);
        for (int value = c.first; value <= c.last; ++value) {
            QAction* const action = model->getTopologyAction(static_cast<ArrayTopology>(value));
            // The button must carry the model's own action object, not a copy with the same text.
            EXPECT_EQ(buttons.at(value - c.first)->defaultAction(), action) << value;
        }
        auto* const heading = c.page->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), "Topology");
        EXPECT_TRUE(heading->font().bold());
    }
    // The header holds the commit and discard actions.
    EXPECT_TRUE(panel->actions().contains(model->action(0)));
    EXPECT_TRUE(panel->actions().contains(model->action(1)));

    // A language change texts the headings again.
    panel->gridPage()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->clear();
    // The grid heading is blank by now, so its text can return only through this event. sendEvent
    // handles it before returning, so the label can be read straight away.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(panel.get(), &change);
    EXPECT_EQ(panel->gridPage()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->text(), "Topology");
}

// Puts a panel back on its own when the column it was lent to goes, so that
// the fixture deletes it once.
struct FixturePainterWidgetLent {
    QWidget* panel;
    // Without a parent the panel is no longer among the children that the column deletes, and the
    // fixture's unique_ptr stays its sole owner.
    ~FixturePainterWidgetLent() { panel->setParent(nullptr); }
};

TEST_F(FixturePainterWidgetTest, ThePanelEndsUnderTheRowsOfItsCurrentPage)
{
    // The side column as the main window lays it out: the panel over a
    // stretch, in a column taller than any page needs.
    auto column = std::make_unique<QWidget>();
    auto* const layout = new QVBoxLayout(column.get());
    // Adding the panel to the layout makes it a child of the column.
    layout->addWidget(panel.get());
    layout->addStretch();
    // Declared after the column and therefore destroyed before it, also when an assertion below
    // leaves the test early.
    FixturePainterWidgetLent const lent{panel.get()};
    column->resize(420, 1000);
    column->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(column.get()));

    struct Step {
        char const* name;
        QEvent::Type event;
    };
    Step const steps[] = {
        {"adding single fixtures", EnterAddOfflineFixtureModeEventType},
        {"grid", StartDrawingArrayEventType},
        {"circle", EnterDrawingCircleArrayEventType},
        {"radial", EnterDrawingRadialArrayEventType},
        {"single fixtures again", EndDrawingArrayEventType},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        // post() runs the event loop as well, which gives the layouts a chance to settle before
        // the heights are read.
        post(step.event);
        QWidget* const page = panel->formStack()->currentWidget();
        ASSERT_NE(page, nullptr);
        // The stack must take the height of its current page and not that of its tallest one, or a
        // shorter page would leave a gap below its rows.
        EXPECT_EQ(panel->formStack()->height(), page->sizeHint().height()) << "no gap under the page's rows";
        EXPECT_EQ(page->height(), page->sizeHint().height());
        EXPECT_EQ(panel->height(), panel->sizeHint().height()) << "the column's spare height stays below the panel";
    }
}

} // namespace FixturePainterWidgetTestCases
