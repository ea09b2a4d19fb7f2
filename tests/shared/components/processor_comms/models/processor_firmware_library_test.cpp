/*
 * Feeds a firmware list the same resets, insertions and removals that a remote model would report,
 * then checks its rows, its lookups by name and path, and the change signals its views receive.
 * The signals are recorded as short texts: reset, or a plus or minus sign followed by the first
 * and last row affected. Taking the record empties it, so each check sees only what happened since
 * the previous one. The last test leaves the fixture aside and covers the shared instance's
 * lifetime.
 */
#include "shared_lists_fixture.h"

#include <processor_comms/models/processor_firmware_library.h>

#include <gorvik_core/software_version.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace SharedLists;

// The recorder is built from the library and declared after it, so it listens from the start and
// is destroyed first.
class ProcessorFirmwareLibraryTest : public ::testing::Test
{
protected:
    ProcessorFirmwareLibrary library;
    Announcements heard{library};

    // The list holding a, b and c, with nothing heard yet.
    void fillAbc()
    {
        // The reset is itself announced, so the record is emptied here; otherwise each test would
        // find that entry ahead of its own.
        library.handleModelReset(firmwareRows({"a", "b", "c"}));
        heard.take();
    }
};

TEST_F(ProcessorFirmwareLibraryTest, ResetKeepsTheProcessorsOrderAndRemovalFollowsIt)
{
    library.handleModelReset(firmwareRows({"A", "B", "C"}));
    EXPECT_EQ(texts(library), QStringList({"A", "B", "C"}));
    EXPECT_EQ(heard.take(), QStringList({"reset"}));

    // The arguments are a first row and a count, while the announcement names first and last row,
    // so (0, 1) is heard as -0,0. The lookups must follow the shift: C moves from 2 to 1.
    library.handleRemovedRows(0, 1);
    EXPECT_EQ(texts(library), QStringList({"B", "C"}));
    EXPECT_EQ(heard.take(), QStringList({"-0,0"}));
    EXPECT_EQ(library.indexOfName("A"), -1);
    EXPECT_EQ(library.indexOfName("C"), 1);
    EXPECT_EQ(library.indexOfPath("B"), 0);
}

TEST_F(ProcessorFirmwareLibraryTest, DataByRoleAndColumn)
{
    library.handleModelReset({firmwareRow("w6-3.4.1.fw", "3.4.1 BETA2")});
    QModelIndex const name = library.index(0, 0);
    QModelIndex const version = library.index(0, 1);
    // The text 3.4.1 BETA2 is expected to parse into these parts, with the beta flag and its
    // number combined in the last one.
    SoftwareVersion const expected(3, 4, 1, SoftwareVersion::Beta | 2);

    EXPECT_EQ(library.columnCount(), 2);
    EXPECT_EQ(name.data(), QVariant("w6-3.4.1.fw"));
    EXPECT_EQ(version.data(), QVariant(expected.toString(false)));
    // The type is checked before the value, because value() could also convert from another type
    // or quietly return a default.
    ASSERT_EQ(version.data(258).userType(), qMetaTypeId<SoftwareVersion>());
    EXPECT_EQ(version.data(258).value<SoftwareVersion>(), expected);
    // Roles 257 and 258 answer the same in both columns; only the display text depends on the
    // column.
    EXPECT_EQ(name.data(258).value<SoftwareVersion>(), expected);
    EXPECT_EQ(version.data(257), QVariant("w6-3.4.1.fw"));
    EXPECT_EQ(name.data(257), QVariant("w6-3.4.1.fw"));
    EXPECT_FALSE(name.data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(library.data(QModelIndex(), Qt::DisplayRole).isValid());
    // The only row is 0, so asking for row 1 gives an invalid index.
    EXPECT_FALSE(library.index(1, 0).isValid());
}

// A row of another shape, or without display values, still makes an entry,
// with empty texts or no version.
TEST_F(ProcessorFirmwareLibraryTest, EntriesFromRowsOfAnyShape)
{
    // A row is a list of columns, and each column maps roles to values, with 0 being the display
    // role. Only a row of exactly two columns is read: one or three columns give an empty name
    // even though the first holds x. Within two columns each side is judged alone, so a missing
    // name does not cost the version 2.1.
    struct Case
    {
        char const* name;
        Row row;
        QString expectedName;
        SoftwareVersion expectedVersion;
    } const cases[] = {
        {"two columns", firmwareRow("x", "2.1"), "x", SoftwareVersion(2, 1, 0, 0)},
        {"unparsable version", firmwareRow("x", "two"), "x", SoftwareVersion()},
        {"version without display role", {{{0, "x"}}, {{257, "2.1"}}}, "x", SoftwareVersion()},
        {"name without display role", {{{257, "x"}}, {{0, "2.1"}}}, "", SoftwareVersion(2, 1, 0, 0)},
        {"one column", {{{0, "x"}}}, "", SoftwareVersion()},
        {"three columns", {{{0, "x"}}, {{0, "2.1"}}, {}}, "", SoftwareVersion()},
        {"no columns", {}, "", SoftwareVersion()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each reset replaces the entry of the previous case, so one row is expected every time.
        library.handleModelReset({c.row});
        ASSERT_EQ(library.rowCount(), 1);
        EXPECT_EQ(library.entries()[0].name, c.expectedName);
        // The path is filled from the same text as the name.
        EXPECT_EQ(library.entries()[0].path, c.expectedName);
        EXPECT_EQ(library.entries()[0].version, c.expectedVersion);
    }
}

TEST_F(ProcessorFirmwareLibraryTest, ExistsOnlyWithTheExactName)
{
    fillAbc();
    // Lookup is case-sensitive, and an empty name is not found unless an empty row was listed.
    EXPECT_TRUE(library.firmwareExists("b"));
    EXPECT_FALSE(library.firmwareExists("B"));
    EXPECT_EQ(library.indexOfName("B"), -1);
    EXPECT_FALSE(library.firmwareExists(""));
}

// Starting from a, b, c: what each edit leaves and exactly what views hear.
TEST_F(ProcessorFirmwareLibraryTest, EditsAnnounceExactlyWhatChanges)
{
    // Added to a start row of 2 this count would overflow an int, so the end of the range cannot
    // be found by plain addition.
    int const huge = std::numeric_limits<int>::max();
    // An insertion may start at any row from 0 to the row count; at 5 or -1 it is ignored as a
    // whole. Names already listed or given twice are dropped first, so b, d, d, c, e at row 0
    // leaves d and e, heard as +0,1. A removal must start on an existing row and is cut off at the
    // end, so (1, 5) takes rows 1 and 2. An edit that changes nothing is not announced, but a
    // reset is, even to an empty list.
    struct Case
    {
        char const* name;
        std::function<void(ProcessorFirmwareLibrary&)> edit;
        QStringList rows;
        QStringList heard;
    } const cases[] = {
        {"insert at the end appends", [](auto& l) { l.handleInsertedRows(3, firmwareRows({"d", "e"})); },
         {"a", "b", "c", "d", "e"}, {"+3,4"}},
        {"insert in the middle keeps the given order",
         [](auto& l) { l.handleInsertedRows(1, firmwareRows({"x", "y"})); }, {"a", "x", "y", "b", "c"}, {"+1,2"}},
        {"insert beyond the end", [](auto& l) { l.handleInsertedRows(5, firmwareRows({"d"})); }, {"a", "b", "c"}, {}},
        {"insert before the start", [](auto& l) { l.handleInsertedRows(-1, firmwareRows({"d"})); }, {"a", "b", "c"},
         {}},
        {"insert of nothing", [](auto& l) { l.handleInsertedRows(0, {}); }, {"a", "b", "c"}, {}},
        {"duplicates of listed and of given rows are dropped unannounced",
         [](auto& l) { l.handleInsertedRows(0, firmwareRows({"b", "d", "d", "c", "e"})); },
         {"d", "e", "a", "b", "c"}, {"+0,1"}},
        {"an insert of duplicates only", [](auto& l) { l.handleInsertedRows(1, firmwareRows({"a", "c"})); },
         {"a", "b", "c"}, {}},
        {"empty rows count as one empty name",
         [](auto& l) { l.handleInsertedRows(3, {Row(), Row(), firmwareRow("d")}); }, {"a", "b", "c", "", "d"},
         {"+3,4"}},
        {"remove inside", [](auto& l) { l.handleRemovedRows(1, 1); }, {"a", "c"}, {"-1,1"}},
        {"remove reaching past the end stops at the end", [](auto& l) { l.handleRemovedRows(1, 5); }, {"a"}, {"-1,2"}},
        {"remove of a huge count", [huge](auto& l) { l.handleRemovedRows(2, huge); }, {"a", "b"}, {"-2,2"}},
        {"remove starting at the end", [](auto& l) { l.handleRemovedRows(3, 1); }, {"a", "b", "c"}, {}},
        {"remove starting before the start", [](auto& l) { l.handleRemovedRows(-1, 2); }, {"a", "b", "c"}, {}},
        {"remove of no rows", [](auto& l) { l.handleRemovedRows(0, 0); }, {"a", "b", "c"}, {}},
        {"remove of a negative count", [](auto& l) { l.handleRemovedRows(0, -2); }, {"a", "b", "c"}, {}},
        {"reset drops repeated names", [](auto& l) { l.handleModelReset(firmwareRows({"q", "q", "r"})); }, {"q", "r"},
         {"reset"}},
        {"reset to nothing", [](auto& l) { l.handleModelReset({}); }, {}, {"reset"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one library, so each starts again from a, b, c with an empty record.
        fillAbc();
        c.edit(library);
        EXPECT_EQ(texts(library), c.rows);
        EXPECT_EQ(heard.take(), c.heard);
        // Checks that the name lookup was kept in step with the rows after each edit. Names are
        // unique, so each must lead back to its own row, including the empty name in the case that
        // inserts empty rows.
        for (int row = 0; row < library.rowCount(); ++row) {
            EXPECT_EQ(library.indexOfName(c.rows[row]), row);
            EXPECT_TRUE(library.firmwareExists(c.rows[row]));
        }
    }
}

// A removed name may come back.
TEST_F(ProcessorFirmwareLibraryTest, RemovedNamesMayReturn)
{
    fillAbc();
    // Leaves only c, so row 1 below is the end of the list. Had the removed names still been
    // remembered, a and b would be dropped there as duplicates.
    library.handleRemovedRows(0, 2);
    EXPECT_FALSE(library.firmwareExists("a"));
    library.handleInsertedRows(1, firmwareRows({"a", "b"}));
    EXPECT_EQ(texts(library), QStringList({"c", "a", "b"}));
    EXPECT_EQ(library.indexOfPath("b"), 2);
}

// Libraries constructed directly, as in the fixture, do not count as the shared instance, so it is
// expected to be null at first. A second initialise keeps the existing object, and a second
// cleanup with nothing left does no harm. The pointer held here is not used after the first
// cleanup.
TEST(ProcessorFirmwareLibrarySingleton, LivesFromInitialiseToCleanup)
{
    EXPECT_EQ(ProcessorFirmwareLibrary::instance(), nullptr);
    ProcessorFirmwareLibrary::initialise();
    ProcessorFirmwareLibrary* const first = ProcessorFirmwareLibrary::instance();
    ASSERT_NE(first, nullptr);
    ProcessorFirmwareLibrary::initialise();
    EXPECT_EQ(ProcessorFirmwareLibrary::instance(), first);
    ProcessorFirmwareLibrary::cleanup();
    EXPECT_EQ(ProcessorFirmwareLibrary::instance(), nullptr);
    ProcessorFirmwareLibrary::cleanup();
}

} // namespace
