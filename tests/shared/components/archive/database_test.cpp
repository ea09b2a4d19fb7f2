/*
 * Exercises the life of an edit context on one database: edits are collected per thread as
 * records, and a commit checks them against the stored sequence numbers before applying them, or
 * fails and leaves the stored objects as they were. Tests store values with addValues, edit
 * through m_db and read back with committedValue or get, which look past the open context. A
 * RecordingController turns the calls it receives into text, so that the order of steps can be
 * compared as a list; it lives on the test's stack and has to be taken out of the database before
 * the test ends. Remote edits enter as hand-built record lists and are checked and applied without
 * the controller.
 */
#include "database_fixture.h"

#include <archive/archive_array.h>
#include <archive/controller.h>
#include <archive/edit_record_list.h>
#include <archive/object_access.h>
#include <archive/thread_key.h>

#include <debug_capture.h>

#include <QSignalSpy>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Archive::ConstObjectPtr;
using Archive::NoId;
using Archive::ObjectBase;
using Archive::ObjectPtr;

ObjectPtr<ObjectBase> newValue(int v)
{
    return ObjectPtr<ObjectBase>(new TestValue(v));
}

// Logs every controller call as text.
class RecordingController : public Archive::Controller
{
public:
    void beginEdit(unsigned int) override { calls.push_back("begin"); }
    void endEdit() override { calls.push_back("end"); }
    void cancelEdit() override { calls.push_back("cancel"); }
    void allocateId(unsigned int arrayId, unsigned int objId) override { log("allocate", arrayId, objId); }
    void recoverId(unsigned int arrayId, unsigned int objId) override { log("recover", arrayId, objId); }
    void objectChanged(unsigned int arrayId, Archive::PointerBase& object) override
    {
        // The sequence number is the one the object has after the commit, so a first change of a
        // fresh object is logged with @2.
        log("changed", arrayId, object.object()->getObjectId(), object.getSequenceNum());
    }
    void objectInserted(unsigned int arrayId, Archive::PointerBase& object) override
    {
        log("inserted", arrayId, object.object()->getObjectId(), object.getSequenceNum());
    }
    void objectRemoved(unsigned int arrayId, unsigned int objId, unsigned int sequence) override
    {
        // Here the object is gone already, so its id and sequence number arrive as plain numbers.
        log("removed", arrayId, objId, sequence);
    }

    std::vector<std::string> calls;

private:
    // A negative sequence means that the call has none and leaves the suffix out: ("changed", 0,
    // 1, 2) becomes "changed 0:1 @2", while ("allocate", 0, 7) becomes "allocate 0:7".
    void log(char const* what, unsigned int arrayId, unsigned int objId, int sequence = -1)
    {
        std::string text = std::string(what) + " " + std::to_string(arrayId) + ":" + std::to_string(objId);
        if (sequence >= 0)
            text += " @" + std::to_string(sequence);
        calls.push_back(text);
    }
};

using Calls = std::vector<std::string>;

TEST_F(DatabaseTest, MisuseRaisesItsCode)
{
    std::vector<unsigned int> const ids = addValues({10, 20});
    ConstObjectPtr<ObjectBase> const first = m_db->get(kValues, ids[0]);

    // withContext decides whether the loop opens a context before the call. An objId of NoId means
    // that the error names no object, even where the call was given an id.
    struct Case {
        char const* name;
        bool withContext;
        std::function<void()> call;
        int code;
        unsigned int arrayId;
        unsigned int objId;
    };
    // The two stored objects have the ids 0 and 1 and sequence number 1. An id set before
    // addObject asks for exactly that id, so 1 collides with a live object and 100 lies just past
    // the last valid id, 99. Slot 50 is empty, and a replacement that expects sequence 7 does not
    // match the stored 1.
    Case const cases[] = {
        {"second context", true, [&] { m_db->createContext(); }, 13, NoId, NoId},
        {"getMod without context", false, [&] { m_db->getMod(kValues, 0); }, 14, kValues, 0},
        {"add without context", false, [&] { unsigned int id = NoId; m_db->addObject(kValues, id, newValue(1)); },
         14, kValues, NoId},
        {"remove without context", false, [&] { m_db->removeObject(kValues, first); }, 14, kValues, ids[0]},
        {"dependency without context", false, [&] { m_db->setDependency(kValues); }, 14, kValues, NoId},
        {"getMod of unknown array", true, [&] { m_db->getMod(7, 0); }, 8, 7, NoId},
        {"add with id in use", true, [&] { unsigned int id = ids[1]; m_db->addObject(kValues, id, newValue(1)); },
         16, kValues, NoId},
        {"add beyond capacity", true, [&] { unsigned int id = 100; m_db->addObject(kValues, id, newValue(1)); },
         16, kValues, NoId},
        {"add empty handle", true, [&] { unsigned int id = NoId; m_db->addObject(kValues, id, ObjectPtr<ObjectBase>()); },
         0, kValues, NoId},
        {"remove empty handle", true, [&] { m_db->removeObject(kValues, ConstObjectPtr<ObjectBase>()); }, 19,
         kValues, NoId},
        {"restore empty handle", true, [&] { m_db->restoreObject(kValues, ConstObjectPtr<ObjectBase>()); }, 23,
         kValues, NoId},
        {"restore live object", true, [&] { m_db->restoreObject(kValues, first); }, 22, kValues, ids[0]},
        {"replace missing object", true, [&] { m_db->replaceObject(kValues, 50, 0, first); }, 26, kValues, 50},
        {"replace stale sequence", true, [&] { m_db->replaceObject(kValues, ids[0], 7, first); }, 27, kValues,
         ids[0]},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withContext)
            m_db->createContext();
        try {
            c.call();
            // Reached only if the call returned normally; without it a case that raises nothing
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (Archive::archive_exception const& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.databaseId(), m_dbId);
            EXPECT_EQ(error.arrayId(), c.arrayId);
            EXPECT_EQ(error.objectId(), c.objId);
        }
        EXPECT_EQ(m_db->contextExists(), c.withContext) << "a failed edit leaves the context open";
        if (c.withContext) {
            // The record list exists only while the thread has a context, so it is looked up
            // inside this branch.
            EXPECT_TRUE(m_db->findRecordList(Archive::currentThreadKey())->empty()) << "nothing recorded";
            // The context must go before the next case, whose own createContext would otherwise
            // raise 13.
            m_db->cancelContext();
        }
    }
}

TEST_F(DatabaseTest, EditsAfterEditingInTheContextAreRefused)
{
    std::vector<unsigned int> const ids = addValues({10});
    ConstObjectPtr<ObjectBase> const stored = m_db->get(kValues, ids[0]);
    m_db->createContext();
    // Taking the copy already records an edit of the object, though no value is changed. That
    // record is what replaceObject runs into, even with the right sequence number.
    ObjectPtr<ObjectBase> const copy = m_db->getMod(kValues, ids[0]);
    EXPECT_EQ(errorOf([&] { m_db->replaceObject(kValues, ids[0], stored.getSequenceNum(), stored); }),
              Archive::ReplacedObjectHasEdits);
    // The removal leaves a record for the object in the context, and a restore of the same object
    // is refused because of it.
    m_db->removeObject(kValues, copy);
    EXPECT_EQ(errorOf([&] { m_db->restoreObject(kValues, stored); }), Archive::RestoredObjectHasEdits);
}

TEST_F(DatabaseTest, GetModHandsOutOneCopyPerContext)
{
    std::vector<unsigned int> const ids = addValues({10});
    m_db->createContext();
    ObjectPtr<TestValue> const first = m_db->getMod(kValues, ids[0]);
    // The second call finds the record made by the first and returns the same copy, so changes
    // made through either handle end up in one object.
    ObjectPtr<TestValue> const second = m_db->getMod(kValues, ids[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_NE(first.get(), m_db->get(kValues, ids[0]).object()) << "a copy, never the stored object";
    EXPECT_EQ(first->getObjectId(), ids[0]);
    EXPECT_EQ(m_db->findRecordList(Archive::currentThreadKey())->size(), 1u);

    // An empty slot is no error here: the handle comes back empty and no record is added, as the
    // unchanged size below shows.
    EXPECT_FALSE(m_db->getMod(kValues, 50)) << "an empty slot";
    EXPECT_EQ(m_db->findRecordList(Archive::currentThreadKey())->size(), 1u);

    first->value = 11;
    EXPECT_EQ(committedValue(ids[0]), 10) << "invisible before the commit";
    // getFromContext prefers the context's own copy to the stored object, so this thread reads 11
    // while the committed value is still 10.
    EXPECT_EQ(ConstObjectPtr<TestValue>(m_db->getFromContext(kValues, ids[0]))->value, 11);
    m_db->commitContext();
    EXPECT_EQ(committedValue(ids[0]), 11);
    // Adding the object gave it sequence number 1, and the committed change raises it by one.
    EXPECT_EQ(m_db->get(kValues, ids[0]).getSequenceNum(), 2u);
}

TEST_F(DatabaseTest, RemovalIsSeenOnlyFromTheContext)
{
    std::vector<unsigned int> const ids = addValues({10});
    m_db->createContext();
    ConstObjectPtr<ObjectBase> const stored = m_db->get(kValues, ids[0]);
    m_db->removeObject(kValues, stored);
    // Repeating a removal must neither raise an error nor add a second record.
    m_db->removeObject(kValues, stored); // again: nothing more
    EXPECT_EQ(m_db->findRecordList(Archive::currentThreadKey())->size(), 1u);
    EXPECT_FALSE(m_db->getFromContext(kValues, ids[0]));
    EXPECT_TRUE(m_db->get(kValues, ids[0]));

    bool otherSees = false;
    // The other thread has no context, so its getFromContext falls back to the stored object.
    // Joining at once makes otherSees ready to read.
    std::thread([&] { otherSees = bool(m_db->getFromContext(kValues, ids[0])); }).join();
    EXPECT_TRUE(otherSees);

    m_db->commitContext();
    EXPECT_FALSE(m_db->get(kValues, ids[0]));
    EXPECT_EQ(Archive::getArrayObjectCount(kValues, m_dbId), 0);
}

TEST_F(DatabaseTest, RemovingAnOlderVersionThanTheContextsCopyIsRefused)
{
    std::vector<unsigned int> const ids = addValues({10});
    ConstObjectPtr<ObjectBase> const old = m_db->get(kValues, ids[0]);
    // This commit moves the stored object to sequence 2, while the handle taken before still says
    // 1. The copy made below is based on 2, so a removal through the old handle names a version
    // the context did not edit.
    edit([&] { ObjectPtr<TestValue>(m_db->getMod(kValues, ids[0]))->value = 11; });
    m_db->createContext();
    m_db->getMod(kValues, ids[0]);
    EXPECT_EQ(errorOf([&] { m_db->removeObject(kValues, old); }), Archive::SequenceMismatchOnRemove);
}

TEST_F(DatabaseTest, AddThenRemoveGivesTheIdBack)
{
    RecordingController controller;
    m_db->setController(&controller);
    m_db->createContext();
    unsigned int id = NoId;
    ObjectPtr<ObjectBase> const added = newValue(5);
    m_db->addObject(kValues, id, added);
    EXPECT_EQ(id, 0u);
    // Addition and removal cancel out within the context, which leaves the commit with nothing but
    // an id to give back.
    m_db->removeObject(kValues, added);
    m_db->commitContext();
    m_db->setController(nullptr);

    // The id is announced when addObject reserves it, ahead of the commit. Within the commit there
    // is neither an insertion nor a removal, only the return of the id.
    EXPECT_EQ(controller.calls, (Calls{"allocate 0:0", "begin", "recover 0:0", "end"}));
    EXPECT_EQ(Archive::getArrayObjectCount(kValues, m_dbId), 0);
    // isWaiting is true for an id that is free to be handed out again.
    EXPECT_TRUE(m_db->findArray(kValues)->idAllocator().isWaiting(0));
    EXPECT_FALSE(m_db->isModified()) << "nothing was applied";
}

TEST_F(DatabaseTest, ControllerSeesEveryStepOfACommit)
{
    std::vector<unsigned int> const ids = addValues({10, 20});
    RecordingController controller;
    m_db->setController(&controller);
    edit([&] {
        // The change is made to the later object first, so that the log shows the order of the
        // edits and not that of the ids.
        ObjectPtr<TestValue>(m_db->getMod(kValues, ids[1]))->value = 21;
        m_db->removeObject(kValues, m_db->get(kValues, ids[0]));
        // A preset id is a request for that id, here one that leaves a gap after 0 and 1.
        unsigned int id = 7;
        m_db->addObject(kValues, id, newValue(70));
    });
    // A changed object is logged with its new sequence number 2, the removed one with the number
    // it last had, and the inserted one starts at 1.
    EXPECT_EQ(controller.calls, (Calls{"allocate 0:7", "begin", "changed 0:1 @2", "removed 0:0 @1",
                                       "inserted 0:7 @1", "end"}));

    controller.calls.clear();
    m_db->createContext();
    unsigned int id = NoId;
    m_db->addObject(kValues, id, newValue(1));
    m_db->cancelContext();
    // The new id follows 7, the highest handed out so far, and does not fill the gap from 2 to 6.
    EXPECT_EQ(controller.calls, (Calls{"allocate 0:8", "recover 0:8"})) << "a cancel announces nothing else";

    controller.calls.clear();
    m_db->createContext();
    m_db->commitContext();
    EXPECT_TRUE(controller.calls.empty()) << "an empty context reports nothing";
    EXPECT_FALSE(m_db->contextExists());
    m_db->setController(nullptr);
}

TEST_F(DatabaseTest, ConflictingCommitsOneWinsTheOtherChangesNothing)
{
    std::vector<unsigned int> const ids = addValues({10, 20});
    RecordingController controller;
    m_db->setController(&controller);

    // This thread copies both objects and adds one; meanwhile another thread
    // commits a change of object 0.
    m_db->createContext();
    // Both copies are based on sequence 1. Only object 0 is changed elsewhere, so object 1 would
    // pass by itself and shows whether a failing commit is dropped as a whole.
    ObjectPtr<TestValue>(m_db->getMod(kValues, ids[0]))->value = 12;
    ObjectPtr<TestValue>(m_db->getMod(kValues, ids[1]))->value = 22;
    unsigned int added = NoId;
    m_db->addObject(kValues, added, newValue(30));
    // The other thread commits in a context of its own, which brings object 0 to sequence 2. It is
    // joined before this thread commits, so the outcome does not depend on timing.
    std::thread([&] { edit([&] { ObjectPtr<TestValue>(m_db->getMod(kValues, ids[0]))->value = 11; }); }).join();
    // Drops the calls for the id reserved above and for the other thread's commit, leaving just
    // those of the failing commit.
    controller.calls.clear();

    int const code = errorOf([&] { m_db->commitContext(); });
    m_db->setController(nullptr);

    EXPECT_EQ(code, Archive::CommitFailure);
    EXPECT_FALSE(m_db->contextExists());
    EXPECT_EQ(committedValue(ids[0]), 11);
    EXPECT_EQ(committedValue(ids[1]), 20) << "nothing half-applied";
    EXPECT_FALSE(m_db->get(kValues, added));
    EXPECT_TRUE(m_db->findArray(kValues)->idAllocator().isWaiting(added)) << "the added id went back";
    // The check fails before anything is applied, so no "changed" appears, not even for object 1.
    // The reserved id 2 is returned between begin and cancel.
    EXPECT_EQ(controller.calls, (Calls{"begin", "recover 0:2", "cancel"}));
}

TEST_F(DatabaseTest, TwoThreadsCopyingTheSameObjectOnlyTheFirstCommitWins)
{
    std::vector<unsigned int> const ids = addValues({10});
    // -2 is neither success (-1) nor an error code, so a worker that never stored its result would
    // show up in the comparison.
    std::vector<int> codes(2, -2);
    // Both take their copies before either commits.
    std::mutex mutex;
    std::condition_variable copied;
    int copies = 0;
    auto worker = [&](int index) {
        m_db->createContext();
        ObjectPtr<TestValue>(m_db->getMod(kValues, ids[0]))->value = 100 + index;
        {
            // The inner scope releases the mutex before it is locked again for the commit; locking
            // it twice in one thread would be undefined behaviour.
            std::unique_lock<std::mutex> lock(mutex);
            ++copies;
            copied.notify_all();
            // The predicate covers spurious wakeups and also lets the thread that arrives second
            // pass without waiting.
            copied.wait(lock, [&] { return copies == 2; });
        }
        std::unique_lock<std::mutex> lock(mutex); // commit one after the other
        codes[index] = errorOf([&] { m_db->commitContext(); });
    };
    std::thread a(worker, 0);
    std::thread b(worker, 1);
    a.join();
    b.join();
    // Either thread may win, so the codes are sorted to put the success first. For the same reason
    // both 100 and 101 are accepted as the value.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{-1, Archive::CommitFailure}));
    int const value = committedValue(ids[0]);
    EXPECT_TRUE(value == 100 || value == 101);
    // Exactly one change was applied: from 1 to 2, not to 3.
    EXPECT_EQ(m_db->get(kValues, ids[0]).getSequenceNum(), 2u);
}

TEST_F(DatabaseTest, DependencyFailsWhenTheArrayChanged)
{
    std::vector<unsigned int> const ids = addValues({10});
    m_db->createContext();
    // The context edits kLarge only, but the dependency makes its commit rely on kValues staying
    // as it is now.
    m_db->setDependency(kValues);
    unsigned int added = NoId;
    m_db->addObject(kLarge, added, newValue(1));
    // A change of one object is enough to break the dependency, although the number of objects in
    // kValues stays the same.
    std::thread([&] { edit([&] { ObjectPtr<TestValue>(m_db->getMod(kValues, ids[0]))->value = 11; }); }).join();
    EXPECT_EQ(errorOf([&] { m_db->commitContext(); }), Archive::CommitFailure);
    // The addition belongs to the same context, so it is dropped together with it.
    EXPECT_EQ(Archive::getArrayObjectCount(kLarge, m_dbId), 0);

    // Unchanged, the dependency passes.
    edit([&] {
        m_db->setDependency(kValues);
        // The id still holds the one from the failed attempt; resetting it asks for a free id
        // instead of that particular one.
        m_db->addObject(kLarge, added = NoId, newValue(2));
    });
    EXPECT_EQ(Archive::getArrayObjectCount(kLarge, m_dbId), 1);
}

TEST_F(DatabaseTest, RestoreUndoesARemoval)
{
    std::vector<unsigned int> const ids = addValues({10});
    ConstObjectPtr<ObjectBase> const kept = m_db->get(kValues, ids[0]);
    edit([&] { m_db->removeObject(kValues, kept); });
    // A removal counts as a change of the slot, so the number goes on to 2 although no object is
    // left there.
    EXPECT_EQ(m_db->get(kValues, ids[0]).getSequenceNum(), 2u);

    // Restoring and cancelling gives the id back, so that it can be restored later.
    m_db->createContext();
    m_db->restoreObject(kValues, kept);
    m_db->cancelContext();

    // Restoring and removing again in one context restores nothing.
    edit([&] {
        // The restored object is not in the array yet, so the removal takes back the pending
        // restore. The slot stays empty and its sequence stays at 2.
        m_db->restoreObject(kValues, kept);
        m_db->removeObject(kValues, kept);
    });
    EXPECT_FALSE(m_db->get(kValues, ids[0]));

    edit([&] { m_db->restoreObject(kValues, kept); });
    ConstObjectPtr<TestValue> const back = m_db->get(kValues, ids[0]);
    ASSERT_TRUE(back);
    // The very object that was removed is put back, not a copy of it.
    EXPECT_EQ(back.get(), kept.get());
    // 1 for the addition, 2 for the removal, 3 for this restore; the cancelled context and the one
    // that undid itself count for nothing.
    EXPECT_EQ(back.getSequenceNum(), 3u);
    EXPECT_EQ(Archive::getArrayObjectCount(kValues, m_dbId), 1);
}

TEST_F(DatabaseTest, ReplaceMakesAnOldVersionTheNextOne)
{
    std::vector<unsigned int> const ids = addValues({10});
    ConstObjectPtr<ObjectBase> const original = m_db->get(kValues, ids[0]);
    edit([&] { ObjectPtr<TestValue>(m_db->getMod(kValues, ids[0]))->value = 11; });
    // 2 is the sequence number that the stored object must have now, not the one of the old
    // version being put in its place.
    edit([&] { m_db->replaceObject(kValues, ids[0], 2, original); });
    EXPECT_EQ(committedValue(ids[0]), 10);
    // The old content returns under a new number, so the sequence moves forward to 3 and does not
    // fall back to 1.
    EXPECT_EQ(m_db->get(kValues, ids[0]).getSequenceNum(), 3u);
}

TEST_F(DatabaseTest, CommitsOfStoredArraysMarkTheDatabaseModified)
{
    QSignalSpy requests(m_db, &Archive::Database::requestAutoSaveTimer);
    // The never-stored array goes first, because after the commit below the database would count
    // as modified in any case.
    addValues({1}, kLive);
    EXPECT_FALSE(m_db->isModified()) << "a never-stored array";
    EXPECT_EQ(requests.count(), 0);
    addValues({1});
    EXPECT_TRUE(m_db->isModified());
    EXPECT_EQ(requests.count(), 1);
}

// With an edit time of 0 the record is held to the sequence checks and takes the time passed to
// handleRemoteEdit. Any other value skips those checks and becomes the object's own edit time.
Archive::EditRecord remoteRecord(qint32 kind, unsigned int objId, Archive::PointerBase object,
                                 unsigned int expected = 0, unsigned int editTime = 0)
{
    Archive::EditRecord record;
    record.kind = kind;
    record.arrayId = kValues;
    record.objId = objId;
    record.object = object;
    record.expectedSequence = expected;
    record.editTime = editTime;
    return record;
}

Archive::PointerBase remoteObject(int v, unsigned int id, unsigned int sequence)
{
    auto* object = new TestValue(v);
    // The object does not pass through addObject, so its id has to be set by hand to match the
    // record.
    object->setObjectId(id);
    // The sequence number is the one the object is to have once applied: 2 for a change of an
    // object stored with 1, and 1 for an insertion.
    return Archive::PointerBase(object, sequence, 0);
}

TEST_F(DatabaseTest, RemoteEditsApplyWithoutTheController)
{
    std::vector<unsigned int> const ids = addValues({10});
    RecordingController controller;
    m_db->setController(&controller);
    std::vector<unsigned int> edited;
    Archive::Notifier notifier;
    // Called once for each list handled, whether it was applied or not, which gives the four
    // entries checked at the end.
    notifier.edited = [&](unsigned int dbId) { edited.push_back(dbId); };
    m_db->setNotifier(notifier);

    Archive::EditRecordList list;
    list.push_back(remoteRecord(Archive::EditRecord::Changed, ids[0], remoteObject(11, ids[0], 2)));
    list.push_back(remoteRecord(Archive::EditRecord::Inserted, 40, remoteObject(40, 40, 1)));
    EXPECT_TRUE(m_db->handleRemoteEdit(list, 1234));
    EXPECT_EQ(committedValue(ids[0]), 11);
    EXPECT_EQ(committedValue(40), 40);
    EXPECT_EQ(m_db->get(kValues, 40).getEditTime(), 1234u);
    EXPECT_FALSE(m_db->findArray(kValues)->idAllocator().isWaiting(40)) << "the remote id was reserved";

    // A failing list changes nothing, raises nothing and still calls back.
    Archive::EditRecordList failing;
    // This insertion is valid by itself and stands before the bad record. That slot 41 stays empty
    // shows that the whole list is checked before the first record is applied.
    failing.push_back(remoteRecord(Archive::EditRecord::Inserted, 41, remoteObject(41, 41, 1)));
    // The stored object is at sequence 2 by now, so 3 would be accepted and 9 is not.
    failing.push_back(remoteRecord(Archive::EditRecord::Changed, ids[0], remoteObject(12, ids[0], 9)));
    bool applied = true;
    EXPECT_NO_THROW(applied = m_db->handleRemoteEdit(failing, 1235));
    EXPECT_FALSE(applied);
    EXPECT_EQ(committedValue(ids[0]), 11);
    EXPECT_FALSE(m_db->get(kValues, 41));

    // A record with its own edit time goes past the sequence checks.
    Archive::EditRecordList forced;
    // The same jump to 9 that failed above passes here because of the edit time 777, which the
    // object then keeps instead of 1236.
    forced.push_back(remoteRecord(Archive::EditRecord::Changed, ids[0], remoteObject(13, ids[0], 9), 0, 777));
    EXPECT_TRUE(m_db->handleRemoteEdit(forced, 1236));
    EXPECT_EQ(committedValue(ids[0]), 13);
    EXPECT_EQ(m_db->get(kValues, ids[0]).getEditTime(), 777u);

    // An id far beyond any real capacity fails its check instead of growing the array.
    Archive::EditRecordList hostile;
    hostile.push_back(remoteRecord(Archive::EditRecord::Inserted, 0xFFFFFFF0u, remoteObject(1, 0xFFFFFFF0u, 1)));
    EXPECT_NO_THROW(applied = m_db->handleRemoteEdit(hostile, 1237));
    EXPECT_FALSE(applied);
    EXPECT_LT(m_db->findArray(kValues)->getSlotCount(), 100u);

    EXPECT_TRUE(controller.calls.empty()) << "remote changes are not sent back";
    EXPECT_EQ(edited, (std::vector<unsigned int>{m_dbId, m_dbId, m_dbId, m_dbId}));
    // The controller is set aside while a remote list is handled and must be back afterwards, also
    // after the lists that failed.
    EXPECT_EQ(m_db->getController(), &controller);
    m_db->setController(nullptr);
}

TEST_F(DatabaseTest, RemoteIdAllocationRestoresTheController)
{
    RecordingController controller;
    m_db->setController(&controller);
    // The flag tells the direction: true reserves the id, false gives it back.
    m_db->handleRemoteIdAllocation(true, kValues, 5);
    EXPECT_FALSE(m_db->findArray(kValues)->idAllocator().isWaiting(5));
    m_db->handleRemoteIdAllocation(false, kValues, 5);
    EXPECT_TRUE(m_db->findArray(kValues)->idAllocator().isWaiting(5));
    // Unlike a failing edit list, an unknown array is raised to the caller. The controller has to
    // be in place again after this path too.
    EXPECT_EQ(errorOf([&] { m_db->handleRemoteIdAllocation(true, 9, 5); }), Archive::ArrayNotPresent);
    EXPECT_EQ(m_db->getController(), &controller);
    EXPECT_TRUE(controller.calls.empty());
    m_db->setController(nullptr);
}

TEST_F(DatabaseTest, ApplyErrorsArePrintedAndSkipped)
{
    std::vector<unsigned int> const ids = addValues({10});
    // Two changes of one object in one remote list: both pass the check, the second fails to apply.
    Archive::EditRecordList list;
    list.push_back(remoteRecord(Archive::EditRecord::Changed, ids[0], remoteObject(11, ids[0], 2)));
    // At check time the stored object is at 1, so 2 is a valid successor for both records. Once
    // the first is applied the object is at 2, and a second 2 no longer follows.
    list.push_back(remoteRecord(Archive::EditRecord::Changed, ids[0], remoteObject(12, ids[0], 2)));
    list.push_back(remoteRecord(Archive::EditRecord::Inserted, 50, remoteObject(50, 50, 1)));
    // Created after the setup, so that it holds just what handling the list prints.
    DebugCapture debug;
    m_db->handleRemoteEdit(list, 1);
    EXPECT_EQ(committedValue(ids[0]), 11);
    EXPECT_EQ(committedValue(50), 50) << "the rest of the list is applied";
    std::string const expected = "Archive error 11 (ObjId 0, ArrayId 0, dbId " + std::to_string(m_dbId) +
                                 ") - unable to handle archive exception when applying edits\n";
    EXPECT_EQ(debug.taken(), (std::vector<std::string>{expected}));
}

TEST_F(DatabaseTest, ArrayCrcsInArrayOrder)
{
    addValues({1, 2});
    // The entry put in beforehand must be gone afterwards: three results for three arrays show
    // that the list is replaced, not appended to.
    std::vector<std::pair<unsigned int, unsigned int>> crcs{{9, 9}};
    m_db->getArrayCrcs(crcs);
    ASSERT_EQ(crcs.size(), 3u);
    EXPECT_EQ(crcs[0], std::make_pair(kValues, m_db->findArray(kValues)->getCrc()));
    EXPECT_EQ(crcs[1].first, kLarge);
    EXPECT_EQ(crcs[2].first, kLive);
}

} // namespace
