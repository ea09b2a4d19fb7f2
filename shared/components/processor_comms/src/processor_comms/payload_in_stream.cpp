#include "payload_in_stream.h"

#include <gorvik_core/bitvector.h>
#include <gorvik_core/io/tag_registry.h>

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QTime>
#include <QUuid>
#include <QVariant>
#include <QtEndian>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

constexpr quint32 kNullLength = 0xFFFFFFFFu;
// A payload short by a few fields is tolerated; a reader still reading this
// many values past the end is looping over a count that the payload never
// held, and gives up.
constexpr unsigned int kMaxReadsPastEnd = 256;

} // namespace

PayloadInStream::PayloadInStream(QByteArray const& payload)
    : InStream(0xFFFF)
    , m_payload(payload)
    , m_in(0xFFFF)
{
    m_buffer.setBuffer(&m_payload);
    m_buffer.open(QIODevice::ReadOnly);
    m_in.setBuffer(m_buffer);
}

PayloadInStream::~PayloadInStream() = default;

qint64 PayloadInStream::bytesLeft() const
{
    return m_pastEnd ? 0 : m_payload.size() - m_buffer.pos();
}

bool PayloadInStream::holds(InStream& in, quint64 bytes)
{
    auto* payload = dynamic_cast<PayloadInStream*>(&in);
    return !payload || quint64(payload->bytesLeft()) >= bytes;
}

bool PayloadInStream::isValid() const
{
    return true;
}

void PayloadInStream::passEnd()
{
    if (m_pastEnd && ++m_readsPastEnd > kMaxReadsPastEnd)
        throw std::runtime_error("Error reading from file");
    m_pastEnd = true;
    m_buffer.seek(m_payload.size());
}

template <typename T>
InStream& PayloadInStream::readFixed(T& value, qint64 size)
{
    if (bytesLeft() < size) {
        passEnd();
        value = T();
        return *this;
    }
    m_in >> value;
    return *this;
}

// Values whose length the binary stream works out as it reads: a read that
// fails on reaching the end is a value past the end; any other failure is
// damaged data and stands.
template <typename T>
InStream& PayloadInStream::readWhole(T& value)
{
    if (m_pastEnd) {
        passEnd();
        value = T();
        return *this;
    }
    try {
        m_in >> value;
    } catch (std::runtime_error const&) {
        if (m_buffer.pos() < m_payload.size())
            throw;
        passEnd();
        value = T();
    }
    return *this;
}

// Strings and byte arrays: a length that runs past the end reads as an empty
// value and uses up the payload, as a data stream reading past its end gives.
template <typename T>
InStream& PayloadInStream::readCounted(T& value)
{
    qint64 const left = bytesLeft();
    if (left < 4) {
        passEnd();
        value = T();
        return *this;
    }
    quint32 const length = qFromBigEndian<quint32>(m_payload.constData() + m_buffer.pos());
    if (length != kNullLength && qint64(length) > left - 4) {
        passEnd();
        value = T();
        return *this;
    }
    m_in >> value;
    return *this;
}

InStream& PayloadInStream::operator>>(qint64& value) { return readFixed(value, 8); }
InStream& PayloadInStream::operator>>(qint32& value) { return readFixed(value, 4); }
InStream& PayloadInStream::operator>>(qint16& value) { return readFixed(value, 2); }
InStream& PayloadInStream::operator>>(qint8& value) { return readFixed(value, 1); }
InStream& PayloadInStream::operator>>(quint64& value) { return readFixed(value, 8); }
InStream& PayloadInStream::operator>>(quint32& value) { return readFixed(value, 4); }
InStream& PayloadInStream::operator>>(quint16& value) { return readFixed(value, 2); }
InStream& PayloadInStream::operator>>(quint8& value) { return readFixed(value, 1); }
InStream& PayloadInStream::operator>>(float& value) { return readFixed(value, 8); }
InStream& PayloadInStream::operator>>(double& value) { return readFixed(value, 8); }
InStream& PayloadInStream::operator>>(bool& value) { return readFixed(value, 1); }
InStream& PayloadInStream::operator>>(QString& value) { return readCounted(value); }
InStream& PayloadInStream::operator>>(QPoint& value) { return readFixed(value, 8); }
InStream& PayloadInStream::operator>>(QPointF& value) { return readFixed(value, 16); }
InStream& PayloadInStream::operator>>(QByteArray& value) { return readCounted(value); }
InStream& PayloadInStream::operator>>(QUuid& value) { return readFixed(value, 16); }
InStream& PayloadInStream::operator>>(QDateTime& value) { return readWhole(value); }
InStream& PayloadInStream::operator>>(QDate& value) { return readFixed(value, 8); }
InStream& PayloadInStream::operator>>(QTime& value) { return readFixed(value, 4); }
InStream& PayloadInStream::operator>>(QRect& value) { return readFixed(value, 16); }
InStream& PayloadInStream::operator>>(QRectF& value) { return readFixed(value, 32); }
InStream& PayloadInStream::operator>>(QSize& value) { return readFixed(value, 8); }
InStream& PayloadInStream::operator>>(QSizeF& value) { return readFixed(value, 16); }
InStream& PayloadInStream::operator>>(QVariant& value) { return readWhole(value); }
InStream& PayloadInStream::operator>>(QStringList& value) { return readWhole(value); }

// The bits are only read when the payload holds all their bytes: a bit count
// the payload cannot back drops the packet rather than growing a set for it.
InStream& PayloadInStream::operator>>(bitvector& value)
{
    readStartTag(_TAG_bitvector);
    quint32 count = 0;
    *this >> count;
    quint64 const bytes = (quint64(count) + 7) / 8;
    if (quint64(bytesLeft()) < bytes)
        throw std::runtime_error("Error reading from file");
    std::vector<unsigned char> data(bytes);
    if (bytes > 0)
        m_in.readRawData(data.data(), unsigned(bytes));
    value.clear();
    value.resize(count);
    if (count > 0)
        bytesToBitvector(value, data.data());
    readEndTag(_TAG_bitvector);
    return *this;
}

void PayloadInStream::readStartTag(unsigned int tag)
{
    if (bytesLeft() < 2) {
        passEnd();
        throw std::runtime_error(QStringLiteral("Tag mismatch when trying to read opening tag %1")
                                     .arg(TagRegistry::getString(tag))
                                     .toStdString());
    }
    m_in.readStartTag(tag);
}

void PayloadInStream::readEndTag(unsigned int)
{
}

void PayloadInStream::readRawData(unsigned char* data, unsigned int length)
{
    qint64 const left = bytesLeft();
    if (left < qint64(length)) {
        std::memset(data, 0, length);
        if (left > 0)
            std::memcpy(data, m_payload.constData() + m_buffer.pos(), std::size_t(left));
        passEnd();
        return;
    }
    if (length > 0)
        m_in.readRawData(data, length);
}

unsigned int PayloadInStream::peekTag()
{
    if (bytesLeft() < 2)
        return 0;
    return m_in.peekTag();
}

void PayloadInStream::checkState()
{
}
