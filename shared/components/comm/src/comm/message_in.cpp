#include "message_in.h"

#include <gorvik_core/io/binary_in_stream.h>

namespace Comm {

namespace {
// Loaders and savers see the newest layout.
constexpr quint16 kMessageVersion = 0xFFFF;

// The bytes of a message are shared with the thread that made them. The old
// ones are let go of, and the new ones taken, by QByteArray's inline code,
// not by its assignment inside Qt's library, so that ThreadSanitizer sees
// the reference count that orders the last owner's free after the other
// threads' reads.
void replaceMessageBytes(QByteArray& bytes, QByteArray const& replacement)
{
    QByteArray copy(replacement);
    bytes.swap(copy);
}
} // namespace

MessageIn::MessageIn()
    : m_stream(std::make_unique<BinaryInStream>(kMessageVersion))
{
    attach(0);
}

MessageIn::~MessageIn() = default;

void MessageIn::attach(qint64 position)
{
    m_buffer.close();
    m_buffer.setBuffer(&m_bytes);
    m_buffer.open(QIODevice::ReadOnly);
    m_buffer.seek(position);
    m_stream->setBuffer(m_buffer);
}

void MessageIn::setData(QByteArray const& bytes)
{
    m_buffer.close();
    replaceMessageBytes(m_bytes, bytes);
    attach(0);
}

void MessageIn::takeBuffer(MessageIn& other)
{
    if (&other == this)
        return;
    m_buffer.close();
    replaceMessageBytes(m_bytes, other.m_bytes);
    attach(other.position());
}

InStream& MessageIn::stream()
{
    return *m_stream;
}

bool MessageIn::atEnd() const
{
    return m_buffer.atEnd();
}

qint64 MessageIn::position() const
{
    return m_buffer.pos();
}

qint64 MessageIn::size() const
{
    return m_bytes.size();
}

} // namespace Comm
