#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

// Keeps the database's writes into the working folder and the packing of the
// working folder into a file apart, on every thread: a pack never reads a
// folder that is half rewritten. Any number of writes may run together;
// a pack runs alone. A write waits while a pack runs, a pack while a write
// or another pack runs.
//
// The database announces a write before and after it, but says nothing when
// the write fails in between. A write that a thread began and never ended is
// therefore taken as abandoned when the same thread begins another one or
// calls abandonWrites() from outside a write (the project operations do
// before they pack).
class ProjectWriteGate
{
public:
    void beginWrite();
    void endWrite();
    // Forgets the writes the calling thread began and never ended.
    void abandonWrites();

    void beginPack();
    void endPack();

    // For checks: writes in progress, whether a pack runs, and how many
    // packs have run through the gate.
    int writesInProgress() const;
    bool packing() const;
    int packCount() const;

    // Holds the gate for one pack.
    class PackScope
    {
    public:
        explicit PackScope(ProjectWriteGate& gate)
            : m_gate(gate)
        {
            m_gate.beginPack();
        }
        ~PackScope() { m_gate.endPack(); }
        PackScope(PackScope const&) = delete;
        PackScope& operator=(PackScope const&) = delete;

    private:
        ProjectWriteGate& m_gate;
    };

private:
    void abandonLocked(std::thread::id thread);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_writes = 0;
    bool m_packing = false;
    int m_packCount = 0;
    std::map<std::thread::id, int> m_openWrites;
};
