/*
 * Encodes values into QDataStream's big-endian layout and sends them to a file or to a borrowed
 * device. Integers, reals, strings and geometry are laid out in small stack buffers and go through
 * put(); dates, times, variants and string lists go through m_stream's own operators. Both routes
 * record failure in m_stream's status, which is sticky and is not thrown by the write itself:
 * checkState() reports it, and so does close() for a file. A null m_device means file mode, so
 * open(), setDevice() and close() must keep it in step with m_stream's device.
 */
#include "binary_out_stream.h"
#include "binary_stream_format.h"

#include <QBuffer>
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
#include <QtDebug>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Raw data is cut at this size, so 3 GiB goes out as three writes of 1 GiB.
constexpr unsigned int kBinaryRawChunk = 1u << 30;
// A string or byte array up to this size goes out with its length in one write.
constexpr quint32 kInlineBytes = 256;
// Stands in the length field for a null string or byte array, which keeps null distinct from empty
// (length 0).
constexpr quint32 kNullWriteLength = 0xFFFFFFFFu;

// Copies the representation, so that the byte swap works on an integer; a pointer cast would break
// the aliasing rules.
quint64 bitsOf(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

BinaryOutStream::BinaryOutStream(quint16 version, bool flushOnClose)
    : OutStream(version, flushOnClose)
{
    // Fixes the encoding of what QDataStream writes itself. It is independent of version(), the
    // number stored in the header.
    m_stream.setVersion(QDataStream::Qt_5_15);
}

BinaryOutStream::~BinaryOutStream()
{
    // close() can throw, and an exception leaving a destructor would end the program.
    try {
        close();
    } catch (std::runtime_error const&) {
        // Only a writer that closes the stream itself can act on the failure.
    }
}

void BinaryOutStream::open(QString const& path, QByteArray const* userHeader)
{
    m_file.setFileName(path);
    // close() and checkState() read the file's error, so one left from an earlier file would be
    // charged to this one.
    m_file.unsetError();
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Unable to open file");
    writeHeader(userHeader);
}

void BinaryOutStream::open(int descriptor, QByteArray const* userHeader)
{
    m_file.setFileName(QString());
    m_file.unsetError();
    if (!m_file.open(descriptor, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        throw std::runtime_error("Unable to open file");
    writeHeader(userHeader);
}

void BinaryOutStream::writeHeader(QByteArray const* userHeader)
{
    // Switches close(), isValid() and checkState() to file mode. The status is reset below because
    // a failure on an earlier device would otherwise stay with the stream.
    m_device = nullptr;
    m_stream.setDevice(&m_file);
    m_stream.resetStatus();
    // Without a user header this is 14 bytes: 8 of magic, 2 of version and the 4-byte null length.
    // A failure here shows up later, in checkState() or close().
    m_stream << BinaryStreamFormat::Magic << version() << (userHeader ? *userHeader : QByteArray());
}

void BinaryOutStream::setBuffer(QBuffer& buffer)
{
    setDevice(buffer);
}

void BinaryOutStream::setDevice(QIODevice& device)
{
    // Finishes a file still open; if that throws, the new device is not bound. The device is
    // borrowed and must be open and outlive the writes.
    close();
    m_device = &device;
    m_stream.setDevice(&device);
    m_stream.resetStatus();
}

void BinaryOutStream::close()
{
    // A borrowed device is only let go, neither flushed nor closed, and a failed write is not
    // reported: ask checkState() first.
    if (m_device) {
        m_stream.setDevice(nullptr);
        m_device = nullptr;
        return;
    }
    if (!m_file.isOpen())
        return;
    // Taken before the file is closed, since a clean close clears the file's error.
    bool failed = m_stream.status() != QDataStream::Ok || m_file.error() != QFileDevice::NoError;
    m_stream.setDevice(nullptr);
    // The last buffered bytes reach the file here: a disk that fills now
    // must fail the save like any earlier write.
    failed = !m_file.flush() || failed;
    if (flushOnClose())
        std::fflush(nullptr);
    m_file.close();
    failed = failed || m_file.error() != QFileDevice::NoError;
    if (failed)
        throw std::runtime_error("Error writing to file");
}

bool BinaryOutStream::isValid() const
{
    if (m_device)
        return m_device->isOpen() && m_device->isWritable() && m_stream.status() == QDataStream::Ok;
    // A failed write does not show here for a file, only in checkState() and close().
    return m_file.isOpen() && m_file.isWritable();
}

template <typename T>
OutStream& BinaryOutStream::writeValue(T const& value)
{
    m_stream << value;
    return *this;
}

void BinaryOutStream::put(char const* data, qint64 length)
{
    // With neither file nor device bound the bytes are dropped, and checkState() then throws.
    QIODevice* device = m_stream.device();
    if (!device)
        return;
    if (device->write(data, length) != length)
        m_stream.setStatus(QDataStream::WriteFailed);
}

template <typename T>
OutStream& BinaryOutStream::writeInteger(T value)
{
    // The argument's type sets the stored width, so callers cast to the size the format needs:
    // quint16 0x0102 becomes the bytes 01 02.
    char bytes[sizeof(T)];
    qToBigEndian(value, bytes);
    put(bytes, sizeof bytes);
    return *this;
}

OutStream& BinaryOutStream::writeReals(double const* values, int count)
{
    // Room for the four reals of a QRectF, 32 bytes; a larger count would overrun it.
    char bytes[4 * sizeof(quint64)];
    Q_ASSERT(count <= 4);
    for (int i = 0; i < count; ++i)
        qToBigEndian(bitsOf(values[i]), bytes + i * sizeof(quint64));
    put(bytes, count * qint64(sizeof(quint64)));
    return *this;
}

// The 32-bit length, then the bytes.
OutStream& BinaryOutStream::writeBytes(char const* data, quint32 length)
{
    char bytes[4 + kInlineBytes];
    qToBigEndian(length, bytes);
    // 256 bytes go out as one write of 260; 257 bytes take two writes, 4 and then 257.
    if (length <= kInlineBytes) {
        std::memcpy(bytes + 4, data, length);
        put(bytes, 4 + qint64(length));
    } else {
        put(bytes, 4);
        put(data, length);
    }
    return *this;
}

OutStream& BinaryOutStream::operator<<(qint64 const& value) { return writeInteger(value); }
OutStream& BinaryOutStream::operator<<(qint32 const& value) { return writeInteger(value); }
OutStream& BinaryOutStream::operator<<(qint16 const& value) { return writeInteger(value); }
OutStream& BinaryOutStream::operator<<(qint8 const& value) { return writeInteger(value); }
OutStream& BinaryOutStream::operator<<(quint64 const& value) { return writeInteger(value); }
OutStream& BinaryOutStream::operator<<(quint32 const& value) { return writeInteger(value); }
OutStream& BinaryOutStream::operator<<(quint16 const& value) { return writeInteger(value); }
OutStream& BinaryOutStream::operator<<(quint8 const& value) { return writeInteger(value); }
OutStream& BinaryOutStream::operator<<(bool const& value) { return writeInteger(qint8(value)); }

// Floating-point values are stored double precision, floats too.
OutStream& BinaryOutStream::operator<<(float const& value)
{
    // Widening is exact; the value takes 8 bytes.
    double const real = value;
    return writeReals(&real, 1);
}

OutStream& BinaryOutStream::operator<<(double const& value) { return writeReals(&value, 1); }

// UTF-16 big-endian code units after their byte count; a null string has
// the count 0xFFFFFFFF and no data.
OutStream& BinaryOutStream::operator<<(QString const& value)
{
    if (value.isNull())
        return writeInteger(kNullWriteLength);
    quint32 const units = quint32(value.size());
    auto const* data = reinterpret_cast<ushort const*>(value.constData());
    char bytes[4 + kInlineBytes];
    qToBigEndian(units * 2, bytes);
    quint32 const inlineUnits = kInlineBytes / 2;
    if (units <= inlineUnits) {
        qToBigEndian<quint16>(data, units, bytes + 4);
        put(bytes, 4 + qint64(units) * 2);
        return *this;
    }
    put(bytes, 4);
    // The length is already out, so the whole buffer is reused for swapped units. A string of 300
    // units has the count 600, then writes of 256, 256 and 88 bytes.
    for (quint32 done = 0; done < units;) {
        quint32 const step = std::min(inlineUnits, units - done);
        qToBigEndian<quint16>(data + done, step, bytes);
        put(bytes, qint64(step) * 2);
        done += step;
    }
    return *this;
}

OutStream& BinaryOutStream::operator<<(QByteArray const& value)
{
    if (value.isNull())
        return writeInteger(kNullWriteLength);
    return writeBytes(value.constData(), quint32(value.size()));
}

// The sixteen bytes in RFC 4122 order.
OutStream& BinaryOutStream::operator<<(QUuid const& value)
{
    char bytes[16];
    qToBigEndian(value.data1, bytes);
    qToBigEndian(value.data2, bytes + 4);
    qToBigEndian(value.data3, bytes + 6);
    // The last eight bytes are already a byte sequence and must not be swapped.
    std::memcpy(bytes + 8, value.data4, 8);
    put(bytes, sizeof bytes);
    return *this;
}

OutStream& BinaryOutStream::operator<<(QPoint const& value)
{
    char bytes[8];
    qToBigEndian(qint32(value.x()), bytes);
    qToBigEndian(qint32(value.y()), bytes + 4);
    put(bytes, sizeof bytes);
    return *this;
}

OutStream& BinaryOutStream::operator<<(QPointF const& value)
{
    double const reals[] = {value.x(), value.y()};
    return writeReals(reals, 2);
}

// Left, top, right and bottom edges.
OutStream& BinaryOutStream::operator<<(QRect const& value)
{
    char bytes[16];
    qToBigEndian(qint32(value.left()), bytes);
    qToBigEndian(qint32(value.top()), bytes + 4);
    // QRect's right and bottom are inclusive: 10 by 5 at the origin is stored as 0, 0, 9, 4.
    qToBigEndian(qint32(value.right()), bytes + 8);
    qToBigEndian(qint32(value.bottom()), bytes + 12);
    put(bytes, sizeof bytes);
    return *this;
}

OutStream& BinaryOutStream::operator<<(QRectF const& value)
{
    // Unlike QRect, this stores the size and not the far edges: 10 by 5 at the origin gives 0, 0,
    // 10, 5.
    double const reals[] = {value.x(), value.y(), value.width(), value.height()};
    return writeReals(reals, 4);
}

OutStream& BinaryOutStream::operator<<(QSize const& value)
{
    char bytes[8];
    qToBigEndian(qint32(value.width()), bytes);
    qToBigEndian(qint32(value.height()), bytes + 4);
    put(bytes, sizeof bytes);
    return *this;
}

OutStream& BinaryOutStream::operator<<(QSizeF const& value)
{
    double const reals[] = {value.width(), value.height()};
    return writeReals(reals, 2);
}

OutStream& BinaryOutStream::operator<<(QDateTime const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QDate const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QTime const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QVariant const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QStringList const& value) { return writeValue(value); }

void BinaryOutStream::writeStartTag(unsigned int tag, bool)
{
    // Two bytes on the stream, so tags must stay below 65536.
    writeInteger(quint16(tag));
}

// Writes nothing: the end of an object leaves no mark in the data.
void BinaryOutStream::writeEndTag(unsigned int)
{
}

void BinaryOutStream::writeRawData(unsigned char const* data, unsigned int length)
{
    // No length is stored, so the reader has to know it; zero length writes nothing.
    for (unsigned int done = 0; done < length;) {
        unsigned int const step = std::min(kBinaryRawChunk, length - done);
        put(reinterpret_cast<char const*>(data + done), step);
        done += step;
    }
}

void BinaryOutStream::checkState()
{
    // For a borrowed device the stream's status alone decides; a file must also be open and free
    // of errors.
    bool const deviceOk = m_device || (m_file.isOpen() && m_file.error() == QFileDevice::NoError);
    if (!deviceOk || m_stream.status() != QDataStream::Ok)
        throw std::runtime_error("Error writing to file");
}
