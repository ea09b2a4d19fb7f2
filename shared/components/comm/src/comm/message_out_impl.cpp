/*
 * Encodes the values of an outgoing message through the QDataStream it was given. The typed
 * operators funnel through one template, while tags and raw blocks go to the data stream directly.
 * A failed write does not throw here: the data stream keeps its error status, which isValid()
 * reports and checkState() turns into an exception, so a caller can write a run of values and
 * check once.
 */
#include "message_out_impl.h"

#include <QDataStream>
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

#include <algorithm>
#include <stdexcept>

namespace Comm {

namespace {
// Largest block handed to QDataStream's int-sized raw writes in one go.
constexpr unsigned int kRawChunk = 1u << 30;
} // namespace

MessageOutImpl::MessageOutImpl(QDataStream& stream)
    : OutStream(Version, true)
    , m_stream(stream)
{
}

bool MessageOutImpl::isValid() const
{
    // A data stream without a device can still have status Ok, so the device is tested too.
    return m_stream.device() && m_stream.status() == QDataStream::Ok;
}

template <typename T>
OutStream& MessageOutImpl::write(T const& value)
{
    m_stream << value;
    return *this;
}

// Signed and unsigned values of one width are the same bytes.
OutStream& MessageOutImpl::operator<<(qint64 const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(qint32 const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(qint16 const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(qint8 const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(quint64 const& value) { return write(qint64(value)); }
// The cast keeps the bits: 0xFFFFFFFF goes out as -1, which makes EndPackedId and EndMarker the
// same four bytes.
OutStream& MessageOutImpl::operator<<(quint32 const& value) { return write(qint32(value)); }
OutStream& MessageOutImpl::operator<<(quint16 const& value) { return write(qint16(value)); }
OutStream& MessageOutImpl::operator<<(quint8 const& value) { return write(qint8(value)); }
// The width follows the data stream's floating-point precision; at Qt's default double precision a
// float takes eight bytes.
OutStream& MessageOutImpl::operator<<(float const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(double const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(bool const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QString const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QPoint const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QPointF const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QByteArray const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QUuid const& value) { return write(value); }
// The layout of this type depends on the data stream's version setting, so writer and reader must
// agree on it.
OutStream& MessageOutImpl::operator<<(QDateTime const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QDate const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QTime const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QRect const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QRectF const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QSize const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QSizeF const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QVariant const& value) { return write(value); }
OutStream& MessageOutImpl::operator<<(QStringList const& value) { return write(value); }

void MessageOutImpl::writeStartTag(unsigned int tag, bool)
{
    m_stream << quint16(tag);
}

// Nothing is written, so a reader must know from the layout where a tag's content ends.
void MessageOutImpl::writeEndTag(unsigned int)
{
}

void MessageOutImpl::writeRawData(unsigned char const* data, unsigned int length)
{
    for (unsigned int done = 0; done < length;) {
        // Keeps each step within int: 3000000000 bytes go out as 1073741824, 1073741824 and
        // 852516352. A length of 0 writes nothing.
        unsigned int const step = std::min(kRawChunk, length - done);
        m_stream.writeRawData(reinterpret_cast<char const*>(data + done), int(step));
        done += step;
    }
}

void MessageOutImpl::checkState()
{
    if (!isValid())
        throw std::runtime_error("Error writing to file");
}

} // namespace Comm
