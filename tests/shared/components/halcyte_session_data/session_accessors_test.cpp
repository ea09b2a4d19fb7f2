/*
 * Drives the typed read and write accessors against a session database made anew for every test.
 * The tests set up array content with direct edits, act through readers and transactions, and then
 * compare the stored objects as text rows. SettingsRecord objects are kept in array 3 and
 * WideRecord objects in array 2, and an object of another class may sit in either. Edits made in a
 * transaction reach the arrays and the change callbacks when it commits; one destroyed without a
 * commit leaves no trace. The accessors are given just a session number, so the database must
 * exist before they are used.
 */
#include "session_test_records.h"

#include <halcyte_session_data/database_wrapper/archive_read_accessor.h>
#include <halcyte_session_data/database_wrapper/archive_write_accessor.h>
#include <halcyte_session_data/halcyte_session_database.h>

#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>

#include <gorvik_core/bitvector.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace SessionAccessorsTestCases {

namespace {

using namespace DatabaseWrapper;
using Reader = ArchiveInterface::ReadAccessor<SettingsRecord>;
using Writer = ArchiveInterface::WriteAccessor<SettingsRecord>;
using SettingsId = SessionObjectId<SettingsRecord>;
using WideId = SessionObjectId<WideRecord>;

// The fixture's database is built without this number, yet the accessors and the direct Archive
// calls find it by this value, so it must match the number the database registers itself under.
constexpr unsigned int kSession = 65000;

// A fresh session database per test, edited directly to set the scene.
class SessionAccessorsTest : public ::testing::Test
{
protected:
    // Puts the object at the id of the array in a committed edit of its own.
    template <typename T>
    static void put(unsigned int arrayId, unsigned int objId, T* object)
    {
        // The edit has to be open before the object is added, and the commit comes last. Callers
        // pass a bare new and do not delete it, as the ObjectPtr takes the object over.
        Archive::EditContext context(false, kSession);
        Archive::addObject(arrayId, objId, Archive::ObjectPtr<Archive::ObjectBase>(object), kSession);
        context.commit();
    }
    // Array content as "id:class:text" rows.
    static std::vector<std::string> contents(unsigned int arrayId)
    {
        std::vector<std::string> rows;
        // The iterator starts ahead of the first object, so next() has to succeed before current()
        // is read. An empty array gives no rows.
        Archive::TypedObjectIterator<Archive::ObjectBase> objects = Archive::getIterator(arrayId, kSession);
        while (objects.next()) {
            Archive::ObjectBase const* object = objects.current().get();
            QString text;
            // An array can hold several classes, hence the casts one after another. An object of
            // some further class would still get its row, with empty text.
            if (auto const* s = dynamic_cast<SettingsRecord const*>(object))
                text = s->text;
            else if (auto const* w = dynamic_cast<WideRecord const*>(object))
                text = w->text;
            else if (auto const* o = dynamic_cast<OtherRecord const*>(object))
                text = o->text;
            // A WideRecord holding "five" at id 5 becomes "5:9474:five", so a row shows a wrong
            // class as well as a wrong id or text.
            rows.push_back(std::to_string(object->getObjectId()) + ":" + std::to_string(object->getInstanceTag()) +
                           ":" + text.toStdString());
        }
        return rows;
    }
    static std::string bits(bitvector const& v)
    {
        std::string out;
        // Bit 0 is written first. The length counts too: "0" is one clear bit, while a vector
        // without bits gives an empty string.
        for (std::size_t i = 0; i < v.size(); ++i)
            out += v.test(i) ? '1' : '0';
        return out;
    }

    // Google Test builds a new fixture object for each test, so no objects carry over. The
    // accessors and transactions are locals of the test bodies and are gone before this member is
    // destroyed.
    HalcyteSessionDatabase m_session{QUuid::createUuid()};
};

TEST_F(SessionAccessorsTest, IndexesAndGetSeeOnlyTheirClass)
{
    // The two flags choose what is put at id 0 of array 3; indexes is the expected bit string.
    struct Case {
        char const* name;
        bool settings;
        bool other;
        char const* indexes;
    };
    Case const cases[] = {
        {"empty array", false, false, "0"},
        {"the settings at id 0", true, false, "1"},
        {"another class at id 0", false, true, "0"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.settings)
            put(3, 0, new SettingsRecord(QStringLiteral("mail")));
        if (c.other)
            put(3, 0, new OtherRecord(QStringLiteral("stranger")));
        Reader const reader(kSession);
        // An empty array still yields one clear bit, not an empty vector. With OtherRecord at id 0
        // the slot is taken, but the bit stays clear because the class does not match.
        EXPECT_EQ(bits(reader.getIndexes()), c.indexes);
        // The lookup filters by class as well: an OtherRecord at id 0 gives a null pointer, not a
        // wrongly typed one.
        Archive::ConstObjectPtr<SettingsRecord> const found = reader.get(SettingsId(0));
        EXPECT_EQ(bool(found), c.settings);
        if (found) {
            EXPECT_EQ(found->text, QStringLiteral("mail"));
        }
        EXPECT_FALSE(reader.get(SettingsId(5))) << "beyond the array";
        EXPECT_FALSE(reader.get(SettingsId())) << "no object";
        // The cases share one database, so id 0 must be free again before the next case puts its
        // object there. In the first case nothing was stored, which the check for null covers.
        Archive::EditContext context(false, kSession);
        if (Archive::get(3, 0, kSession))
            Archive::removeObject(3, Archive::get(3, 0, kSession), kSession);
        context.commit();
    }
}

TEST_F(SessionAccessorsTest, IndexesNeverGrowPastTheFirstBit)
{
    put(2, 4, new WideRecord(QStringLiteral("far")));
    ArchiveInterface::ReadAccessor<WideRecord> const reader(kSession);
    // The object at id 4 does not show, and the vector does not grow to reach it. The bits
    // therefore cannot be used to list the ids in an array that holds many objects.
    EXPECT_EQ(bits(reader.getIndexes()), "0");
    put(2, 0, new WideRecord(QStringLiteral("near")));
    // The same reader sees the object put after it was made, so the indexes are worked out at the
    // time of the call.
    EXPECT_EQ(bits(reader.getIndexes()), "1");
}

TEST_F(SessionAccessorsTest, CallbacksRunInOrderWithTheTypedChange)
{
    Reader reader(kSession);
    std::vector<std::string> heard;
    // Makes a callback that logs the sizes of the three lists under its own name, for example
    // "first +0 -1 ~0" for one removal. It holds heard by reference, so heard is declared before
    // the registrations and cleared between steps.
    auto const listener = [&heard](char const* who) {
        return [&heard, who](Archive::ArrayChange<SettingsRecord> const& change) {
            heard.push_back(std::string(who) + " +" + std::to_string(change.added.size()) + " -" +
                            std::to_string(change.removed.size()) + " ~" + std::to_string(change.changed.size()));
        };
    };
    // Stored before a callback exists, so nothing is heard; it also supplies the object that the
    // modification below needs.
    put(3, 0, new SettingsRecord(QStringLiteral("before listening")));
    EXPECT_TRUE(heard.empty());

    reader.addChangeCallback(listener("first"));
    reader.addChangeCallback(listener("second"));
    Writer writer(kSession);
    std::unique_ptr<SessionTransaction<SettingsRecord>> transaction = writer.createTransaction();
    // The return value tells whether an object was missing, so false means that the change was
    // applied.
    EXPECT_FALSE(transaction->modifyObject(SettingsId(0), [](SettingsId const&, SettingsRecord& s) {
        s.text = QStringLiteral("changed");
    }));
    transaction->commit();
    // The calls have been made by the time commit() returns, in the order of registration. A
    // modified object counts as changed, not as one removed and one added.
    EXPECT_EQ(heard, (std::vector<std::string>{"first +0 -0 ~1", "second +0 -0 ~1"}));
    heard.clear();

    transaction = writer.createTransaction();
    transaction->removeObject(SettingsId(0));
    transaction->commit();
    // The finished transaction is destroyed before put() opens an edit of its own on the same
    // session.
    transaction.reset();
    EXPECT_EQ(heard, (std::vector<std::string>{"first +0 -1 ~0", "second +0 -1 ~0"}));
    heard.clear();

    put(3, 0, new OtherRecord(QStringLiteral("stranger")));
    // Being called is no proof that a SettingsRecord changed; a listener has to look at the lists.
    EXPECT_EQ(heard, (std::vector<std::string>{"first +0 -0 ~0", "second +0 -0 ~0"}))
        << "another class's change arrives with empty lists";
}

TEST_F(SessionAccessorsTest, ADestroyedReaderHearsNothing)
{
    int calls = 0;
    {
        // The reader lives just for this block, while the database and the counter outlive it. Its
        // destructor must take the callback off, or the commit below would still reach it.
        Reader reader(kSession);
        reader.addChangeCallback([&calls](Archive::ArrayChange<SettingsRecord> const&) { ++calls; });
        put(3, 0, new SettingsRecord(QStringLiteral("one")));
    }
    // Shows that the callback did work while the reader lived; without this, the last check could
    // pass with a callback that was never connected.
    EXPECT_EQ(calls, 1);
    Writer writer(kSession);
    auto transaction = writer.createTransaction();
    transaction->removeObject(SettingsId(0));
    transaction->commit();
    EXPECT_EQ(calls, 1);
}

TEST_F(SessionAccessorsTest, AddsUnderTheIdTheDatabaseChose)
{
    Writer writer(kSession);
    auto transaction = writer.createTransaction();
    SettingsRecord settings(QStringLiteral("recipients"));
    // The id is known as soon as the object is added, before the commit. The array is empty, so
    // the first id is 0.
    SettingsId const id = transaction->addObject(std::move(settings));
    EXPECT_EQ(id, SettingsId(0));
    EXPECT_TRUE(settings.text.isEmpty()) << "moved from";
    transaction->commit();
    transaction.reset();
    // 9473 is the class tag of SettingsRecord, so the row proves id, class and moved text
    // together.
    EXPECT_EQ(contents(3), (std::vector<std::string>{"0:9473:recipients"}));

    ArchiveInterface::WriteAccessor<WideRecord> wide(kSession);
    auto more = wide.createTransaction();
    WideId const a = more->addObject(WideRecord(QStringLiteral("a")));
    WideId const b = more->addObject(WideRecord(QStringLiteral("b")));
    // Two adds in one transaction must get different ids although neither is committed yet. The
    // values themselves are left open; the check on b shows that the second id leads to the second
    // text.
    EXPECT_NE(a, b);
    more->commit();
    EXPECT_EQ(ArchiveInterface::ReadAccessor<WideRecord>(kSession).get(b)->text, QStringLiteral("b"));
}

TEST_F(SessionAccessorsTest, ModifyingAMissingObjectReportsItAndCallsNothing)
{
    // Leaves ids 1 and 5 with the wanted class, 7 with another class, and the ids between them
    // free.
    put(2, 1, new WideRecord(QStringLiteral("one")));
    put(2, 5, new WideRecord(QStringLiteral("five")));
    put(2, 7, new OtherRecord(QStringLiteral("seven")));
    ArchiveInterface::WriteAccessor<WideRecord> writer(kSession);
    std::vector<unsigned int> visited;
    // Records the visit and also changes the text, so that an edit which wrongly survived a
    // dropped transaction would show up as "!" in the rows.
    auto const mark = [&visited](WideId const& id, WideRecord& record) {
        visited.push_back(id.value());
        record.text += QStringLiteral("!");
    };

    struct Case {
        char const* name;
        std::vector<unsigned int> ids;
        bool missing;
        std::vector<unsigned int> visited;
    };
    // Ids are handed over as bits, so {5, 1} is visited as 1, 5. In {1, 3, 5} the missing 3 makes
    // the result true but does not stop the visit to 5. Id 7 is occupied, yet counts as missing
    // because its class differs.
    Case const cases[] = {
        {"none", {}, false, {}},
        {"all present", {5, 1}, false, {1, 5}},
        {"one missing", {1, 3, 5}, true, {1, 5}},
        {"another class", {7}, true, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        visited.clear();
        // Eight bits are enough for the highest id used, 7. The case without ids passes a vector
        // of length zero.
        bitvector ids(c.ids.empty() ? 0 : 8);
        for (unsigned int id : c.ids)
            ids.set(id);
        // Destroyed uncommitted at the end of every round, which lets each case start from the
        // same texts.
        auto transaction = writer.createTransaction();
        EXPECT_EQ(transaction->modifyObjects(ids, mark), c.missing);
        EXPECT_EQ(visited, c.visited);
    }
    EXPECT_EQ(contents(2), (std::vector<std::string>{"1:9474:one", "5:9474:five", "7:9475:seven"}))
        << "nothing was committed";

    visited.clear();
    auto transaction = writer.createTransaction();
    // Asking for a missing object does not spoil the transaction: the change to id 5 that follows
    // is still committed.
    EXPECT_TRUE(transaction->modifyObject(WideId(3), mark));
    EXPECT_FALSE(transaction->modifyObject(WideId(5), mark));
    EXPECT_EQ(visited, (std::vector<unsigned int>{5}));
    transaction->commit();
    // Id 5 carries a single "!", although mark also ran on it in two of the dropped transactions
    // above.
    EXPECT_EQ(contents(2), (std::vector<std::string>{"1:9474:one", "5:9474:five!", "7:9475:seven"}));
}

TEST_F(SessionAccessorsTest, ADroppedTransactionLeavesTheDatabaseAsItWas)
{
    put(2, 0, new WideRecord(QStringLiteral("kept")));
    put(2, 2, new WideRecord(QStringLiteral("also kept")));
    std::vector<std::string> const before = contents(2);
    ArchiveInterface::ReadAccessor<WideRecord> reader(kSession);
    int calls = 0;
    reader.addChangeCallback([&calls](Archive::ArrayChange<WideRecord> const&) { ++calls; });
    {
        // One transaction collects an add, a removal and a modification, then goes out of scope
        // uncommitted, so all three kinds of edit have to be undone.
        ArchiveInterface::WriteAccessor<WideRecord> writer(kSession);
        auto transaction = writer.createTransaction();
        transaction->addObject(WideRecord(QStringLiteral("new")));
        transaction->removeObject(WideId(2));
        transaction->modifyObject(WideId(0), [](WideId const&, WideRecord& r) { r.text = QStringLiteral("lost"); });
    }
    EXPECT_EQ(contents(2), before);
    EXPECT_EQ(calls, 0);
    // The dropped transaction must close its edit context too, not just discard the changes.
    EXPECT_FALSE(Archive::EditContext::contextExists(kSession));
    // The database takes the next edit as usual.
    ArchiveInterface::WriteAccessor<WideRecord> writer(kSession);
    auto next = writer.createTransaction();
    next->removeObject(WideId(2));
    next->commit();
    // The text at id 0 is still "kept", not "lost", and the one call counted next belongs to this
    // commit alone.
    EXPECT_EQ(contents(2), (std::vector<std::string>{"0:9474:kept"}));
    EXPECT_EQ(calls, 1);
}

} // namespace

} // namespace SessionAccessorsTestCases
