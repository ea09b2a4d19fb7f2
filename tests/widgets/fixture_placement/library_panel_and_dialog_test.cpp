/*
 * Tests two hosts of the fixture types tree: a panel that appears with the adding mode and passes
 * picks to a painter, and a modal dialog that returns a chosen key. Panel tests post mode events
 * and then check visibility, the painter's keys and the tree's current key. Dialog tests either
 * build the dialog directly or queue an answer before the blocking call. Panel settings go to a
 * sandbox shared by the whole process, so the stored splitter height is removed before each panel
 * test.
 */
#include "fixture_placement_fixture.h"

#include <settings_sandbox.h>

#include <widgets/fixture_placement/add_fixture_widget.h>
#include <widgets/fixture_placement/change_fixture_types_dialog.h>
#include <widgets/fixture_placement/fixture_types_widget_delegate.h>

#include <appengine/fixture_types/change_fixture_type_proxy_model.h>
#include <platform_configurations/platform_configuration.h>

#include <appengine/halcyte_app_engine.h>

#include <gorvik_widgets/input/search_field.h>
#include <gorvik_widgets/layout/gorvik_splitter.h>
#include <gorvik_widgets/settings/versioned_settings.h>

#include <modal_answer.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace LibraryPanelAndDialogTestCases {

using namespace FixturePlacementTesting;

// A platform configuration reduced to what the toggles depend on here, the platform flags and the
// offline state. Its tile groups are empty.
class PlacementFamily : public PlatformConfiguration
{
public:
    PlacementFamily(HalcyteAppEngine& engine, quint64 flags, bool offline)
        : PlatformConfiguration(offline, true, engine, std::make_shared<ProjectModelPlatform>(flags), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

class LibraryPanelTest : public FixturePlacementTest
{
protected:
    // The function-local static is built on the first call and kept until the process ends, so
    // running the suite again does not make a second sandbox.
    static void SetUpTestSuite()
    {
        // Before the process's settings store is first made.
        static SettingsSandbox sandbox;
        Q_UNUSED(sandbox)
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FixturePlacementTest::SetUp());
        // The height test leaves 320 in the store; without the removal a later test would not
        // start from the default of 200.
        VersionedSettings::get()->remove(QString::fromLatin1(AddFixtureWidget::splitterKey), true);
    }

    void TearDown() override
    {
        // The panel was built on the proxy, the machine and the painter, so it goes before the
        // base class tears down.
        panel.reset();
        FixturePlacementTest::TearDown();
    }

    // Called by the tests and not by SetUp(), so that one test can build the panel twice to act
    // out a restart. The panel stays hidden until a mode event shows it.
    void build()
    {
        panel = std::make_unique<AddFixtureWidget>(*proxy, *machine, painter);
        panel->resize(360, 600);
    }

    // isVisible() is also false while a parent is hidden, so this means something only after the
    // event that shows the panel.
    bool libraryShown() const
    {
        return panel->splitter()->isVisible() && panel->tree()->searchField()->isVisible();
    }

    // Declared before `panel`, so the engine outlives it. The configurations made in the tests
    // refer to this engine.
    HalcyteAppEngine engine;
    std::unique_ptr<AddFixtureWidget> panel;
};

TEST_F(LibraryPanelTest, ShowsWhileAddingFromTheLibraryAndConnectsTreeAndPainter)
{
    build();
    EXPECT_FALSE(panel->isVisible());
    post(EnterAddOfflineFixtureModeEventType);
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    EXPECT_EQ(panel->headerLabel()->text(), "LIBRARY");

    // Opening a project picks the first plain type, which the painter takes
    // and the tree makes current.
    panel->onProjectOpened();
    EXPECT_EQ(painter.active, globeKey);
    EXPECT_EQ(panel->tree()->currentKey(), globeKey);

    // A click on another type: the painter takes it, once.
    QTreeView* const view = panel->tree()->treeView();
    QModelIndex const led = proxy->mapFromSource(library->model()->indexForKey(ledPanelKey, 0));
    // A row under a collapsed parent has no rectangle to click, so this comes before visualRect().
    view->expandAll();
    // Drops the key given at opening, so that the comparison below also fails if the click is
    // passed on twice.
    painter.given.clear();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(led).center());
    EXPECT_EQ(painter.given, std::vector<FixTemplateKey>{ledPanelKey});
    EXPECT_EQ(panel->tree()->currentKey(), ledPanelKey);

    // A closed project: the tree stops following; the next opening selects
    // the current type again.
    panel->onProjectClosed();
    // Closing keeps the current key; the next opening has ledPanelKey to select and does not fall
    // back to globeKey.
    EXPECT_FALSE(panel->tree()->isInitialised());
    view->clearSelection();
    panel->onProjectOpened();
    EXPECT_EQ(view->currentIndex(), led);

    post(EnterIdleModeEventType);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(LibraryPanelTest, TheTreeHeightSurvivesARestart)
{
    build();
    EXPECT_EQ(panel->tree()->treeView()->height(), 200) << "the default";
    // Emitted by hand in place of a dragged handle. The first signal names the tree view and
    // stores 320; the second names the search field, and its 90 must not replace that height.
    emit panel->splitter()->splitterMoved(panel->tree()->treeView(), 320);
    emit panel->splitter()->splitterMoved(panel->tree()->searchField(), 90);
    // The first panel is gone before the second is built, so 320 can reach the new one only
    // through the settings store.
    panel.reset();
    build();
    // Equal minimum and maximum heights pin the tree view at 320.
    EXPECT_EQ(panel->tree()->treeView()->minimumHeight(), 320);
    EXPECT_EQ(panel->tree()->treeView()->maximumHeight(), 320);
}

TEST_F(LibraryPanelTest, TheTogglesFollowTheConfiguration)
{
    struct Case {
        char const* name;
        bool configured;
        bool offline;
        quint64 flags;
        bool online;
        bool supported;
    };
    quint64 const fast = ProjectModelPlatform::bit(PlatformDefinition::HighFrameRateCanvas);
    // The Online toggle shows unless the configuration is offline, and the Supported toggle shows
    // in the row that has the fast canvas flag. Without a configuration the result is the same as
    // for a connected platform with no flags.
    Case const cases[] = {
        {"no configuration", false, false, 0, true, false},
        {"offline", true, true, fast, false, true},
        {"connected without fast canvases", true, false, 0, true, false},
    };
    build();
    QList<QAction*> const header = panel->actions();
    // Fatal, because the at() calls below need four entries.
    ASSERT_EQ(header.size(), 4);
    EXPECT_EQ(header.at(0), panel->tree()->supportedToggle());
    EXPECT_EQ(header.at(1), panel->tree()->usedToggle());
    EXPECT_EQ(header.at(2), panel->tree()->onlineToggle());
    EXPECT_EQ(header.at(3), panel->showAction());
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays null for the first case, which passes "no configuration" to the panel.
        std::shared_ptr<PlatformConfiguration> configuration;
        if (c.configured)
            configuration = std::make_shared<PlacementFamily>(engine, c.flags, c.offline);
        panel->setPlatformConfiguration(configuration);
        // An action's isVisible() is its own flag and does not depend on the panel being on
        // screen, so it can be checked before the mode event.
        EXPECT_EQ(panel->tree()->onlineToggle()->isVisible(), c.online);
        EXPECT_EQ(panel->tree()->supportedToggle()->isVisible(), c.supported);
        EXPECT_TRUE(panel->tree()->usedToggle()->isVisible());

        // Drawing folds the library by "Show"; leaving gives the platform's
        // choice back.
        post(EnterAddOfflineFixtureModeEventType);
        post(StartDrawingArrayEventType);
        EXPECT_TRUE(panel->showAction()->isVisible());
        // Holds in each case while drawing, also where the platform shows the toggle: in the first
        // case it goes from shown to hidden and back to shown.
        EXPECT_FALSE(panel->tree()->onlineToggle()->isVisible());
        post(EndDrawingArrayEventType);
        EXPECT_FALSE(panel->showAction()->isVisible());
        EXPECT_EQ(panel->tree()->onlineToggle()->isVisible(), c.online);
        EXPECT_EQ(panel->tree()->supportedToggle()->isVisible(), c.supported);
        EXPECT_TRUE(panel->tree()->usedToggle()->isVisible());
        // Takes the configuration away again, so each case starts from a panel without one.
        panel->setPlatformConfiguration(nullptr);
    }
}

TEST_F(LibraryPanelTest, ShowFoldsTheLibraryWhileDrawing)
{
    build();
    post(EnterAddOfflineFixtureModeEventType);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    // The action belongs to drawing, so merely adding fixtures does not offer it.
    EXPECT_FALSE(panel->showAction()->isVisible());
    EXPECT_TRUE(libraryShown());

    post(StartDrawingArrayEventType);
    EXPECT_TRUE(panel->showAction()->isVisible());
    EXPECT_EQ(panel->showAction()->text(), "Show");
    EXPECT_FALSE(libraryShown()) << "unchecked folds the library";
    panel->showAction()->setChecked(true);
    EXPECT_TRUE(libraryShown());
    post(EndDrawingArrayEventType);
    // Outside drawing the library shows whatever the action's state. While drawing it shows only
    // when the action is checked.
    EXPECT_TRUE(libraryShown());
    EXPECT_FALSE(panel->showAction()->isVisible());

    // The next drawing remembers the choice.
    post(StartDrawingArrayEventType);
    EXPECT_TRUE(libraryShown());
    panel->showAction()->setChecked(false);
    EXPECT_FALSE(libraryShown());
    post(EndDrawingArrayEventType);
    // The action was unchecked just before, yet the end of drawing unfolds the library.
    EXPECT_TRUE(libraryShown());
}

using ChangeTypeDialogTest = FixturePlacementTest;

TEST_F(ChangeTypeDialogTest, MixedClassesGiveAnEmptyTree)
{
    // Mixed classes leave no single class to filter by. The tree is then empty, but the key given
    // here is kept and not replaced by the unset key.
    ChangeFixtureTypesDialog dialog(globeKey, CommonValue<FixtureClass>::mixed(), *library);
    EXPECT_EQ(dialog.proxy()->rowCount(), 0);
    EXPECT_EQ(dialog.windowTitle(), "Change Type");
    EXPECT_EQ(dialog.prompt()->text(), "Select a new type");
    EXPECT_EQ(dialog.selectedKey(), globeKey) << "Ok gives back the type it opened with";
}

TEST_F(ChangeTypeDialogTest, OpensAThirdOfItsParentWithTheCurrentTypeSelected)
{
    QWidget parent;
    // Neither side divides evenly by three: 1600 / 3 gives 533 and 901 / 3 gives 300, with the
    // fractions dropped.
    parent.resize(1600, 901);
    ChangeFixtureTypesDialog dialog(panelKey, CommonValue<FixtureClass>::single(FixtureClass::Fixture), *library,
                                    &parent);
    EXPECT_EQ(dialog.size(), QSize(533, 300));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTreeView* const view = dialog.tree()->treeView();
    QModelIndex const current = dialog.proxy()->mapFromSource(library->model()->indexForKey(panelKey, 0));
    ASSERT_TRUE(current.isValid());
    EXPECT_TRUE(view->selectionModel()->isSelected(current));
    EXPECT_EQ(dialog.selectedKey(), panelKey);

    // Only the class's types show.
    EXPECT_FALSE(dialog.proxy()->mapFromSource(library->model()->indexForKey(hubKey, 0)).isValid());

    // Another type, then a search that still shows the opened type selects
    // it again.
    view->expandAll();
    QModelIndex const led = dialog.proxy()->mapFromSource(library->model()->indexForKey(ledPanelKey, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(led).center());
    // Unlike the bare tree, the dialog takes a click as its new selection at once.
    EXPECT_EQ(dialog.selectedKey(), ledPanelKey);
    QTest::keyClicks(dialog.tree()->searchField(), QStringLiteral("pro"));
    // The search moves the selection from the clicked type back to the one the dialog opened with,
    // so a choice made before typing is not kept here.
    EXPECT_EQ(dialog.selectedKey(), panelKey);
}

TEST_F(ChangeTypeDialogTest, AnUnknownTypeIsReplacedByTheFirstPlainFixture)
{
    ChangeFixtureTypesDialog dialog(FixTemplateKey(0x0909, 9, 9), CommonValue<FixtureClass>::single(FixtureClass::Fixture),
                                    *library);
    EXPECT_EQ(dialog.selectedKey(), globeKey);
}

// Both cases select ledPanelKey first, so Cancel has a real choice to discard. It gives the unset
// key, which a caller has to tell apart from a chosen type.
TEST_F(ChangeTypeDialogTest, OkReturnsTheSelectedTypeAndCancelNone)
{
    struct Case {
        char const* name;
        QDialogButtonBox::StandardButton button;
        FixTemplateKey expected;
    };
    Case const cases[] = {
        {"Ok", QDialogButtonBox::Ok, ledPanelKey},
        {"Cancel", QDialogButtonBox::Cancel, FixTemplateKey()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued beforehand because getNewFixtureType() does not return until the dialog closes.
        // The captures by reference hold, since the answer is used within the same turn of the
        // loop.
        ModalAnswer::next<ChangeFixtureTypesDialog>([&](ChangeFixtureTypesDialog* dialog) {
            QTreeView* const view = dialog->tree()->treeView();
            view->expandAll();
            QModelIndex const led = dialog->proxy()->mapFromSource(library->model()->indexForKey(ledPanelKey, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(led).center());
            // Closes the dialog; without a click on a button the call below would keep waiting.
            ModalAnswer::click(dialog, dialog->buttons()->button(c.button));
        });
        FixTemplateKey const chosen = ChangeFixtureTypesDialog::getNewFixtureType(
            globeKey, CommonValue<FixtureClass>::single(FixtureClass::Fixture), *library, nullptr);
        EXPECT_EQ(chosen, c.expected);
    }
}

} // namespace LibraryPanelAndDialogTestCases
