/*
 * Exercises ArchiveDirectory, which maps decimal numbers to object ids and back, against a test
 * database with one array of small notes. Inserting, taking and reinserting change the array as
 * well as the directory, so those calls run between createContext and commitContext or
 * cancelContext. The directory itself is a plain member of the fixture, and its maps are not
 * rolled back when a context is cancelled. Tests therefore look at both sides: entries for the
 * directory, storedValue for the array. The last two tests cover the stream form and its damaged
 * variants.
 */
#include <halcyte_objects/data_model/archive_directory.h>

#include "versioned_stream.h"

#include <archive/database_registry.h>
#include <archive/object_access.h>

#include <test_database.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

// The directory is a template over any stored class and array: a small
// element class of its own keeps these tests apart from the presets.
class Note : public Archive::ObjectBase
{
public:
    explicit Note(int v = 0)
        : value(v)
    {
    }
    Note* clone() const override { return new Note(*this); }
    int value;
};

// Used both as the template argument of the directory and as the id of the array opened in SetUp;
// the two have to agree.
constexpr unsigned int kNotes = 1;
// Small enough for a test to fill the array with a handful of inserts.
constexpr unsigned int kNoteCapacity = 8;

} // namespace

// An explicit specialisation can't stand inside an unrelated namespace and must be declared before
// the first use that would instantiate the template, hence its place ahead of NoteDirectory. The
// value 4001 comes back from getInstanceTag.
template <>
struct ArchiveDirectoryTag<Note, kNotes> : std::integral_constant<unsigned int, 4001> {
};

// The cases and their helpers, apart from the other files of a batch.
namespace ArchiveDirectoryTestCases {

namespace {

using NoteDirectory = ArchiveDirectory<Note, kNotes>;
// Serves two purposes: passed to insert it asks for a free number, and returned by numberOf it
// means that the id has no entry.
constexpr decimal kAny = NoteDirectory::anyNumber;

// Runs the call and returns the code of the archive_exception it throws, or -1 if it throws
// nothing. Exceptions of other types are not caught and fail the test. The array id is checked
// along the way, so an error reported for a different array also fails.
int errorOf(std::function<void()> const& call)
{
    try {
        call();
    } catch (Archive::archive_exception const& error) {
        EXPECT_EQ(error.arrayId(), kNotes);
        return error.code();
    }
    return -1;
}

class ArchiveDirectoryTest : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        static Archive::ArrayInitialiser const arrays[] = {
            {0, 0x80000000u, QStringLiteral("misc"), 4},
            {kNotes, 0x80000000u, QStringLiteral("notes"), kNoteCapacity},
            {0xFFFFFFFFu, 0, QString(), 0},
        };
        openDatabase(testDatabaseDescription(QStringLiteral("directory"), 502), arrays);
    }

    // Inserts a note of that value in a committed edit; returns the number used.
    decimal insertCommitted(decimal number, int value, Archive::ObjectId* id = nullptr)
    {
        // NoId leaves the choice of id to the insertion, which writes the id it used back into
        // this variable.
        Archive::ObjectId newId = Archive::NoId;
        m_db->createContext();
        // If this throws, the commit below is skipped and the context stays open, so inserts that
        // are expected to fail are written out in the tests instead.
        decimal const used = m_directory.insert(number, Archive::ObjectPtr<Note>(new Note(value)), newId);
        m_db->commitContext();
        if (id)
            *id = newId;
        return used;
    }

    // Reads the array directly, without the directory. A result of -1 means there is no such
    // object, so notes in these tests hold values of zero or more.
    int storedValue(Archive::ObjectId id)
    {
        Archive::ConstObjectPtr<Note> const note = m_db->get(kNotes, id);
        return note ? note->value : -1;
    }

    // Lists the pairs in iteration order, which the tests expect to be ascending by number and not
    // by time of insertion.
    std::vector<std::pair<decimal, Archive::ObjectId>> entries() const
    {
        std::vector<std::pair<decimal, Archive::ObjectId>> listed;
        for (auto it = m_directory.begin(); it != m_directory.end(); ++it)
            listed.emplace_back(it.number(), it.id());
        return listed;
    }

    NoteDirectory m_directory;
};

TEST_F(ArchiveDirectoryTest, InsertionNumbersTheObjects)
{
    struct Case {
        decimal asked;
        decimal used;
    };
    // Infinity takes the lowest free whole number from 1; other numbers
    // stay as given, fractions and gaps included.
    Case const cases[] = {{kAny, 1}, {3, 3}, {kAny, 2}, {kAny, 4}};
    std::vector<Archive::ObjectId> ids;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.asked);
        Archive::ObjectId id = Archive::NoId;
        EXPECT_EQ(insertCommitted(c.asked, int(c.used), &id), c.used);
        EXPECT_EQ(m_directory.getId(c.used), id);
        EXPECT_EQ(m_directory.numberOf(id), c.used);
        EXPECT_EQ(storedValue(id), int(c.used));
        ids.push_back(id);
    }
    // The ids are kept in order of insertion, so number 2 belongs to the third insert and number 3
    // to the second.
    EXPECT_EQ(entries(), (std::vector<std::pair<decimal, Archive::ObjectId>>{
                             {1, ids[0]}, {2, ids[2]}, {3, ids[1]}, {4, ids[3]}}));

    EXPECT_EQ(NoteDirectory().lowestFreeNumber(), 1);
}

TEST_F(ArchiveDirectoryTest, ExplicitIdsAndTheLowestFreeNumberAroundFractions)
{
    // A preset id is a request: insert must use it and leave the variable as it is.
    Archive::ObjectId id = 2;
    EXPECT_EQ(insertCommitted(1, 10), 1);
    m_db->createContext();
    EXPECT_EQ(m_directory.insert(1.5, Archive::ObjectPtr<Note>(new Note(15)), id), 1.5);
    EXPECT_EQ(id, 2u);
    m_db->commitContext();
    EXPECT_EQ(storedValue(2), 15);
    EXPECT_EQ(insertCommitted(2, 20), 2);
    // With 1, 1.5 and 2 in use the answer is 3; the fraction neither takes up a whole number nor
    // ends the search.
    EXPECT_EQ(m_directory.lowestFreeNumber(), 3);
    EXPECT_EQ(insertCommitted(kAny, 30), 3);
}

TEST_F(ArchiveDirectoryTest, UsedNumbersAndFullArraysChangeNothing)
{
    Archive::ObjectId first = Archive::NoId;
    insertCommitted(2, 1, &first);

    m_db->createContext();
    Archive::ObjectId id = Archive::NoId;
    EXPECT_EQ(errorOf([&] { m_directory.insert(2, Archive::ObjectPtr<Note>(new Note(9)), id); }),
              Archive::DirectoryNumberUsedOnAdd);
    // The refused insert must not hand out an id, and the commit that follows must find nothing to
    // store: the array still holds one object.
    EXPECT_EQ(id, Archive::NoId);
    m_db->commitContext();
    EXPECT_EQ(Archive::getArrayObjectCount(kNotes, Archive::CurrentDatabase), 1);
    EXPECT_EQ(storedValue(first), 1);

    // Seven more notes join the one already there and fill the eight places.
    for (int n = 1; n < int(kNoteCapacity); ++n)
        insertCommitted(kAny, n);
    auto const full = entries();
    m_db->createContext();
    // Finding a free number is still possible here, but there is no id left. The directory must
    // not keep an entry for the note that failed.
    EXPECT_EQ(errorOf([&] { m_directory.insert(kAny, Archive::ObjectPtr<Note>(new Note), id); }),
              Archive::IdAllocationFailedOnAdd);
    m_db->cancelContext();
    EXPECT_EQ(entries(), full);
}

TEST_F(ArchiveDirectoryTest, TakeAndReinsertKeepNumberAndId)
{
    Archive::ObjectId id = Archive::NoId;
    insertCommitted(7, 70, &id);

    m_db->createContext();
    // An unused number gives an empty handle and no exception.
    EXPECT_FALSE(m_directory.take(8));
    Archive::ConstObjectPtr<Note> const taken = m_directory.take(7);
    m_db->commitContext();
    ASSERT_TRUE(taken);
    // The handle keeps the note readable after it has left the array, which is what makes a later
    // reinsert possible.
    EXPECT_EQ(taken->value, 70);
    EXPECT_EQ(storedValue(id), -1);
    EXPECT_FALSE(m_directory.contains(7));
    EXPECT_EQ(m_directory.numberOf(id), kAny);

    m_db->createContext();
    // No id is passed: the note goes back under the one it had before it was taken.
    m_directory.reinsert(7, taken);
    m_db->commitContext();
    EXPECT_EQ(storedValue(id), 70);
    EXPECT_EQ(m_directory.getId(7), id);
    EXPECT_EQ(m_directory.numberOf(id), 7);

    // An empty handle, or a number in use, is refused before the array is touched.
    m_db->createContext();
    Archive::ConstObjectPtr<Note> const again = m_directory.take(7);
    EXPECT_EQ(errorOf([&] { m_directory.reinsert(3, Archive::ConstObjectPtr<Note>()); }),
              Archive::DirectoryInvalidObject);
    m_db->commitContext();
    Archive::ObjectId other = Archive::NoId;
    insertCommitted(7, 1, &other);
    m_db->createContext();
    // A number in use gives the same code here as an empty handle, unlike insert, which reports
    // DirectoryNumberUsedOnAdd.
    EXPECT_EQ(errorOf([&] { m_directory.reinsert(7, again); }), Archive::DirectoryInvalidObject);
    m_db->cancelContext();
    EXPECT_EQ(m_directory.getId(7), other);
    EXPECT_EQ(storedValue(other), 1);
}

TEST_F(ArchiveDirectoryTest, TakingAnEntryWhoseObjectIsGoneDropsIt)
{
    Archive::ObjectId id = Archive::NoId;
    insertCommitted(1, 5, &id);
    m_db->createContext();
    // Removes the note behind the directory's back, leaving an entry that points to nothing.
    // Taking that entry returns an empty handle but must still erase it.
    Archive::removeObject(kNotes, m_db->get(kNotes, id), Archive::CurrentDatabase);
    EXPECT_FALSE(m_directory.take(1));
    m_db->commitContext();
    EXPECT_TRUE(entries().empty());
}

TEST_F(ArchiveDirectoryTest, Renumbering)
{
    Archive::ObjectId a = Archive::NoId;
    Archive::ObjectId b = Archive::NoId;
    insertCommitted(1, 1, &a);
    insertCommitted(2, 2, &b);
    // Both refused calls come before the successful one, so the list compared below also shows
    // that they changed nothing.
    EXPECT_EQ(errorOf([&] { m_directory.renumber(5, 6); }), Archive::DirectoryNumberNotUsed);
    EXPECT_EQ(errorOf([&] { m_directory.renumber(1, 2); }), Archive::DirectoryNumberUsedOnRenumber);
    // Runs without an open context. The entry moves behind number 2 in the order, while the id and
    // the stored note stay the same.
    m_directory.renumber(1, 9.5);
    EXPECT_EQ(entries(), (std::vector<std::pair<decimal, Archive::ObjectId>>{{2, b}, {9.5, a}}));
    EXPECT_EQ(m_directory.numberOf(a), 9.5);
    EXPECT_EQ(storedValue(a), 1);
}

TEST_F(ArchiveDirectoryTest, LookupsSeeTheOpenEdit)
{
    Archive::ObjectId id = Archive::NoId;
    insertCommitted(4, 40, &id);
    EXPECT_TRUE(m_directory.lookup(5) == m_directory.end());
    EXPECT_TRUE(m_directory.lookupId(id + 1) == m_directory.end());
    EXPECT_FALSE(m_directory.object(5));

    NoteDirectory::const_iterator const byId = m_directory.lookupId(id);
    ASSERT_TRUE(byId != m_directory.end());
    EXPECT_EQ(byId.number(), 4);
    EXPECT_EQ(byId.object()->value, 40);

    m_db->createContext();
    // The change is made inside the open context; lookups by number must return 41 until the
    // cancel brings back 40.
    Archive::ObjectPtr<Note> const edited(m_db->getMod(kNotes, id));
    edited->value = 41;
    EXPECT_EQ(m_directory.lookup(4).object()->value, 41);
    EXPECT_EQ(m_directory.object(4)->value, 41);
    m_db->cancelContext();
    EXPECT_EQ(m_directory.object(4)->value, 40);
}

// The words 0034 and 0035 open the base block and the directory. Each map then has the word 0008,
// a 32-bit count and its pairs: first number to id (1.0 to 3, 2.5 to 7), then id to number. In
// total 64 bytes.
QByteArray twoEntries()
{
    return QByteArray::fromHex("0034 0035"
                               "0008 00000002 3ff0000000000000 00000003 4004000000000000 00000007"
                               "0008 00000002 00000003 3ff0000000000000 00000007 4004000000000000");
}

TEST_F(ArchiveDirectoryTest, StreamsTheBaseBlockAndBothMaps)
{
    Archive::ObjectId three = 3;
    Archive::ObjectId seven = 7;
    m_db->createContext();
    m_directory.insert(1, Archive::ObjectPtr<Note>(new Note), three);
    m_directory.insert(2.5, Archive::ObjectPtr<Note>(new Note), seven);
    // The cancel discards the notes but not the directory's entries, and saving needs nothing more
    // than those.
    m_db->cancelContext();

    QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { m_directory.save(out); });
    EXPECT_EQ(bytes, twoEntries());
    // The same form in every format version.
    for (quint16 const version : {quint16(1), quint16(403), quint16(502)}) {
        SCOPED_TRACE(version);
        NoteDirectory read;
        EXPECT_EQ(readFrom(bytes, version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.numberToId(), m_directory.numberToId());
        EXPECT_EQ(read.idToNumber(), m_directory.idToNumber());
    }

    // The copy has the same entries but no object id of its own. clone returns a plain pointer
    // that the caller has to delete.
    std::unique_ptr<NoteDirectory> const copy(m_directory.clone());
    EXPECT_EQ(copy->getObjectId(), Archive::NoId);
    EXPECT_EQ(copy->numberToId(), m_directory.numberToId());
    EXPECT_EQ(copy->getInstanceTag(), 4001u);
}

TEST_F(ArchiveDirectoryTest, DamagedStreamsFailCleanly)
{
    struct Case {
        char const* name;
        QByteArray bytes;
    };
    // The cut at 20 bytes falls inside the first pair: 4 bytes of tags, 6 of map header, 8 for the
    // number and 2 of the 4 id bytes. The oversized count is followed by a single pair, so reading
    // has to stop at the end of the data with a std::runtime_error.
    Case const cases[] = {
        {"no base block", twoEntries().mid(2)},
        {"no directory tag", QByteArray::fromHex("0034") + twoEntries().mid(4)},
        {"another tag for the directory", QByteArray::fromHex("0034 0036") + twoEntries().mid(4)},
        {"truncated in the first map", twoEntries().left(20)},
        {"truncated in the second map", twoEntries().left(twoEntries().size() - 1)},
        {"a count far beyond the data", QByteArray::fromHex("0034 0035 0008 7fffffff 3ff0000000000000 00000003")},
        {"empty", QByteArray()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        NoteDirectory read;
        EXPECT_THROW(readFrom(c.bytes, 502, [&](InStream& in) { read.load(in); }), std::runtime_error);
    }
}

} // namespace
} // namespace ArchiveDirectoryTestCases
