#include "test_objects.h"

#include <archive/archive_array.h>
#include <archive/archive_error.h>
#include <archive/object_change_signal.h>
#include <archive/thread_key.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/crc32_gorvik.h>

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Archive::Array;
using Archive::PointerBase;

PointerBase value(int v, unsigned int sequence)
{
    return PointerBase(new TestValue(v), sequence, 0);
}

int valueOf(PointerBase const& handle)
{
    auto const* object = dynamic_cast<TestValue const*>(handle.object());
    return object ? object->value : -1;
}

// Places an object in a slot with the given sequence number.
void place(Array& array, unsigned int id, int v, unsigned int sequence, unsigned int editTime = 100)
{
    PointerBase object = value(v, sequence);
    object.object()->setObjectId(id);
    array.insert(id, object, editTime, true);
}

template <typename F>
int errorCode(F&& call)
{
    try {
        call();
    } catch (Archive::archive_exception const& error) {
        return error.code();
    }
    return -1;
}

// Records every signal of the list it watches as text.
class Recorder : public Transponder
{
public:
    Recorder(TransponderList& list, std::vector<std::string>& log)
        : m_log(log)
    {
        connect(list);
    }
    void test(Signal const& signal) override
    {
        if (auto const* object = dynamic_cast<Archive::ObjectChangeSignal const*>(&signal)) {
            m_log.push_back("object " + std::to_string(object->objectId) + " " +
                            std::to_string(valueOf(object->newObject)) + "/" +
                            std::to_string(valueOf(object->oldObject)));
        } else if (auto const* array = dynamic_cast<Archive::ArrayChangeSignal const*>(&signal)) {
            m_log.push_back("array " + std::to_string(array->arrayId) + " " + std::to_string(array->changes->size()));
        }
    }

private:
    std::vector<std::string>& m_log;
};

TEST(Array, InsertBeyondTheTableGrowsIt)
{
    Array array(3, 10);
    PointerBase object = value(1, 1);
    ASSERT_TRUE(array.checkInsert(5, 1, false));
    array.insert(5, object, 1234, false);
    EXPECT_EQ(array.getSlotCount(), 6u);
    EXPECT_EQ(array.getObjectCount(), 1);
    for (unsigned int id = 0; id < 5; ++id) {
        EXPECT_FALSE(array.getObject(id).holdsObject());
        EXPECT_EQ(array.getObjectSequenceNum(id), 0u);
    }
    PointerBase const stored = array.getObject(5);
    EXPECT_EQ(valueOf(stored), 1);
    EXPECT_EQ(stored.getSequenceNum(), 1u);
    EXPECT_EQ(stored.getEditTime(), 1234u);
    EXPECT_EQ(object.getEditTime(), 1234u);
}

TEST(Array, RemoveThenRestoreOrReinsertMoveTheSequenceOn)
{
    Array array(0, 10);
    place(array, 2, 7, 4);
    ASSERT_TRUE(array.checkRemove(2, 4, false));
    array.remove(2, 4, 200, false);
    EXPECT_EQ(array.getObjectSequenceNum(2), 5u);
    EXPECT_EQ(array.getObject(2).getEditTime(), 200u);
    EXPECT_FALSE(array.getObject(2).holdsObject());
    EXPECT_EQ(array.getObjectCount(), 0);

    // A new object needs the next sequence number; restoring needs the removed version.
    EXPECT_TRUE(array.checkInsert(2, 6, false));
    EXPECT_FALSE(array.checkInsert(2, 5, false));
    EXPECT_TRUE(array.checkRestore(2, 4));
    EXPECT_FALSE(array.checkRestore(2, 5));

    PointerBase removed = value(7, 4);
    array.restore(2, removed, 300);
    EXPECT_EQ(array.getObjectSequenceNum(2), 6u);
    EXPECT_EQ(array.getObject(2).getEditTime(), 300u);
    EXPECT_EQ(array.getObjectCount(), 1);
}

TEST(Array, ChecksCompareSequenceNumbers)
{
    // Slot 1 live at sequence 3, slot 2 removed (empty) at sequence 5, table of 3 slots.
    Array array(0, 10);
    place(array, 1, 1, 3);
    place(array, 2, 2, 4);
    array.remove(2, 4, 0, false);

    struct Case {
        char const* name;
        std::function<bool()> check;
        bool expected;
    };
    Case const cases[] = {
        {"swap next version", [&] { return array.checkSwap(1, 4, false); }, true},
        {"swap same version", [&] { return array.checkSwap(1, 3, false); }, false},
        {"swap stale version forced", [&] { return array.checkSwap(1, 2, true); }, true},
        {"swap empty slot", [&] { return array.checkSwap(2, 6, true); }, false},
        {"swap beyond", [&] { return array.checkSwap(9, 1, true); }, false},
        {"insert live", [&] { return array.checkInsert(1, 4, true); }, false},
        {"insert empty next", [&] { return array.checkInsert(2, 6, false); }, true},
        {"insert empty other", [&] { return array.checkInsert(2, 7, false); }, false},
        {"insert empty forced", [&] { return array.checkInsert(2, 9, true); }, true},
        {"insert never used slot", [&] { return array.checkInsert(0, 1, false); }, true},
        {"insert beyond first version", [&] { return array.checkInsert(8, 1, false); }, true},
        {"insert beyond version 0", [&] { return array.checkInsert(8, 0, false); }, true},
        {"insert beyond later version", [&] { return array.checkInsert(8, 2, false); }, false},
        {"insert beyond later version forced", [&] { return array.checkInsert(8, 2, true); }, true},
        {"remove same version", [&] { return array.checkRemove(1, 3, false); }, true},
        {"remove other version", [&] { return array.checkRemove(1, 4, false); }, false},
        {"remove empty slot", [&] { return array.checkRemove(2, 5, false); }, false},
        {"remove beyond", [&] { return array.checkRemove(9, 0, false); }, false},
        {"restore removed version", [&] { return array.checkRestore(2, 4); }, true},
        {"restore other version", [&] { return array.checkRestore(2, 3); }, false},
        {"restore live", [&] { return array.checkRestore(1, 2); }, false},
        {"restore beyond", [&] { return array.checkRestore(9, 0); }, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.check(), c.expected);
    }
}

TEST(Array, FailedAppliesThrowAndChangeNothing)
{
    struct Case {
        char const* name;
        std::function<void(Array&)> apply;
        int code;
    };
    Case const cases[] = {
        {"swap beyond", [](Array& a) { PointerBase o = value(9, 1); a.swap(8, o, 1, true); }, 11},
        {"swap empty slot", [](Array& a) { PointerBase o = value(9, 6); a.swap(2, o, 1, true); }, 11},
        {"swap stale", [](Array& a) { PointerBase o = value(9, 3); a.swap(1, o, 1, false); }, 11},
        {"insert live", [](Array& a) { PointerBase o = value(9, 4); a.insert(1, o, 1, true); }, 17},
        {"insert mismatch", [](Array& a) { PointerBase o = value(9, 7); a.insert(2, o, 1, false); }, 18},
        {"insert beyond mismatch", [](Array& a) { PointerBase o = value(9, 3); a.insert(7, o, 1, false); }, 18},
        {"remove empty slot", [](Array& a) { a.remove(2, 5, 1, false); }, 20},
        {"remove mismatch", [](Array& a) { a.remove(1, 2, 1, false); }, 20},
        {"remove beyond", [](Array& a) { a.remove(9, 0, 1, false); }, 20},
        {"restore live", [](Array& a) { PointerBase o = value(9, 1); a.restore(1, o, 1); }, 22},
        {"restore empty handle", [](Array& a) { PointerBase o; a.restore(2, o, 1); }, 23},
        {"recover live id", [](Array& a) { a.recoverId(1); }, 10},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Array array(0, 10);
        place(array, 1, 1, 3);
        place(array, 2, 2, 4);
        array.remove(2, 4, 0, false);
        unsigned int const crc = array.getCrc();
        EXPECT_EQ(errorCode([&] { c.apply(array); }), c.code);
        EXPECT_EQ(array.getSlotCount(), 3u);
        EXPECT_EQ(array.getObjectCount(), 1);
        EXPECT_EQ(valueOf(array.getObject(1)), 1);
        EXPECT_EQ(array.getCrc(), crc);
    }
}

TEST(Array, ErrorsNameDatabaseArrayAndObject)
{
    Array array(4, 10);
    try {
        array.findNext(3);
        FAIL() << "no error";
    } catch (Archive::archive_exception const& error) {
        EXPECT_EQ(error.code(), Archive::FindError);
        EXPECT_EQ(error.arrayId(), 4u);
        EXPECT_EQ(error.objectId(), 3u);
        EXPECT_EQ(error.databaseId(), Archive::NoId);
    }
}

unsigned int chainedCrc(std::vector<quint32> const& words)
{
    unsigned int crc = 0;
    for (quint32 word : words) {
        unsigned char bytes[4];
        qToBigEndian(word, bytes);
        crc = Crc32Gorvik::generate(bytes, 4, crc);
    }
    return crc;
}

TEST(Array, CrcCoversCountSequenceNumbersAndEditTimesOnly)
{
    Array empty(0, 10);
    unsigned char const zeros[4] = {0, 0, 0, 0};
    EXPECT_EQ(empty.getCrc(), Crc32Gorvik::generate(zeros, 4, 0));

    Array first(0, 10);
    place(first, 0, 111, 1, 500);
    place(first, 2, 222, 3, 600);
    EXPECT_EQ(first.getCrc(), chainedCrc({2, 0, 1, 500, 1, 0, 0, 2, 3, 600}));

    Array second(0, 10);
    place(second, 0, -5, 1, 500);
    place(second, 2, -6, 3, 600);
    EXPECT_EQ(second.getCrc(), first.getCrc()) << "contents never enter the checksum";

    PointerBase changed = value(7, 4);
    second.swap(2, changed, 600, false);
    EXPECT_NE(second.getCrc(), first.getCrc()) << "a new sequence number changes it";

    Array later(0, 10);
    place(later, 0, 111, 1, 501);
    place(later, 2, 222, 3, 600);
    EXPECT_NE(later.getCrc(), first.getCrc()) << "a new edit time changes it";
}

TEST(Array, FindWalksLiveSlots)
{
    Array array(0, 10);
    place(array, 2, 2, 1);
    place(array, 7, 7, 1);
    EXPECT_EQ(valueOf(array.findNext(Archive::NoId)), 2);
    EXPECT_EQ(valueOf(array.findNext(2)), 7);
    EXPECT_FALSE(array.findNext(7).holdsObject());
    EXPECT_EQ(errorCode([&] { array.findNext(8); }), Archive::FindError);

    EXPECT_EQ(valueOf(array.findBack(Archive::NoId)), 7);
    EXPECT_EQ(valueOf(array.findBack(7)), 2);
    EXPECT_FALSE(array.findBack(2).holdsObject());
    EXPECT_EQ(errorCode([&] { array.findBack(8); }), Archive::FindError);
}

TEST(Array, EditLookupsMergeTheCallersEditArray)
{
    Array array(0, 10);
    place(array, 1, 1, 1);
    place(array, 3, 3, 1);
    place(array, 5, 5, 1);
    Array::EditArray& edits = array.createEditArray(Archive::currentThreadKey());
    edits[3] = PointerBase::removedMarker();
    edits[5] = value(50, 1);
    edits[12] = value(12, 0); // added beyond the table
    edits[5].object()->setObjectId(5);
    edits[12].object()->setObjectId(12);

    auto walk = [&](bool forward) {
        std::vector<int> seen;
        for (PointerBase found = forward ? array.findNextEdit(Archive::NoId) : array.findBackEdit(Archive::NoId);
             found.holdsObject();) {
            seen.push_back(valueOf(found));
            unsigned int const id = found.object()->getObjectId();
            found = forward ? array.findNextEdit(id) : array.findBackEdit(id);
        }
        return seen;
    };
    EXPECT_EQ(walk(true), (std::vector<int>{1, 50, 12}));
    EXPECT_EQ(walk(false), (std::vector<int>{12, 50, 1}));
    EXPECT_FALSE(array.findEdit(3).holdsObject());
    EXPECT_EQ(valueOf(array.findEdit(5)), 50);
    EXPECT_EQ(valueOf(array.findEdit(1)), 1);
    EXPECT_FALSE(array.findEdit(Archive::NoId).holdsObject());
    EXPECT_EQ(errorCode([&] { array.findNextEdit(13); }), Archive::FindError);

    // Another thread sees only the committed slots.
    std::vector<int> other;
    std::thread([&] {
        for (PointerBase p = array.findNextEdit(Archive::NoId); p.holdsObject();
             p = array.findNextEdit(p.object()->getObjectId()))
            other.push_back(valueOf(p));
    }).join();
    EXPECT_EQ(other, (std::vector<int>{1, 3, 5}));

    array.destroyEditArray(Archive::currentThreadKey());
    EXPECT_EQ(array.findEditArray(Archive::currentThreadKey()), nullptr);
    EXPECT_EQ(valueOf(array.findEdit(3)), 3);
}

TEST(Array, PendingSignalsGoOutInIdOrderThenOnceToTheArray)
{
    Array array(6, 10);
    std::vector<std::string> log;
    Recorder objects(array.objectWatchers(), log);
    Recorder arrays(array.arrayWatchers(), log);

    place(array, 7, 70, 1);
    place(array, 3, 30, 1);
    PointerBase changed = value(71, 2);
    array.swap(7, changed, 0, false);
    array.remove(3, 1, 0, false);

    Archive::ArrayObjectChangeSet taken;
    array.takePendingSignals(taken);
    Archive::ArrayObjectChangeSet empty;
    array.takePendingSignals(empty);
    EXPECT_TRUE(empty.empty()) << "taking leaves nothing behind";

    array.sendPendingSignals(taken);
    EXPECT_TRUE(taken.empty());
    // Id 3 was inserted, then removed; id 7 inserted, then changed: the first record stays.
    EXPECT_EQ(log, (std::vector<std::string>{"object 3 30/-1", "object 7 70/-1", "array 6 2"}));

    log.clear();
    array.sendPendingSignals(empty);
    EXPECT_TRUE(log.empty()) << "an empty set sends nothing";

    place(array, 1, 1, 1);
    array.clearPendingSignals();
    array.takePendingSignals(taken);
    EXPECT_TRUE(taken.empty());
}

TEST(Array, ForcedRemovalOfAMissingObjectQueuesItsIdOnce)
{
    Array array(0, 10);
    ASSERT_TRUE(array.checkRemove(3, 0, true));
    EXPECT_EQ(array.getSlotCount(), 4u);
    array.remove(3, 0, 0, true);
    EXPECT_EQ(array.getObjectSequenceNum(3), 1u);

    std::vector<unsigned int> handedOut;
    unsigned int id = Archive::NoId;
    while (array.checkOrAllocateId(id)) {
        handedOut.push_back(id);
        id = Archive::NoId;
    }
    EXPECT_EQ(handedOut, (std::vector<unsigned int>{4, 5, 6, 7, 8, 9, 0, 1, 2, 3}));
}

TEST(Array, IdsFarBeyondTheCapacityAreRefused)
{
    struct Case {
        unsigned long capacity;
        unsigned int limit;
    };
    Case const cases[] = {{10, 65536}, {4096, 65536}, {10000, 160000}, {0x20000000ul, 0xFFFFFFFFu}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.capacity);
        Array array(0, c.capacity);
        EXPECT_EQ(array.idLimit(), c.limit);
        EXPECT_FALSE(array.checkInsert(c.limit, 0, true));
        EXPECT_FALSE(array.checkRemove(c.limit, 0, true));
        EXPECT_EQ(array.getSlotCount(), 0u);
    }
    Array array(0, 10);
    EXPECT_TRUE(array.checkInsert(65535, 1, false)) << "modestly above the capacity is kept";
    EXPECT_FALSE(array.checkInsert(0xFFFFFFF0u, 1, true));
}

TEST(Array, IdsAllocatedOnlyForFreeSlots)
{
    Array array(0, 10);
    place(array, 4, 4, 1);
    unsigned int id = 4;
    EXPECT_FALSE(array.checkOrAllocateId(id)) << "the slot holds an object";
    id = 5;
    EXPECT_TRUE(array.checkOrAllocateId(id));
    EXPECT_FALSE(array.checkOrAllocateId(id)) << "reserved already";
    array.recoverId(5);
    EXPECT_TRUE(array.checkOrAllocateId(id));
    id = 10;
    EXPECT_FALSE(array.checkOrAllocateId(id)) << "above the capacity";
}

TEST(Array, ChangesMarkModifiedIdsOfStoredArraysOnly)
{
    Array stored(0, 10);
    place(stored, 6, 6, 1);
    EXPECT_TRUE(Gorvik::safeBitvectorTest(stored.modifiedIds(), 6));
    EXPECT_EQ(stored.modifiedIds().count(), 1u);

    Array transient(0, 10);
    transient.setArchiveOptions(nullptr, Array::BinaryOption | Array::TransientArray, QStringLiteral("live"));
    EXPECT_FALSE(transient.isPersisted());
    place(transient, 6, 6, 1);
    EXPECT_TRUE(transient.modifiedIds().none());
}

TEST(Array, OptionsAndClear)
{
    Array array(2, 10);
    EXPECT_EQ(array.getOptions(), 0x80000000u);
    array.setArchiveOptions(nullptr, 0x80000000u | 25, QStringLiteral("fixture"));
    EXPECT_TRUE(array.setStreamBinary(false));
    EXPECT_EQ(array.getOptions(), 0x40000000u | 25);
    EXPECT_FALSE(array.setStreamBinary(true));
    EXPECT_EQ(array.getOptions(), 0x80000000u | 25);
    EXPECT_EQ(array.getName(), QStringLiteral("fixture"));

    place(array, 1, 1, 1);
    unsigned int id = Archive::NoId;
    ASSERT_TRUE(array.checkOrAllocateId(id));
    array.clear();
    EXPECT_EQ(array.getSlotCount(), 0u);
    EXPECT_EQ(array.getObjectCount(), 0);
    EXPECT_TRUE(array.modifiedIds().none());
    ASSERT_TRUE(array.checkOrAllocateId(id = Archive::NoId));
    EXPECT_EQ(id, 0u);
}

TEST(ChangeSignals, DefaultsNameNothing)
{
    Archive::ObjectChangeSignal const object;
    EXPECT_EQ(object.dbId, Archive::NoId);
    EXPECT_EQ(object.arrayId, Archive::NoId);
    EXPECT_EQ(object.objectId, Archive::NoId);
    EXPECT_EQ(object.newObject.rawValue(), 0u);
    EXPECT_EQ(object.oldObject.rawValue(), 0u);

    Archive::ArrayChangeSignal const array;
    EXPECT_EQ(array.dbId, Archive::NoId);
    EXPECT_EQ(array.arrayId, Archive::NoId);
    EXPECT_EQ(array.changes, nullptr);
}

} // namespace
