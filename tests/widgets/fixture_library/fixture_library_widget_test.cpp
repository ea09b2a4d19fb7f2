/*
 * Runs the fixture library page on a test library with two packs and checks the pack list, the
 * winning packs, the filter for unused types, the expansion of the tree and the editing of source
 * packs. Selecting types in the tree decides which packs the combo box offers; choosing an entry
 * there changes the library, which in turn resets the tree. The library must therefore exist
 * before the page is built and outlive it. Tests reach the page through page(), which builds it on
 * first use, and find rows by key, since positions change with the filter.
 */
#include <widgets/fixture_library/fixture_library_filter_model.h>
#include <widgets/fixture_library/fixture_library_widget.h>

#include <fixture_library/models/fixture_library_model.h>
#include <fixture_library/models/library_model_roles.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/archive_database.h>
#include <gorvik_core/progress_handler.h>

#include <library_test_packs.h>
#include <test_database.h>
#include <test_fixture_library.h>

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>
#include <functional>
#include <iostream>

namespace FixtureLibraryWidgetTestCases {

// The tiles and the strip share their first number and the lamp has another, which gives the tree
// the two top-level rows the tests count on.
FixTemplateKey const tileA(0x0100, 1, 1);
FixTemplateKey const tileB(0x0100, 1, 2);
FixTemplateKey const strip(0x0100, 1, 9);
FixTemplateKey const lamp(0x0300, 2, 1);

// Two packs: "One" holds every type, "Two" holds Tile A, the strip (a
// sub-device) and the lamp; "One" is first in priority.
class FixtureLibraryWidgetTest : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        // The installed library is the source of pack priorities.
        FixtureLibrary::initialise(new TestFixtureLibrary);
        // A plain pointer to the installed library, which pInstance owns; it is valid until
        // shutdown().
        m_libraryPtr = static_cast<TestFixtureLibrary*>(FixtureLibrary::pInstance.get());
        ProgressHandler handler;
        // Stays open to the end of SetUp, so both loads and the sync fall within one change.
        FixtureLibrary::ChangeGuard guard((*m_libraryPtr), handler, false);
        auto two = std::make_shared<MemoryPack>(m_two, QStringLiteral("Two"), std::set<FixTemplateKey>{tileA, strip, lamp});
        two->classes[strip] = FixtureClass::Subdevice;
        // The tree reads a type's class from the pack's entry.
        two->fixtures[strip].fixtureClass = FixtureClass::Subdevice;
        // Loaded after "Two" but expected before it in the combo box, so the expected order is not
        // the order of loading. Tile B is held by this pack alone, which provides the cases with a
        // single candidate.
        auto one = std::make_shared<MemoryPack>(m_one, QStringLiteral("One"),
                                                std::set<FixTemplateKey>{tileA, tileB, strip, lamp});
        one->classes[strip] = FixtureClass::Subdevice;
        one->fixtures[strip].fixtureClass = FixtureClass::Subdevice;
        (*m_libraryPtr).load(two, handler);
        (*m_libraryPtr).load(one, handler);
        (*m_libraryPtr).syncFromKeptPacks(handler, nullptr);
    }

    void TearDown() override
    {
        // The page was built on a reference to the library, so it has to go before the library is
        // shut down.
        m_page.reset();
        FixtureLibrary::shutdown();
        TestDatabaseFixture::TearDown();
    }

    // Built on the first call and reused afterwards. The window is shown because the tests send it
    // mouse and key events. The wait uses EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    FixtureLibraryWidget& page()
    {
        if (!m_page) {
            m_page = std::make_unique<FixtureLibraryWidget>((*m_libraryPtr));
            m_page->resize(800, 500);
            m_page->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
        }
        return *m_page;
    }

    // Searches manufacturers and then their types in the model the tree displays, so a type hidden
    // by the filter gives an invalid index. Look the row up again after a library change, because
    // a reset makes earlier indexes stale.
    QModelIndex rowOf(FixTemplateKey const& key)
    {
        QAbstractItemModel* const model = page().tree()->model();
        for (int m = 0; m < model->rowCount(); ++m) {
            QModelIndex const maker = model->index(m, 0);
            for (int t = 0; t < model->rowCount(maker); ++t) {
                QModelIndex const type = model->index(t, 0, maker);
                if (type.data(LibraryModelRoles::keyRole).value<FixTemplateKey>() == key)
                    return type;
            }
        }
        return QModelIndex();
    }

    // Clears first and then adds whole rows one at a time, so an empty list leaves nothing
    // selected.
    void select(std::vector<FixTemplateKey> const& keys)
    {
        QItemSelectionModel* const selection = page().tree()->selectionModel();
        selection->clearSelection();
        for (FixTemplateKey const& key : keys)
            selection->select(rowOf(key), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QStringList entries()
    {
        QStringList texts;
        for (int i = 0; i < page().packsCombo()->count(); ++i)
            texts << page().packsCombo()->itemText(i);
        return texts;
    }

    QString name(FixturePack::Id const& id) const { return *(*m_libraryPtr).getDescriptivePackString(id); }

    FixturePack::Id const m_one = LibraryTestPacks::packId(0x71, 0x01000000);
    FixturePack::Id const m_two = LibraryTestPacks::packId(0x72, 0x02000000);
    TestFixtureLibrary* m_libraryPtr = nullptr;
    // Null until page() is first called.
    std::unique_ptr<FixtureLibraryWidget> m_page;
};

TEST_F(FixtureLibraryWidgetTest, TheCandidatesAreThePacksHoldingEverySelectedType)
{
    ASSERT_TRUE(rowOf(tileA).isValid());
    struct Case {
        char const* what;
        std::vector<FixTemplateKey> selected;
        QStringList packs;
        // Index in the combo box, where entry 0 is "Use pack priority": 1 means pack One, and -1
        // means no entry is current.
        int current;
        // True only where there is a real choice: at least two candidate packs and at least one
        // selected type that is not a sub-device. Tile A with Tile B leaves just One, so it is
        // false; the strip alone has two candidates but is still false, while adding the lamp
        // makes it true.
        bool enabled;
    };
    QString const one = name(m_one);
    QString const two = name(m_two);
    // Pack order is by firmware version: One before Two.
    Case const cases[] = {
        {"nothing", {}, {one, two}, -1, false},
        {"a type only one pack holds", {tileB}, {one}, 1, false},
        {"a type both packs hold", {tileA}, {one, two}, 1, true},
        {"types whose common pack is one", {tileA, tileB}, {one}, 1, false},
        {"a sub-device with a type", {strip, lamp}, {one, two}, 1, true},
        {"sub-devices only", {strip}, {one, two}, 1, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.selected);
        // The priority entry is expected in front of the packs in every case, even with nothing
        // selected.
        EXPECT_EQ(entries(), QStringList{QStringLiteral("Use pack priority")} + c.packs);
        EXPECT_EQ(page().packsCombo()->currentIndex(), c.current);
        EXPECT_EQ(page().packsCombo()->isEnabled(), c.enabled);
    }
}

TEST_F(FixtureLibraryWidgetTest, DifferentWinnersLeaveNoEntryCurrent)
{
    ProgressHandler handler;
    (*m_libraryPtr).setPreferredPack({lamp}, m_two, handler);
    // Selected after the preference is set, because that change resets the tree and would drop an
    // earlier selection. Tile A is still won by One and the lamp now by Two, so no single entry
    // fits both.
    select({tileA, lamp});
    EXPECT_EQ((*m_libraryPtr).getWinningPackId(lamp), m_two);
    // The priority entry and both packs: the candidates stay listed although none is current.
    EXPECT_EQ(entries().size(), 3);
    EXPECT_EQ(page().packsCombo()->currentIndex(), -1);
}

TEST_F(FixtureLibraryWidgetTest, ChoosingAPackSetsItForEverySelectedTypeAndPriorityClearsIt)
{
    select({tileA, lamp});
    QComboBox* const combo = page().packsCombo();
    combo->setFocus();
    // End moves to the last of the three entries, pack Two, without opening the list.
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ((*m_libraryPtr).getWinningPackId(tileA), m_two);
    EXPECT_EQ((*m_libraryPtr).getWinningPackId(lamp), m_two);
    // The library's change resets the tree, which drops the selection.
    select({tileA, lamp});
    EXPECT_EQ(combo->currentText(), name(m_two));
    combo->setFocus();
    // Home moves to entry 0, the priority entry. That removes the preference for Two, so One,
    // first in priority, wins both types again.
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ((*m_libraryPtr).getWinningPackId(tileA), m_one);
    EXPECT_EQ((*m_libraryPtr).getWinningPackId(lamp), m_one);
}

TEST_F(FixtureLibraryWidgetTest, UnusedTypesAreHiddenByTheOpenProject)
{
    QAbstractItemModel* const model = page().tree()->model();
    EXPECT_EQ(model->rowCount(), 2);
    page().setUnusedTypesHidden(true);
    EXPECT_EQ(model->rowCount(), 0) << "no project: nothing is used";
    page().setUnusedTypesHidden(false);
    ASSERT_EQ(model->rowCount(), 2);
    // A view forgets the expansion of rows that leave its model, so the returning manufacturers
    // must be expanded anew.
    EXPECT_TRUE(page().tree()->isExpanded(model->index(0, 0)));
    EXPECT_TRUE(page().tree()->isExpanded(model->index(1, 0)));

    ASSERT_NO_FATAL_FAILURE(
        openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable()));
    auto* const tracker = new FixtureUsageTracker;
    FixtureTemplate used;
    used.setKey(tileB);
    used.setObjectId(3);
    // Tile B is the one type the project uses. Its manufacturer stays with a single child, and the
    // lamp's manufacturer disappears because no type is left under it.
    tracker->addFixtureTemplate(used);
    m_db->createContext();
    unsigned int id = Halcyte::fixtureUsageTag.getObjId();
    m_db->addObject(Halcyte::fixtureUsageTag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(tracker));
    m_db->commitContext();
    // Switched on after the commit, so the filter is applied with the tracker already in the
    // database.
    page().setUnusedTypesHidden(true);
    ASSERT_EQ(model->rowCount(), 1);
    ASSERT_EQ(model->rowCount(model->index(0, 0)), 1);
    EXPECT_EQ(model->index(0, 0, model->index(0, 0)).data(LibraryModelRoles::keyRole).value<FixTemplateKey>(), tileB);
}

TEST_F(FixtureLibraryWidgetTest, CollapsedManufacturersStayCollapsedAfterAReset)
{
    QTreeView* const tree = page().tree();
    QAbstractItemModel* const model = tree->model();
    // Only the first manufacturer is collapsed; the second serves as the control that must stay
    // expanded.
    tree->collapse(model->index(0, 0));
    {
        // No pack changes inside the block: opening and closing the guard stands in for a library
        // change. The inner scope ends the guard before the events are processed.
        ProgressHandler handler;
        FixtureLibrary::ChangeGuard guard((*m_libraryPtr), handler, true);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(model->rowCount(), 2);
    // The indexes are fetched anew, since those from before the reset no longer count.
    EXPECT_FALSE(tree->isExpanded(model->index(0, 0)));
    EXPECT_TRUE(tree->isExpanded(model->index(1, 0)));
}

TEST_F(FixtureLibraryWidgetTest, TheSourcePackOfASubDeviceCannotBeEditedInTheTree)
{
    QTreeView* const tree = page().tree();
    // These indexes serve the whole loop, which works because Escape abandons the edit; a changed
    // pack would reset the tree and make them stale.
    QModelIndex const subDevice = rowOf(strip);
    QModelIndex const plain = rowOf(tileA);
    ASSERT_TRUE(subDevice.isValid());
    ASSERT_TRUE(plain.isValid());
    struct Case {
        char const* what;
        QModelIndex cell;
        bool editable;
    };
    // Column 1 holds the source pack and column 0 the name.
    Case const cases[] = {
        {"a sub-device's source pack", subDevice.sibling(subDevice.row(), 1), false},
        {"a type's source pack", plain.sibling(plain.row(), 1), true},
        {"a sub-device's name", subDevice, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tree->model()->flags(c.cell).testFlag(Qt::ItemIsEditable), c.editable);
        // A double click opens the pack editor only where editing is allowed.
        QRect const rect = tree->visualRect(c.cell);
        // A cell that is not on view has an empty rectangle, and clicking its centre would prove
        // nothing.
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QCoreApplication::processEvents();
        // Item editors are children of the viewport; the search gives null when none was opened.
        auto* const editor = tree->viewport()->findChild<QComboBox*>();
        EXPECT_EQ(editor != nullptr && editor->isVisible(), c.editable);
        if (editor) {
            QTest::keyClick(editor, Qt::Key_Escape);
            // A closed editor is deleted later through a posted event. Delivering that event now
            // keeps the next case from finding the old editor.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace FixtureLibraryWidgetTestCases
