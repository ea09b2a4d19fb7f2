/*
 * Checks what observers are told after a commit, in which order, and what they may do while being
 * told. Transponders watch an object or a whole array, and each commit calls them on a fan-out
 * once the new values can be read. Most tests attach callbacks that append short texts to one
 * shared log, make changes through edit(), and compare the whole log, so a missing, extra or
 * misplaced call shows up. The rest look at refused arguments, typed array changes, directory
 * renumbering and the warning about a slow fan-out.
 */
#include "database_fixture.h"

#include <archive/array_change.h>
#include <archive/array_transponder.h>
#include <archive/directory_transponder_base.h>
#include <archive/object_access.h>
#include <archive/object_transponder.h>

#include <debug_capture.h>

#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <memory>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace ObjectTransponderTestCases {

namespace {

using Archive::ConstObjectPtr;
using Archive::NoId;
using Archive::ObjectBase;
using Archive::ObjectPtr;

using Calls = std::vector<std::string>;

struct Log {
    Calls calls;
};

// A plain function, so it reaches the log through the user pointer, which must point to a Log. A
// change of object 7 in array 0 is logged as "object 0:7".
void onObject(void* user, Archive::ObjectChangeSignal const& signal)
{
    static_cast<Log*>(user)->calls.push_back("object " + std::to_string(signal.arrayId) + ":" +
                                             std::to_string(signal.objectId));
}

// Logs the number of changes instead of their ids: three edited objects in array 0 give "array 0
// 3".
void onArray(void* user, Archive::ArrayChangeSignal const& signal)
{
    static_cast<Log*>(user)->calls.push_back("array " + std::to_string(signal.arrayId) + " " +
                                             std::to_string(signal.changes->size()));
}

class ChangeNotification : public DatabaseTest
{
protected:
    // The caller owns the transponder, and destroying it ends the watch, which some tests do on
    // purpose.
    std::unique_ptr<Archive::ObjectTransponder> watchObject(unsigned int arrayId, unsigned int objId)
    {
        auto transponder = std::make_unique<Archive::ObjectTransponder>(arrayId, objId, 0);
        transponder->callback = &onObject;
        transponder->userData = &m_log;
        return transponder;
    }
    std::unique_ptr<Archive::ArrayTransponder> watchArray(unsigned int arrayId)
    {
        auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
        transponder->callback = &onArray;
        transponder->userData = &m_log;
        return transponder;
    }
    // Used inside edit() or after createContext(). The id must hold a TestValue, as the conversion
    // gives null for another class and the write would go through it.
    void setValue(unsigned int arrayId, unsigned int id, int value)
    {
        ObjectPtr<TestValue>(m_db->getMod(arrayId, id))->value = value;
    }

    // A fixture member, so it outlives the transponders local to a test body that hold its
    // address.
    Log m_log;
};

TEST_F(ChangeNotification, ObjectsInIdOrderThenArraysThenTheEditedCallback)
{
    std::vector<unsigned int> const ids = addValues({0, 1, 2, 3, 4, 5, 6, 7});
    addValues({0}, kLarge);
    Archive::Notifier notifier;
    notifier.edited = [&](unsigned int dbId) { m_log.calls.push_back("edited " + std::to_string(dbId)); };
    m_db->setNotifier(notifier);
    auto const arrayWatcher = watchArray(kValues);
    auto const largeWatcher = watchArray(kLarge);
    // Watchers are made in the order 7, 3, 5, and the edits below run in yet another order, so the
    // ids in the log can only be ascending if the fan-out sorts them.
    auto const seven = watchObject(kValues, 7);
    auto const three = watchObject(kValues, 3);
    auto const five = watchObject(kValues, 5);
    auto const largeZero = watchObject(kLarge, 0);
    QSignalSpy arraySignals(arrayWatcher.get(), &Archive::ArrayTransponder::arrayChanged);
    QSignalSpy objectSignals(seven.get(), &Archive::ObjectTransponder::objectChanged);

    edit([&] {
        setValue(kLarge, 0, 100);
        setValue(kValues, 7, 70);
        setValue(kValues, 3, 30);
        setValue(kValues, 6, 60);
    });
    // Array 0 is finished, objects first, before array 1 begins, although array 1 was edited
    // first. Object 5 is watched but unchanged and stays silent; object 6 has no watcher but
    // counts among the three changes.
    EXPECT_EQ(m_log.calls, (Calls{"object 0:3", "object 0:7", "array 0 3", "object 1:0", "array 1 1",
                                  "edited " + std::to_string(m_dbId)}));
    ASSERT_EQ(arraySignals.count(), 1);
    ASSERT_EQ(objectSignals.count(), 1);
    auto const signal = objectSignals.at(0).at(0).value<Archive::ObjectChangeSignal>();
    EXPECT_EQ(signal.dbId, m_dbId);
    // The recorded signal holds both versions, so the old value 7 can still be read after the
    // commit.
    EXPECT_EQ(ConstObjectPtr<TestValue>(signal.newObject)->value, 70);
    EXPECT_EQ(ConstObjectPtr<TestValue>(signal.oldObject)->value, 7);

    m_log.calls.clear();
    edit([&] { setValue(kLarge, 0, 101); });
    EXPECT_EQ(m_log.calls, (Calls{"object 1:0", "array 1 1", "edited " + std::to_string(m_dbId)}))
        << "an unchanged array sends nothing";
}

TEST_F(ChangeNotification, TranspondersMayReadButNotEdit)
{
    std::vector<unsigned int> const ids = addValues({1});
    auto const watcher = watchObject(kValues, ids[0]);
    std::vector<int> codes;
    int seen = -1;
    bool contextSeen = true;
    std::vector<int> iterated;
    // Runs inside the commit's fan-out. Opening a context, fetching an object for change and
    // adding one must each be refused with an error, while the reads after them go through.
    QObject::connect(watcher.get(), &Archive::ObjectTransponder::objectChanged, [&] {
        codes.push_back(errorOf([&] { m_db->createContext(); }));
        codes.push_back(errorOf([&] { m_db->getMod(kValues, ids[0]); }));
        codes.push_back(errorOf([&] {
            unsigned int id = NoId;
            m_db->addObject(kValues, id, ObjectPtr<ObjectBase>(new TestValue(1)));
        }));
        // The context reads work without an open context here and already give the committed value
        // 2.
        seen = ConstObjectPtr<TestValue>(m_db->getFromContext(kValues, ids[0]))->value;
        contextSeen = m_db->contextExists();
        auto it = Archive::getIteratorFromContext(kValues, 0);
        while (it.next())
            iterated.push_back(ConstObjectPtr<TestValue>(it.current())->value);
    });
    edit([&] { setValue(kValues, ids[0], 2); });
    EXPECT_EQ(codes, (std::vector<int>{15, 15, 15}));
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(contextSeen);
    EXPECT_EQ(iterated, (std::vector<int>{2}));
}

TEST_F(ChangeNotification, OnlyTheWatchedObjectAndLiveTranspondersReact)
{
    // The values 5 to 10 belong to ids 0 to 5, so the watcher below is on the last object, not on
    // the one with value 5.
    addValues({5, 6, 7, 8, 9, 10});
    auto five = watchObject(kValues, 5);
    edit([&] { setValue(kValues, 4, 40); });
    EXPECT_TRUE(m_log.calls.empty());
    five.reset();
    edit([&] { setValue(kValues, 5, 50); });
    EXPECT_TRUE(m_log.calls.empty()) << "a destroyed transponder is not called";
}

TEST_F(ChangeNotification, ManyWatchersOfOneObjectAndWatchersMadeDuringTheFanOut)
{
    addValues({0, 1, 2, 3, 4, 5, 6, 7});
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> watchers;
    for (unsigned int id : {2u, 5u, 5u, 7u, 6u})
        watchers.push_back(watchObject(kValues, id));
    // The first watcher of 2 watches 6 too from inside its call: 6 comes later in the same commit.
    std::unique_ptr<Archive::ObjectTransponder> late;
    // The guard keeps a later call from replacing the transponder and so destroying the one made
    // here.
    QObject::connect(watchers[0].get(), &Archive::ObjectTransponder::objectChanged, [&] {
        if (!late)
            late = watchObject(kValues, 6);
    });
    edit([&] {
        setValue(kValues, 6, 60);
        setValue(kValues, 2, 20);
        setValue(kValues, 5, 50);
        setValue(kValues, 3, 30);
    });
    // Object 6 appears twice, for its first watcher and for the one made during the call for 2.
    // Object 5 appears once for each of its two watchers, 3 was edited without a watcher, and 7
    // was watched but not edited.
    EXPECT_EQ(m_log.calls, (Calls{"object 0:2", "object 0:5", "object 0:5", "object 0:6", "object 0:6"}));

    m_log.calls.clear();
    // Removes the first of the two watchers of object 5; the second has to stay registered.
    watchers[1].reset();
    edit([&] { setValue(kValues, 5, 51); });
    EXPECT_EQ(m_log.calls, (Calls{"object 0:5"})) << "the other watcher of the object stays";
}

TEST_F(ChangeNotification, FailedCommitsSendNothing)
{
    std::vector<unsigned int> const ids = addValues({1});
    auto const array = watchArray(kValues);
    m_db->createContext();
    setValue(kValues, ids[0], 2);
    unsigned int id = NoId;
    m_db->addObject(kValues, id, ObjectPtr<ObjectBase>(new TestValue(3)));
    // Makes this commit depend on the array, so a commit to it by someone else in the meantime
    // turns this one into a failure.
    m_db->setDependency(kValues);
    // The other thread edits in a context of its own while this one is still open. The join makes
    // sure that its commit is finished before the one below is tried.
    std::thread([&] { edit([&] { setValue(kValues, ids[0], 4); }); }).join();
    // Drops the entry made by the other thread's successful commit, which would otherwise hide
    // whether the failed one sent anything.
    m_log.calls.clear();
    EXPECT_EQ(errorOf([&] { m_db->commitContext(); }), Archive::CommitFailure);
    edit([&] { setValue(kValues, ids[0], 5); });
    // The failed commit held a change and an added object. Had they stayed pending, the count here
    // would be more than the single change.
    EXPECT_EQ(m_log.calls, (Calls{"array 0 1"})) << "nothing of the failed commit is left pending";
}

TEST_F(ChangeNotification, UnknownDatabaseOrArrayIsRefused)
{
    EXPECT_EQ(errorOf([] { Archive::ObjectTransponder(9, 0, 0); }), Archive::ArrayNotPresent);
    EXPECT_EQ(errorOf([] { Archive::ArrayTransponder(0, 30); }), Archive::DatabaseNotPresent);
    EXPECT_NE(QMetaType::type("Archive::ObjectChangeSignal"), int(QMetaType::UnknownType));
    // Built only so that its signal type is registered before the lookup below; QSignalSpy and
    // queued connections need such types known to Qt.
    Archive::ArrayTransponder const registers(0, 0);
    EXPECT_NE(QMetaType::type("Archive::ArrayChangeSignal"), int(QMetaType::UnknownType));
}

TEST_F(ChangeNotification, TypedArrayChangeKeepsItsClass)
{
    std::vector<unsigned int> const ids = addValues({1, 2});
    unsigned int other = NoId;
    edit([&] { m_db->addObject(kValues, other, ObjectPtr<ObjectBase>(new TestOther)); });
    auto const watcher = watchArray(kValues);
    std::unique_ptr<Archive::ArrayChange<TestValue>> change;
    // Keeps a typed copy of the change, since the checks run after the signal has been delivered.
    QObject::connect(watcher.get(), &Archive::ArrayTransponder::arrayChanged,
                     [&](Archive::ArrayChangeSignal const& signal) {
                         change = std::make_unique<Archive::ArrayChange<TestValue>>(signal);
                     });
    edit([&] {
        setValue(kValues, ids[0], 10);
        m_db->removeObject(kValues, m_db->get(kValues, ids[1]));
        // Removes an object of another class. It is part of the array's change, but the typed view
        // must leave it out, hence one removal below and not two.
        m_db->removeObject(kValues, m_db->get(kValues, other));
        unsigned int id = NoId;
        m_db->addObject(kValues, id, ObjectPtr<ObjectBase>(new TestValue(3)));
    });
    ASSERT_TRUE(change);
    ASSERT_EQ(change->changed.size(), 1u);
    // Each pair holds the old version first and the new one second.
    EXPECT_EQ(change->changed[0].first->value, 1);
    EXPECT_EQ(change->changed[0].second->value, 10);
    ASSERT_EQ(change->removed.size(), 1u) << "the other class is left out";
    EXPECT_EQ(change->removed[0]->getObjectId(), ids[1]);
    ASSERT_EQ(change->added.size(), 1u);
    EXPECT_EQ(change->added[0]->value, 3);
    // A signal that carries no change gives empty lists.
    EXPECT_TRUE(Archive::ArrayChange<TestValue>(Archive::ArrayChangeSignal()).added.empty());
}

// Fills both lookup directions from one list. Numbers and ids must each be unique in it, as a
// repeated one would overwrite its entry in one map and leave the two out of step.
class Directory : public DirectoryBase
{
public:
    Directory(std::initializer_list<std::pair<decimal, unsigned int>> entries)
    {
        for (auto const& entry : entries) {
            m_numberToId[entry.first] = entry.second;
            m_idToNumber[entry.second] = entry.first;
        }
    }
};

TEST_F(ChangeNotification, DirectoryChangesNameEachRenumberedObjectOnce)
{
    addValues({0});
    DirectoryTransponderBase transponder(kValues, 0, 0);
    // Infinity stands for "no number": it is the old number of an object that enters and the new
    // number of one that leaves.
    constexpr decimal none = std::numeric_limits<decimal>::infinity();
    struct Case {
        char const* name;
        Directory before;
        Directory after;
        Calls expected;
    };
    // Same order as the signal's arguments: the id, the new number, then the old one.
    auto text = [](unsigned int id, decimal newNumber, decimal oldNumber) {
        return std::to_string(id) + " " + std::to_string(newNumber) + " " + std::to_string(oldNumber);
    };
    // In the swapped case, object 1 goes from 1.0 to 2.0 and object 2 the other way. Each is
    // reported once with both numbers, not as one leaving and one entering.
    Case const cases[] = {
        {"renumbered", {{1.0, 1}, {2.0, 2}}, {{1.0, 1}, {4.0, 2}}, {text(2, 4.0, 2.0)}},
        {"entered", {{1.0, 1}}, {{1.0, 1}, {3.0, 5}}, {text(5, 3.0, none)}},
        {"left", {{1.0, 1}, {3.0, 5}}, {{1.0, 1}}, {text(5, none, 3.0)}},
        {"swapped", {{1.0, 1}, {2.0, 2}}, {{1.0, 2}, {2.0, 1}}, {text(1, 2.0, 1.0), text(2, 1.0, 2.0)}},
        {"unchanged", {{1.0, 1}}, {{1.0, 1}}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Calls emitted;
        // Connected afresh for each case, because the lambda refers to this round's list and must
        // be disconnected before that list goes. qOverload picks one signal among several of the
        // same name.
        auto const connection = QObject::connect(
            &transponder,
            qOverload<Archive::ArrayId, Archive::ObjectId, decimal, decimal>(&DirectoryTransponderBase::objectChanged),
            [&](Archive::ArrayId arrayId, Archive::ObjectId id, decimal newNumber, decimal oldNumber) {
                EXPECT_EQ(arrayId, kValues);
                emitted.push_back(text(id, newNumber, oldNumber));
            });
        // Called directly with two directories, so no commit is needed to produce the change.
        transponder.checkChanges(kValues, c.before, c.after);
        QObject::disconnect(connection);
        EXPECT_EQ(emitted, c.expected);
    }
}

TEST_F(ChangeNotification, SlowFanOutIsWarnedAbout)
{
    struct Case {
        char const* name;
        qint64 took;
        std::vector<std::string> expected;
    };
    // The limit itself is still allowed: 5000 microseconds pass silently, and 5001 give the
    // warning.
    Case const cases[] = {
        {"at the limit", 5000, {}},
        {"past the limit", 5001, {"WARNING - Database::commitContext() transponders took 5001us\n"}},
    };
    std::vector<unsigned int> const ids = addValues({1});
    auto const watcher = watchObject(kValues, ids[0]);
    int value = 2;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The fan-out's two readings of the clock, its start and its end.
        m_db->setFanOutClock([took = c.took, reading = 0]() mutable { return reading++ == 0 ? 1000 : 1000 + took; });
        DebugCapture debug;
        // The clock gives 1000, then 1000 plus the case's time, so the fan-out seems to take
        // exactly that long without any waiting. The value rises each round so that each commit
        // has a real change to announce.
        edit([&] { setValue(kValues, ids[0], value++); });
        EXPECT_EQ(debug.taken(), c.expected);
    }
    // Removes the last case's clock, so it does not stay behind in the database.
    m_db->setFanOutClock({});
}

} // namespace

} // namespace ObjectTransponderTestCases
