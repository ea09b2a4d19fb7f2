/*
 * Checks when the "Hide unused fixture types" box is visible and when it filters the tree. Each
 * case prepares the frame while it is hidden, shows it, and counts the manufacturers left at the
 * top of the tree. The library is a process-wide instance that is set up before the frame and shut
 * down after it.
 */
#include <widgets/settings/fixture_library_management_widget.h>

#include <widgets/fixture_library/fixture_library_widget.h>

#include <gorvik_core/progress_handler.h>

#include <library_test_packs.h>
#include <test_database.h>
#include <test_fixture_library.h>

#include <QCheckBox>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace FixtureLibraryManagementWidgetTestCases {

// The settings dialog's fixture library frame over a library of one pack
// with two manufacturers; no project database holds a usage tracker, so
// hiding unused types leaves the tree empty.
class FixtureLibraryManagementWidgetTest : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        FixtureLibrary::initialise(new TestFixtureLibrary);
        // The cast holds because the line above has just installed a TestFixtureLibrary as the
        // instance.
        m_library = static_cast<TestFixtureLibrary*>(FixtureLibrary::pInstance.get());
        ProgressHandler handler;
        FixtureLibrary::ChangeGuard guard(*m_library, handler, false);
        // The pack has two keys, one for each manufacturer, so the unfiltered tree has two
        // top-level rows.
        m_library->load(std::make_shared<MemoryPack>(LibraryTestPacks::packId(0x31, 0x01000000), QStringLiteral("Pack"),
                                                     std::set<FixTemplateKey>{{0x0100, 1, 1}, {0x0300, 2, 1}}),
                        handler);
        m_library->syncFromKeptPacks(handler, nullptr);
    }
    void TearDown() override
    {
        // The frame was built on a reference to the library, so it must be gone before shutdown().
        m_frame.reset();
        FixtureLibrary::shutdown();
        TestDatabaseFixture::TearDown();
    }

    int manufacturersShown() const { return m_frame->libraryPage()->tree()->model()->rowCount(); }

    TestFixtureLibrary* m_library = nullptr;
    std::unique_ptr<FixtureLibraryManagementWidget> m_frame;
};

TEST_F(FixtureLibraryManagementWidgetTest, TheHideUnusedBoxShowsAndActsOnlyWithAProjectOpen)
{
    m_frame = std::make_unique<FixtureLibraryManagementWidget>(*m_library);
    m_frame->resize(700, 400);
    EXPECT_EQ(m_frame->hideUnusedBox()->text(), QStringLiteral("Hide unused fixture types"));
    struct Case {
        char const* what;
        bool projectOpen;
        bool checked;
        bool boxVisible;
        int manufacturers;
    };
    // A count of 0 needs both an open project and a checked box. Without a project the checked box
    // has no effect and both manufacturers stay.
    Case const cases[] = {
        {"no project, box checked", false, true, false, 2},
        {"a project, box checked", true, true, true, 0},
        {"a project, box clear", true, false, true, 2},
        {"the project closed again, box checked", false, true, false, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_frame->hide();
        {
            // The box is set while hidden: the frame applies it at its next show.
            QSignalBlocker const blocker(m_frame->hideUnusedBox());
            // With its signals blocked the box tells nobody about the change, so the filter found
            // below comes from showing the frame.
            m_frame->hideUnusedBox()->setChecked(c.checked);
        }
        m_frame->setProjectOpen(c.projectOpen);
        m_frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        EXPECT_EQ(m_frame->hideUnusedBox()->isVisible(), c.boxVisible);
        EXPECT_EQ(manufacturersShown(), c.manufacturers);
    }

    // While shown with a project, the box drives the page at once.
    m_frame->hide();
    m_frame->setProjectOpen(true);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    // The last case left the box checked, so this first click clears it and brings both
    // manufacturers back; the second click checks it and empties the tree again.
    QTest::mouseClick(m_frame->hideUnusedBox(), Qt::LeftButton, Qt::NoModifier,
                      m_frame->hideUnusedBox()->rect().center());
    EXPECT_FALSE(m_frame->hideUnusedBox()->isChecked());
    EXPECT_EQ(manufacturersShown(), 2);
    QTest::mouseClick(m_frame->hideUnusedBox(), Qt::LeftButton, Qt::NoModifier,
                      m_frame->hideUnusedBox()->rect().center());
    EXPECT_EQ(manufacturersShown(), 0);
}

} // namespace FixtureLibraryManagementWidgetTestCases
