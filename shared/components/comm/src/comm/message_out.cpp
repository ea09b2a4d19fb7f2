/*
 * Builds one replication message in a block buffer: start() writes the database id, the caller
 * streams the command and payload, and the bytes are then sent or moved out to be held. Buffer and
 * stream are attached and closed as a pair, the stream first on closing.
 */
#include "message_out.h"

#include <gorvik_core/block_buffer.h>

#include <QByteArray>
#include <QUuid>
#include <QtEndian>

namespace Comm {

namespace {
// The database id written by start() fills bytes 0 to 15.
constexpr unsigned int kCommandOffset = 16;
} // namespace

MessageOut::MessageOut()
    : m_buffer(std::make_unique<BlockBuffer>())
    , m_stream(0xFFFF)
{
}

MessageOut::~MessageOut()
{
    detach();
}

void MessageOut::detach()
{
    m_stream.close();
    m_buffer->close();
}

void MessageOut::start(QUuid const& database)
{
    detach();
    m_buffer->open(QIODevice::WriteOnly);
    m_stream.setDevice(*m_buffer);
    m_stream << database;
}

void MessageOut::clear()
{
    detach();
}

int MessageOut::getCommand() const
{
    unsigned char word[4];
    if (m_buffer->size() < kCommandOffset + 4 || !m_buffer->getData(kCommandOffset, 4, word))
        return -1;
    // The bytes 00 00 00 05, for example, give 5, SyncRequest.
    return qFromBigEndian<qint32>(word);
}

OutStream& MessageOut::stream()
{
    return m_stream;
}

bool MessageOut::isValid() const
{
    return m_buffer->isOpen() && m_stream.isValid();
}

quint32 MessageOut::size() const
{
    return quint32(m_buffer->size());
}

QByteArray MessageOut::bytes() const
{
    QByteArray out(int(m_buffer->size()), Qt::Uninitialized);
    m_buffer->getData(0, unsigned(out.size()), reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

void MessageOut::moveTo(BlockBuffer& target)
{
    target.close();
    m_buffer->swap(target);
    detach();
}

void MessageOut::adopt(BlockBuffer& source)
{
    detach();
    m_buffer->open(QIODevice::WriteOnly);
    m_buffer->swap(source);
    source.close();
    // detach() closed the stream; isValid() asks for a working stream as well as an open buffer.
    m_stream.setDevice(*m_buffer);
}

} // namespace Comm
