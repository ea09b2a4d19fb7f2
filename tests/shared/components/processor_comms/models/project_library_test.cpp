/*
 * Checks a list of projects and the sorting and filtering proxy laid over it. Rows go in through
 * the reset, insert and remove handlers or the add and delete calls, and the outcome is read back
 * through the model interface. An Announcements record collects the notices the list raises;
 * taking them also empties it, so a check sees just what was raised since the previous take. The
 * proxy tests edit the source list and read the result from the proxy.
 */
#include "shared_lists_fixture.h"

#include <processor_comms/models/project_library.h>
#include <processor_comms/models/project_library_filter_model.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <limits>

namespace {

using namespace SharedLists;

QDateTime day(int d)
{
    // Noon UTC gives the same instant in any local time zone; d has to be a day of March.
    return QDateTime(QDate(2026, 3, d), QTime(12, 0), Qt::UTC);
}

// A project row: name (role 257) and time (role 258) in column 0.
Row projectRow(QString const& name, int d = 1)
{
    // The braces nest as row, column, then role and value pairs: one column holding three roles.
    return {{{257, name}, {258, day(d)}, {0, name}}};
}

Rows projectRows(QStringList const& names)
{
    Rows rows;
    for (QString const& name : names)
        rows.push_back(projectRow(name));
    return rows;
}

class ProjectLibraryTest : public ::testing::Test
{
protected:
    ProjectLibrary library;
    // Declared after library because it connects to it on construction; it is also destroyed
    // first, while the list still exists.
    Announcements heard{library};

    void fill(QStringList const& names)
    {
        library.handleModelReset(projectRows(names));
        // Drops the "reset" notice that the filling itself raised.
        heard.take();
    }
};

TEST_F(ProjectLibraryTest, LooksNamesUpIgnoringCase)
{
    // A reset keeps both spellings, and a lookup returns the first match, so "ARENA" gives 0
    // rather than 1. "Hal" shows that a prefix is not a match.
    fill({"Arena", "arena", "Hall"});
    EXPECT_TRUE(library.projectExists("ARENA"));
    EXPECT_EQ(library.indexOf("ARENA"), 0);
    EXPECT_EQ(library.indexOf("hall"), 2);
    EXPECT_EQ(library.indexOf("Hal"), -1);
    EXPECT_FALSE(library.projectExists("Stage"));
    EXPECT_EQ(library.projectPath("Hall"), "Hall");
}

TEST_F(ProjectLibraryTest, DataByRole)
{
    library.handleModelReset({projectRow("Arena", 7)});
    QModelIndex const index = library.index(0, 0);
    // The call goes through the base class, where columnCount is public and its parent argument
    // has a default.
    EXPECT_EQ(static_cast<QAbstractItemModel&>(library).columnCount(), 1);
    EXPECT_EQ(index.data(), QVariant("Arena"));
    EXPECT_EQ(index.data(257), QVariant("Arena"));
    EXPECT_EQ(index.data(258).toDateTime(), day(7));
    EXPECT_FALSE(index.data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(library.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_FALSE(library.index(1, 0).isValid());

    QStringList names;
    for (ProjectLibrary::Entry const& entry : library)
        names << entry.name;
    EXPECT_EQ(names, QStringList({"Arena"}));
}

TEST_F(ProjectLibraryTest, AddingSortsByCodeUnitsAndKeepsAnExactNamesTime)
{
    // Upper case letters have lower code units than lower case ones, so "B2" precedes "a". Each
    // add that changes the list is announced as a reset, not as an inserted row.
    library.addProjectInternal("b10", day(1));
    library.addProjectInternal("B2", day(2));
    library.addProjectInternal("a", day(3));
    EXPECT_EQ(texts(library), QStringList({"B2", "a", "b10"}));
    EXPECT_EQ(heard.take(), QStringList({"reset", "reset", "reset"}));

    // The exact name is already listed, so day 3 stays and nothing is announced.
    library.addProjectInternal("a", day(9));
    EXPECT_EQ(library.index(1, 0).data(258).toDateTime(), day(3));
    EXPECT_EQ(heard.take(), QStringList());

    library.addProjectInternal("C", day(9));
    // "A" matches "a" except for case and replaces it, taking the new time: the list goes from B2,
    // C, a, b10 to A, B2, C, b10 and stays at four rows.
    library.addProjectInternal("A", day(8));
    EXPECT_EQ(texts(library), QStringList({"A", "B2", "C", "b10"}));
    EXPECT_EQ(library.index(0, 0).data(258).toDateTime(), day(8));
    EXPECT_EQ(library.rowCount(), 4);
}

TEST_F(ProjectLibraryTest, AddProjectTakesTheFilesTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file has to exist on disk, since its modification time is what the new row is compared
    // with.
    QString const path = dir.filePath("show.hpr");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    library.addProject(path);
    ASSERT_EQ(library.rowCount(), 1);
    EXPECT_EQ(library.index(0, 0).data().toString(), path);
    EXPECT_EQ(library.index(0, 0).data(258).toDateTime(), QFileInfo(path).lastModified());
}

TEST_F(ProjectLibraryTest, DeletingRemovesByNameIgnoringCaseAndReturnsEveryName)
{
    fill({"Arena", "Hall", "Stage"});
    QStringList const names{"hall", "Missing", "ARENA"};
    EXPECT_EQ(library.deleteProjects(names, nullptr), names);
    EXPECT_EQ(texts(library), QStringList({"Stage"}));
    // One notice per removed row, in the order of the names given: Hall leaves row 1 first, then
    // Arena leaves row 0.
    EXPECT_EQ(heard.take(), QStringList({"-1,1", "-0,0"}));
    EXPECT_EQ(library.deleteProjects({"Missing"}, nullptr), QStringList({"Missing"}));
    EXPECT_EQ(heard.take(), QStringList());
}

// Starting from a, b, c, d: what each edit leaves and exactly what views
// hear.
TEST_F(ProjectLibraryTest, EditsAnnounceExactlyWhatChanges)
{
    // With this as both start and count, adding the two would overflow an int, so the range has to
    // be limited without forming that sum.
    int const huge = std::numeric_limits<int>::max();
    // Three unusable rows: one lacks role 257, one lacks role 258, and one has a column with no
    // roles at all.
    Row const noName{{{258, day(2)}, {0, "x"}}};
    Row const noTime{{{257, "x"}, {0, "x"}}};
    Row const noRoles{Column()};
    // A removal is cut off at the end of the list, so 5 rows from row 2 of 4 announces 2 to 3. An
    // insert may start at 4, which appends, but not at 5. Announced insert ranges count the rows
    // kept: six sent at row 2 with two usable gives "+2,3".
    struct Case
    {
        char const* name;
        std::function<void(ProjectLibrary&)> edit;
        QStringList rows;
        QStringList heard;
    } const cases[] = {
        {"remove two in the middle", [](auto& l) { l.handleRemovedRows(1, 2); }, {"a", "d"}, {"-1,2"}},
        {"remove reaching past the end stops at the end", [](auto& l) { l.handleRemovedRows(2, 5); }, {"a", "b"},
         {"-2,3"}},
        {"remove of a huge count", [huge](auto& l) { l.handleRemovedRows(0, huge); }, {}, {"-0,3"}},
        {"remove starting at the end", [](auto& l) { l.handleRemovedRows(4, 1); }, {"a", "b", "c", "d"}, {}},
        {"remove starting far beyond", [huge](auto& l) { l.handleRemovedRows(huge, huge); }, {"a", "b", "c", "d"}, {}},
        {"remove before the start", [](auto& l) { l.handleRemovedRows(-1, 3); }, {"a", "b", "c", "d"}, {}},
        {"remove of no rows", [](auto& l) { l.handleRemovedRows(1, 0); }, {"a", "b", "c", "d"}, {}},
        {"insert at the end", [](auto& l) { l.handleInsertedRows(4, projectRows({"e"})); }, {"a", "b", "c", "d", "e"},
         {"+4,4"}},
        {"insert keeps the given order", [](auto& l) { l.handleInsertedRows(1, projectRows({"z", "y"})); },
         {"a", "z", "y", "b", "c", "d"}, {"+1,2"}},
        {"insert beyond the end", [](auto& l) { l.handleInsertedRows(5, projectRows({"e"})); }, {"a", "b", "c", "d"},
         {}},
        {"insert before the start", [](auto& l) { l.handleInsertedRows(-3, projectRows({"e"})); }, {"a", "b", "c", "d"},
         {}},
        {"rows without columns, roles, name or time are skipped unannounced",
         [=](auto& l) { l.handleInsertedRows(2, {Row(), projectRow("e"), noRoles, noName, noTime, projectRow("f")}); },
         {"a", "b", "e", "f", "c", "d"}, {"+2,3"}},
        {"an insert of unusable rows only", [=](auto& l) { l.handleInsertedRows(0, {noName, noTime, Row()}); },
         {"a", "b", "c", "d"}, {}},
        {"duplicate names are mirrored as sent", [](auto& l) { l.handleInsertedRows(0, projectRows({"a", "a"})); },
         {"a", "a", "a", "b", "c", "d"}, {"+0,1"}},
        {"reset skips unusable rows", [=](auto& l) { l.handleModelReset({noTime, projectRow("q"), noName}); }, {"q"},
         {"reset"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilling makes the cases independent of each other and of their order.
        fill({"a", "b", "c", "d"});
        c.edit(library);
        EXPECT_EQ(texts(library), c.rows);
        EXPECT_EQ(heard.take(), c.heard);
    }
}

// The name comes from role 257 and the time from role 258, whatever the
// display role says.
TEST_F(ProjectLibraryTest, RowsTakeNameAndTimeFromTheirRoles)
{
    // The second column also carries role 257, which shows that the name is read from the first
    // column alone.
    library.handleModelReset({{{{0, "shown"}, {257, "Arena"}, {258, day(4)}}, {{257, "ignored"}}}});
    ASSERT_EQ(library.rowCount(), 1);
    EXPECT_EQ(library.index(0, 0).data().toString(), "Arena");
    EXPECT_EQ(library.index(0, 0).data(258).toDateTime(), day(4));
}

TEST(ProjectLibrarySingleton, InitialiseMakesOneList)
{
    ProjectLibrary::initialise();
    ProjectLibrary* const first = ProjectLibrary::instance();
    ASSERT_NE(first, nullptr);
    ProjectLibrary::initialise();
    EXPECT_EQ(ProjectLibrary::instance(), first);
    // Deleting the list clears the shared pointer, so no instance is left behind for tests that
    // run later.
    delete first;
    EXPECT_EQ(ProjectLibrary::instance(), nullptr);
}

class ProjectLibraryFilterModelTest : public ::testing::Test
{
protected:
    ProjectLibrary library;
    ProjectLibraryFilterModel filter;
    // Besides recording notices, this attaches a model tester that aborts on inconsistent proxy
    // behaviour while the tests run.
    Announcements heard{filter};

    ProjectLibraryFilterModelTest() { filter.setSourceModel(&library); }
};

TEST_F(ProjectLibraryFilterModelTest, ByTimeTheNewestComesFirst)
{
    library.handleModelReset({projectRow("old", 1), projectRow("newest", 9), projectRow("middle", 5)});
    filter.setSortRole(258);
    // Ascending order by time puts the latest first: days 9, 5, 1.
    filter.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(texts(filter), QStringList({"newest", "middle", "old"}));

    // The proxy places a row added later without another call to sort.
    library.handleInsertedRows(0, {projectRow("latest", 20)});
    EXPECT_EQ(texts(filter), QStringList({"latest", "newest", "middle", "old"}));
}

TEST_F(ProjectLibraryFilterModelTest, ByNameTheOrderIsNatural)
{
    library.handleModelReset(projectRows({"file10", "file2", "File3", "file1"}));
    filter.sort(0, Qt::AscendingOrder);
    // Digits compare as numbers, so 2 comes before 10, while case still counts and puts "File3"
    // ahead of "file1".
    EXPECT_EQ(texts(filter), QStringList({"File3", "file1", "file2", "file10"}));
    filter.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(texts(filter), QStringList({"file10", "file2", "file1", "File3"}));
}

TEST_F(ProjectLibraryFilterModelTest, FiltersIgnoringCase)
{
    library.handleModelReset(projectRows({"Arena", "Hall", "arena-2"}));
    filter.sort(0, Qt::AscendingOrder);
    filter.setFilterFixedString("ARENA");
    EXPECT_EQ(texts(filter), QStringList({"Arena", "arena-2"}));
    // Row 0 is counted in the source list, which is "Arena"; the proxy has to follow the removal.
    library.handleRemovedRows(0, 1);
    EXPECT_EQ(texts(filter), QStringList({"arena-2"}));
}

} // namespace
