/*
 * Checks that the gate keeps project writes and packs apart across threads, and that a write which
 * never ends does not block packing for good. Writes are counted per thread: a thread can drop its
 * own open write, but not another thread's.
 */
#include <main/project/project_write_gate.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace ProjectWriteGateTestCases {

TEST(ProjectWriteGateTest, WritesAndPacksNeverOverlapOnAnyThread)
{
    ProjectWriteGate gate;
    std::atomic<int> writing{0};
    std::atomic<int> packing{0};
    std::atomic<int> overlaps{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&] {
            while (!go) {
            }
            for (int i = 0; i < 400; ++i) {
                gate.beginWrite();
                ++writing;
                // Each side raises its own counter before reading the other's, so when a write and
                // a pack overlap, at least one of them sees it.
                if (packing != 0)
                    ++overlaps;
                std::this_thread::yield();
                --writing;
                gate.endWrite();
            }
        });
        threads.emplace_back([&] {
            while (!go) {
            }
            for (int i = 0; i < 200; ++i) {
                ProjectWriteGate::PackScope const scope(gate);
                if (++packing != 1 || writing != 0)
                    ++overlaps;
                std::this_thread::yield();
                --packing;
            }
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(gate.writesInProgress(), 0);
    // Three packing threads with 200 rounds each.
    EXPECT_EQ(gate.packCount(), 600);
}

TEST(ProjectWriteGateTest, AWriteThatNeverEndedDoesNotHoldPacksBackForever)
{
    struct Case {
        char const* name;
        bool nextWriteOnSameThread;
    };
    for (Case const c : {Case{"abandoned explicitly", false}, Case{"followed by another write", true}}) {
        SCOPED_TRACE(c.name);
        ProjectWriteGate gate;
        gate.beginWrite(); // the write fails and never ends
        if (c.nextWriteOnSameThread) {
            gate.beginWrite();
            EXPECT_EQ(gate.writesInProgress(), 1) << "the failed one is forgotten";
            gate.endWrite();
        } else {
            gate.abandonWrites();
        }
        EXPECT_EQ(gate.writesInProgress(), 0);
        // Packs on another thread, so the pass cannot depend on this thread having owned the
        // write. Were that write still counted, the join would hang.
        std::thread packer([&] { ProjectWriteGate::PackScope const scope(gate); });
        packer.join();
        EXPECT_EQ(gate.packCount(), 1);
    }
}

TEST(ProjectWriteGateTest, AnotherThreadsOpenWriteIsNotAbandonedByThisOne)
{
    ProjectWriteGate gate;
    std::thread writer([&] { gate.beginWrite(); });
    writer.join();
    // Neither call may touch the count, because the open write belongs to the finished writer
    // thread; it stays at 1.
    gate.abandonWrites();
    gate.endWrite();
    EXPECT_EQ(gate.writesInProgress(), 1);
}

} // namespace ProjectWriteGateTestCases
