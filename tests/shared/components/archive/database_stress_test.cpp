/*
 * Runs seeded random transactions from several threads against one array, then checks that the
 * array still agrees with itself. Each worker opens a context, makes a few adds, changes and
 * removals in it and commits; a commit that loses to another thread is counted and accepted.
 * Meanwhile a transponder adds up the announced changes in an atomic counter. Once the threads are
 * joined, the slots are compared with the array's own count and checksum, and the free ids are
 * drained to show that they and the live ids together fill the capacity.
 */
#include "database_fixture.h"

#include <archive/archive_array.h>
#include <archive/array_transponder.h>
#include <archive/object_access.h>

#include <gorvik_core/crc32_gorvik.h>

#include <QtEndian>

#include <atomic>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

using Archive::NoId;
using Archive::ObjectBase;
using Archive::ObjectPtr;

constexpr int kThreads = 4;
// A count of transactions, not a time: a loaded machine runs the same work,
// only more slowly.
constexpr int kTransactionsPerThread = 400;

// The checksum recomputed from the committed slots, word by word.
unsigned int recomputedCrc(Archive::Array const& array)
{
    // The previous checksum goes in as the start value, so the words chain into one running
    // result. Fixing the byte order keeps that result the same on hosts of either endianness.
    auto add = [](unsigned int crc, quint32 word) {
        unsigned char bytes[4];
        qToBigEndian(word, bytes);
        return Crc32Gorvik::generate(bytes, 4, crc);
    };
    unsigned int crc = add(0, quint32(array.getObjectCount()));
    // Empty slots are folded in too, because the sequence number a removal leaves behind is part
    // of the checksum.
    for (unsigned int i = 0; i < array.getSlotCount(); ++i) {
        Archive::PointerBase const slot = array.getObject(i);
        crc = add(add(add(crc, i), slot.getSequenceNum()), slot.getEditTime());
    }
    return crc;
}

void onArray(void* user, Archive::ArrayChangeSignal const& signal)
{
    // One signal can carry several changes, so the counter grows by their number and not by one.
    static_cast<std::atomic<long>*>(user)->fetch_add(long(signal.changes->size()));
}

TEST_F(DatabaseTest, ConcurrentRandomCommitsKeepArraysConsistent)
{
    std::atomic<long> signalled{0};
    Archive::ArrayTransponder watcher(kValues, 0);
    watcher.callback = &onArray;
    watcher.userData = &signalled;

    std::atomic<long> committed{0};
    std::atomic<long> failed{0};
    // A fixed seed makes the edits a thread attempts repeatable, while the interleaving of the
    // threads still varies from run to run.
    auto worker = [&](unsigned int seed) {
        std::mt19937 random(seed);
        for (int transaction = 0; transaction < kTransactionsPerThread; ++transaction) {
            m_db->createContext();
            int const edits = 1 + int(random() % 4);
            for (int e = 0; e < edits; ++e) {
                unsigned int const id = random() % 100;
                switch (random() % 3) {
                case 0: {
                    unsigned int newId = NoId;
                    // With 100 ids shared by the threads an add can find none free; errorOf
                    // swallows that error and the transaction goes on with its next edit.
                    if (errorOf([&] { m_db->addObject(kValues, newId, ObjectPtr<ObjectBase>(new TestValue(1))); }) != -1)
                        break;
                    break;
                }
                case 1:
                    // An empty slot yields an empty handle, so the edit is skipped.
                    if (ObjectPtr<TestValue> copy = m_db->getMod(kValues, id))
                        copy->value += 1;
                    break;
                default:
                    // Reading through the context hides an object that this transaction has
                    // already removed.
                    if (Archive::ConstObjectPtr<ObjectBase> const object = m_db->getFromContext(kValues, id))
                        m_db->removeObject(kValues, object);
                    break;
                }
            }
            // errorOf gives -1 when nothing was raised. A failed commit closes the context as
            // well, so the next createContext is not refused.
            if (errorOf([&] { m_db->commitContext(); }) == -1)
                ++committed;
            else
                ++failed;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(worker, 1000u + unsigned(t));
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_GT(committed.load(), 0);
    Archive::Array const& array = *m_db->findArray(kValues);
    int live = 0;
    std::set<unsigned int> liveIds;
    for (unsigned int i = 0; i < array.getSlotCount(); ++i) {
        Archive::PointerBase const slot = array.getObject(i);
        if (slot.holdsObject()) {
            ++live;
            liveIds.insert(i);
            EXPECT_EQ(slot.object()->getObjectId(), i);
        }
    }
    EXPECT_EQ(array.getObjectCount(), live);
    EXPECT_EQ(array.getCrc(), recomputedCrc(array));
    EXPECT_GT(signalled.load(), 0);

    // Every id is either live or can be handed out again, exactly once.
    std::set<unsigned int> handedOut;
    m_db->createContext();
    // Adding without a wish for an id continues until the allocator has none left and raises. With
    // 63 live objects, 37 ids must come out here.
    for (;;) {
        unsigned int id = NoId;
        if (errorOf([&] { m_db->addObject(kValues, id, ObjectPtr<ObjectBase>(new TestValue(0))); }) != -1)
            break;
        EXPECT_TRUE(handedOut.insert(id).second) << "id " << id << " handed out twice";
        EXPECT_EQ(liveIds.count(id), 0u) << "id " << id << " is live";
    }
    m_db->cancelContext();
    EXPECT_EQ(handedOut.size() + liveIds.size(), 100u) << "no id is lost";
}

} // namespace
