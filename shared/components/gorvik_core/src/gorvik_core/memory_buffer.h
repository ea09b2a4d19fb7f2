#pragma once

#include <QtGlobal>

// A chain of fixed-size blocks taken from one process-wide pool. Appending
// never moves bytes already written, and the filled blocks can be handed on
// one by one. Not locked: one thread uses a chain at a time; the pool is
// shared by every chain of every thread and reached only under its own lock.
class MemoryBuffer
{
public:
    // The pool's unit: 1024 bytes, of which 1014 carry data.
    struct Block
    {
        static constexpr unsigned int DataSize = 1014;

        Block* next;
        quint16 used;
        unsigned char data[DataSize];
    };

    MemoryBuffer() = default;
    ~MemoryBuffer();
    MemoryBuffer(MemoryBuffer const&) = delete;
    MemoryBuffer& operator=(MemoryBuffer const&) = delete;

    // A block from the pool with next null and used 0; null when memory runs out.
    static Block* getBlock();
    // Gives every block back to the pool and leaves the chain empty.
    void clear();

    // Starts a chain of one empty block; false when memory runs out.
    bool start();
    bool hasChain() const { return m_head != nullptr; }
    Block const* head() const { return m_head; }
    quint32 size() const { return m_total; }

    // Appends at the end of the chain, taking further blocks as the last one
    // fills up. Returns the number of bytes stored: fewer than asked only
    // when there is no chain or memory runs out.
    qint64 append(char const* bytes, qint64 length);
    // Copies length bytes from the offset on, across blocks. False for a null
    // destination or when the range runs past the data; the part found is
    // copied all the same.
    bool copy(quint32 offset, quint32 length, unsigned char* destination) const;

private:
    Block* m_head = nullptr;
    Block* m_tail = nullptr;
    quint32 m_total = 0;
};
