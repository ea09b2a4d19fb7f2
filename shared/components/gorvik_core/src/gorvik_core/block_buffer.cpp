#include "block_buffer.h"
#include "memory_buffer.h"

BlockBuffer::BlockBuffer(QObject* parent)
    : QIODevice(parent)
    , m_memory(std::make_unique<MemoryBuffer>())
{
}

BlockBuffer::~BlockBuffer() = default;

bool BlockBuffer::open(OpenMode mode)
{
    if (mode != QIODevice::WriteOnly)
        return false;
    if (isOpen())
        close();
    if (!m_memory->start()) {
        m_memory->clear();
        return false;
    }
    return QIODevice::open(mode);
}

void BlockBuffer::close()
{
    QIODevice::close();
    m_memory->clear();
}

qint64 BlockBuffer::size() const
{
    return m_memory->size();
}

bool BlockBuffer::seek(qint64 position)
{
    if (position != size())
        return false;
    return QIODevice::seek(position);
}

void BlockBuffer::getDataSegments(QList<QPair<unsigned char const*, unsigned int>>& segments) const
{
    segments.clear();
    for (MemoryBuffer::Block const* block = m_memory->head(); block; block = block->next)
        segments.append(qMakePair(static_cast<unsigned char const*>(block->data), unsigned(block->used)));
}

bool BlockBuffer::getData(unsigned int offset, unsigned int length, unsigned char* destination) const
{
    return m_memory->copy(offset, length, destination);
}

void BlockBuffer::swap(BlockBuffer& other)
{
    m_memory.swap(other.m_memory);
}

qint64 BlockBuffer::readData(char*, qint64)
{
    return 0;
}

qint64 BlockBuffer::writeData(char const* data, qint64 size)
{
    if (!m_memory->hasChain())
        return 0;
    // A short count (memory exhausted, or the 32-bit byte count full) tells
    // the writer that the data did not all go in.
    return m_memory->append(data, size);
}
