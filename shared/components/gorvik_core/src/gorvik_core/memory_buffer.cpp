#include "memory_buffer.h"

#include <os/critical_section.h>

#include <boost/pool/singleton_pool.hpp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

namespace {

constexpr unsigned int kBlockSize = 1024;
static_assert(sizeof(MemoryBuffer::Block) == kBlockSize, "a block fills one pool unit");

// The first chunk holds 32 blocks, each further chunk twice as many as the
// last; freed blocks stay in the pool. The pool's own mutex is the null mutex:
// every access goes through poolLock().
using BlockPool = boost::singleton_pool<MemoryBuffer, kBlockSize, boost::default_user_allocator_new_delete,
                                        boost::details::pool::null_mutex, 32u, 0u>;

CriticalSection& poolLock()
{
    static CriticalSection lock;
    return lock;
}

} // namespace

MemoryBuffer::~MemoryBuffer()
{
    clear();
}

MemoryBuffer::Block* MemoryBuffer::getBlock()
{
    void* memory = nullptr;
    {
        std::lock_guard<CriticalSection> guard(poolLock());
        memory = BlockPool::malloc();
    }
    if (!memory)
        return nullptr;
    Block* block = new (memory) Block;
    block->next = nullptr;
    block->used = 0;
    return block;
}

void MemoryBuffer::clear()
{
    std::lock_guard<CriticalSection> guard(poolLock());
    Block* block = m_head;
    while (block) {
        Block* const next = block->next;
        BlockPool::free(block);
        block = next;
    }
    m_head = nullptr;
    m_tail = nullptr;
    m_total = 0;
}

bool MemoryBuffer::start()
{
    clear();
    m_head = getBlock();
    m_tail = m_head;
    return m_head != nullptr;
}

qint64 MemoryBuffer::append(char const* bytes, qint64 length)
{
    if (!m_tail || length <= 0)
        return 0;
    // The byte count is 32-bit: refuse what would wrap it.
    qint64 const room = qint64(std::numeric_limits<quint32>::max()) - m_total;
    length = std::min(length, room);

    qint64 stored = 0;
    while (stored < length) {
        // A new block is taken only for bytes that go into it, so the chain
        // never ends in an empty block.
        if (m_tail->used == Block::DataSize) {
            Block* const block = getBlock();
            if (!block)
                break;
            m_tail->next = block;
            m_tail = block;
        }
        qint64 const part = std::min<qint64>(length - stored, Block::DataSize - m_tail->used);
        std::memcpy(m_tail->data + m_tail->used, bytes + stored, size_t(part));
        m_tail->used = quint16(m_tail->used + part);
        stored += part;
    }
    m_total += quint32(stored);
    return stored;
}

bool MemoryBuffer::copy(quint32 offset, quint32 length, unsigned char* destination) const
{
    if (!destination)
        return false;
    quint32 copied = 0;
    quint32 skip = offset;
    for (Block const* block = m_head; block && copied < length; block = block->next) {
        if (skip >= block->used) {
            skip -= block->used;
            continue;
        }
        quint32 const part = std::min<quint32>(length - copied, block->used - skip);
        std::memcpy(destination + copied, block->data + skip, part);
        copied += part;
        skip = 0;
    }
    return copied == length;
}
