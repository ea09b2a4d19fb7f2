/*
 * Decodes a binary archive of big-endian values from a file, or from a buffer the caller supplies.
 * Opening a file checks its header and leaves the position at the first value; a small file is
 * then decoded from a raw view of its bytes, a larger one through QFile. Fixed-size values,
 * strings and byte arrays are copied out by take(), while dates, times, variants and string lists
 * go through QDataStream, with throughDevice() keeping the two positions in step. Failed reads
 * throw, and once the stream's status is no longer Ok, take() refuses to read on until the status
 * is reset.
 */
#include "binary_in_stream.h"
#include "binary_stream_format.h"
#include "binary_value_reader.h"
#include "tag_registry.h"
#include "version_exception.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QTime>
#include <QUuid>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

constexpr char const* kBinaryReadError = "Error reading from file";
// The largest file read whole into memory at open; a larger one is decoded
// from the file as it is read.
constexpr qint64 kWholeFileLimit = 16 * 1024 * 1024;
// Marks a null string or byte array, as distinct from an empty one, whose length is 0.
constexpr quint32 kNullLength = 0xFFFFFFFFu;

} // namespace

BinaryInStream::BinaryInStream(quint16 version)
    : InStream(version)
{
    // Fixes the layout of the values QDataStream decodes itself, whichever Qt the program is built
    // with. A QDate, for instance, takes eight bytes in this version.
    m_stream.setVersion(QDataStream::Qt_5_15);
}

BinaryInStream::~BinaryInStream()
{
    close();
}

void BinaryInStream::open(QString const& path, quint16 maxVersion, QByteArray* userHeader)
{
    // The view points into the bytes of the previous file, which are replaced below, so it has to
    // go first.
    m_memory = nullptr;
    m_file.setFileName(path);
    if (!QFileInfo::exists(path))
        throw std::runtime_error("Unable to open file, file doesn't exist");
    if (!m_file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Unable to open file");
    m_buffer = nullptr;
    m_stream.setDevice(&m_file);
    // A sequential device cannot tell its size, so it is never read whole. In that case, and for a
    // larger file, m_file stays open as the stream's device and m_memory stays null.
    if (!m_file.isSequential() && m_file.size() <= kWholeFileLimit) {
        if (!m_fileBuffer)
            m_fileBuffer = std::make_unique<QBuffer>();
        // QBuffer refuses setData() while it is open, so a buffer still open from an earlier file
        // is closed first.
        m_fileBuffer->close();
        m_fileBuffer->setData(m_file.readAll());
        // A file that fails to give its bytes fails as its first read would.
        bool const readFailed = m_file.error() != QFileDevice::NoError;
        // The error is noted before this call because closing a file can reset it.
        m_file.close();
        if (readFailed)
            throw std::runtime_error(kBinaryReadError);
        m_fileBuffer->open(QIODevice::ReadOnly);
        m_buffer = m_fileBuffer.get();
        m_stream.setDevice(m_buffer);
    }
    // Changing the device does not clear the status, so a failure in an earlier file would
    // otherwise carry over into this one.
    m_stream.resetStatus();

    quint64 magic = 0;
    quint16 version = 0;
    QByteArray header;
    m_stream >> magic;
    // The two layouts hold the same fields in opposite order: version then header here, header
    // then version after the legacy magic. A file too short for the magic leaves it at 0.
    if (magic == BinaryStreamFormat::Magic) {
        m_stream >> version >> header;
    } else if (magic == BinaryStreamFormat::LegacyMagic) {
        m_stream >> header >> version;
    } else {
        throw std::runtime_error("Error file not in valid format");
    }
    if (m_stream.status() != QDataStream::Ok)
        throw std::runtime_error("Error file not in valid format");

    // The view is set up only now, after the header has gone through the stream, so that
    // m_memoryPos starts at the first value. With magic (8), version (2), a length (4) and a
    // 6-byte header, that is 20. The second test matters when no small file was ever opened: both
    // pointers are then null and compare equal.
    if (m_buffer == m_fileBuffer.get() && m_buffer) {
        m_memory = m_buffer->data().constData();
        m_memorySize = m_buffer->data().size();
        m_memoryPos = m_buffer->pos();
    }
    // The header and version are handed over before the version check, so a caller that catches
    // version_exception still has both.
    if (userHeader)
        *userHeader = header;
    setVersion(version);
    if (version > maxVersion)
        throw version_exception(maxVersion, version);
}

// Reads from the caller's buffer, starting at its current position. The buffer is not owned and
// must outlive its use here. No view is taken of it, so m_memory stays null and take() follows the
// buffer's own position.
void BinaryInStream::setBuffer(QBuffer& buffer)
{
    close();
    m_buffer = &buffer;
    m_stream.setDevice(&buffer);
    m_stream.resetStatus();
}

void BinaryInStream::close()
{
    m_memory = nullptr;
    m_memorySize = 0;
    m_memoryPos = 0;
    // Only the buffer made by open() is emptied, which releases the file's bytes; one given to
    // setBuffer() is left as it is.
    if (m_fileBuffer && m_buffer == m_fileBuffer.get()) {
        m_stream.setDevice(nullptr);
        m_buffer = nullptr;
        m_fileBuffer->close();
        m_fileBuffer->setData(QByteArray());
    }
    if (m_file.isOpen()) {
        m_stream.setDevice(nullptr);
        m_file.close();
    }
}

void BinaryInStream::setFloatingPointPrecision(QDataStream::FloatingPointPrecision precision)
{
    // Applies to readReals() as well, which asks the stream for its precision on each call.
    m_stream.setFloatingPointPrecision(precision);
}

bool BinaryInStream::isValid() const
{
    // A file read whole has already been closed, so the buffer is what shows that there is
    // something to read.
    if (m_buffer)
        return true;
    return m_file.isOpen() && m_file.isReadable();
}

void BinaryInStream::failIfShort()
{
    if (m_stream.status() != QDataStream::Ok)
        throw std::runtime_error(kBinaryReadError);
}

// Runs a read that uses QDataStream while values are otherwise taken from the view. Taking from
// the view does not move the buffer, so its position may lag: after a header ending at 20 and one
// quint32, the view is at 24 and the buffer still at 20. The buffer is moved to 24, a QDate is
// read from it, and the view resumes at 32. The position is carried back on an exception too.
template <typename Read>
void BinaryInStream::throughDevice(Read read)
{
    if (!m_memory) {
        read();
        return;
    }
    if (m_buffer->pos() != m_memoryPos)
        m_buffer->seek(m_memoryPos);
    // Until the position is taken back the device's is the one that counts.
    char const* const memory = std::exchange(m_memory, nullptr);
    try {
        read();
    } catch (...) {
        m_memory = memory;
        m_memoryPos = m_buffer->pos();
        throw;
    }
    m_memory = memory;
    m_memoryPos = m_buffer->pos();
}

// Checks that the bytes are there without moving the position or touching the stream's status. It
// guards allocations whose size comes from the data.
void BinaryInStream::requireBytes(quint64 count)
{
    if (m_memory) {
        if (quint64(m_memorySize - m_memoryPos) < count)
            throw std::runtime_error(kBinaryReadError);
        return;
    }
    // Also the path taken inside throughDevice(), where m_memory is null and the device's position
    // is the current one.
    QIODevice* device = m_stream.device();
    if (!device || quint64(std::max<qint64>(0, device->bytesAvailable())) < count)
        throw std::runtime_error(kBinaryReadError);
}

template <typename T>
InStream& BinaryInStream::readValue(T& value)
{
    if (!m_stream.device())
        throw std::runtime_error(kBinaryReadError);
    throughDevice([&] { m_stream >> value; });
    failIfShort();
    return *this;
}

// Leaves the failure in the stream's status, which makes later calls to take() and checkState()
// throw as well.
void BinaryInStream::failWith(QDataStream::Status status)
{
    m_stream.setStatus(status);
    throw std::runtime_error(kBinaryReadError);
}

// Copies exactly length bytes and moves past them, or throws. The bytes come from the view, from
// the caller's buffer, or from the file, in that order of preference.
void BinaryInStream::take(char* data, qint64 length)
{
    QIODevice* device = m_stream.device();
    if (!device || m_stream.status() != QDataStream::Ok)
        throw std::runtime_error(kBinaryReadError);
    if (m_memory) {
        // Compared with what is left rather than by adding to the position, so a large length
        // cannot overflow.
        if (length > m_memorySize - m_memoryPos) {
            // A short read takes what is left, as a device read does.
            m_memoryPos = m_memorySize;
            failWith(QDataStream::ReadPastEnd);
        }
        std::memcpy(data, m_memory + m_memoryPos, std::size_t(length));
        m_memoryPos += length;
        return;
    }
    if (m_buffer && m_buffer->isReadable()) {
        // Straight from the buffer's bytes: going through QIODevice::read
        // would copy them into its read-ahead first.
        QByteArray const& bytes = m_buffer->data();
        qint64 const position = m_buffer->pos();
        if (length > bytes.size() - position) {
            // A short read takes what is left, as a device read does.
            m_buffer->seek(bytes.size());
            failWith(QDataStream::ReadPastEnd);
        }
        std::memcpy(data, bytes.constData() + position, std::size_t(length));
        if (!m_buffer->seek(position + length))
            failWith(QDataStream::ReadPastEnd);
        return;
    }
    if (device->read(data, length) != length)
        failWith(QDataStream::ReadPastEnd);
}

// Big-endian is QDataStream's default byte order, so these reads can be mixed freely with those
// made through the stream.
template <typename T>
InStream& BinaryInStream::readInteger(T& value)
{
    char bytes[sizeof(T)];
    take(bytes, sizeof bytes);
    value = qFromBigEndian<T>(bytes);
    return *this;
}

// Floating-point values in the stream's precision: eight bytes each, or four
// in single-precision data.
void BinaryInStream::readReals(double* values, int count)
{
    // Room for four doubles, the most a caller asks for (a QRectF).
    char bytes[4 * sizeof(quint64)];
    Q_ASSERT(count <= 4);
    if (m_stream.floatingPointPrecision() == QDataStream::DoublePrecision) {
        take(bytes, count * qint64(sizeof(quint64)));
        for (int i = 0; i < count; ++i) {
            quint64 const bits = qFromBigEndian<quint64>(bytes + i * sizeof(quint64));
            std::memcpy(&values[i], &bits, sizeof bits);
        }
    } else {
        take(bytes, count * qint64(sizeof(quint32)));
        for (int i = 0; i < count; ++i) {
            quint32 const bits = qFromBigEndian<quint32>(bytes + i * sizeof(quint32));
            float single = 0;
            std::memcpy(&single, &bits, sizeof bits);
            values[i] = single;
        }
    }
}

InStream& BinaryInStream::operator>>(qint64& value) { return readInteger(value); }
InStream& BinaryInStream::operator>>(qint32& value) { return readInteger(value); }
InStream& BinaryInStream::operator>>(qint16& value) { return readInteger(value); }
InStream& BinaryInStream::operator>>(qint8& value) { return readInteger(value); }
InStream& BinaryInStream::operator>>(quint64& value) { return readInteger(value); }
InStream& BinaryInStream::operator>>(quint32& value) { return readInteger(value); }
InStream& BinaryInStream::operator>>(quint16& value) { return readInteger(value); }
InStream& BinaryInStream::operator>>(quint8& value) { return readInteger(value); }

InStream& BinaryInStream::operator>>(float& value)
{
    // Goes through a double because the stored width follows the stream's precision, not the C++
    // type: a float takes eight bytes in double-precision data.
    double real = 0;
    readReals(&real, 1);
    value = float(real);
    return *this;
}

InStream& BinaryInStream::operator>>(double& value)
{
    readReals(&value, 1);
    return *this;
}

InStream& BinaryInStream::operator>>(bool& value)
{
    qint8 byte = 0;
    readInteger(byte);
    value = byte != 0;
    return *this;
}

// The byte count, 0xFFFFFFFF for a null string, then UTF-16 big-endian code
// units; the count is checked against the data left before anything is
// allocated for it.
InStream& BinaryInStream::operator>>(QString& value)
{
    quint32 length = 0;
    readInteger(length);
    if (length == kNullLength) {
        value = QString();
        return *this;
    }
    // The count is in bytes and each code unit takes two, so an odd count cannot be a string.
    if (length % 2 != 0)
        failWith(QDataStream::ReadCorruptData);
    if (length == 0) {
        // An empty string that is not null, so the difference between the two survives reading.
        value = QString(QLatin1String(""));
        return *this;
    }
    requireBytes(length);
    // Into the string's own storage, which a string read again keeps.
    value.resize(int(length / 2));
    try {
        take(reinterpret_cast<char*>(value.data()), length);
    } catch (...) {
        // Without this the caller would be left with a string of the full length and undefined
        // content.
        value.clear();
        throw;
    }
    // Converts in place from the stored byte order to the machine's.
    qFromBigEndian<quint16>(value.constData(), value.size(), value.data());
    return *this;
}

InStream& BinaryInStream::operator>>(QByteArray& value)
{
    quint32 length = 0;
    readInteger(length);
    if (length == kNullLength) {
        value = QByteArray();
        return *this;
    }
    // The size of a QByteArray is an int here. The null marker is also above this bound, so it has
    // to be tested first.
    if (length > quint32(INT_MAX))
        failWith(QDataStream::ReadCorruptData);
    if (length == 0) {
        value = QByteArray("");
        return *this;
    }
    requireBytes(length);
    value.resize(int(length));
    try {
        take(value.data(), length);
    } catch (...) {
        value.clear();
        throw;
    }
    return *this;
}

// The sixteen bytes in RFC 4122 order.
InStream& BinaryInStream::operator>>(QUuid& value)
{
    char bytes[16];
    take(bytes, sizeof bytes);
    auto const* b = reinterpret_cast<uchar const*>(bytes);
    value = QUuid(qFromBigEndian<quint32>(b), qFromBigEndian<quint16>(b + 4), qFromBigEndian<quint16>(b + 6), b[8],
                  b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return *this;
}

InStream& BinaryInStream::operator>>(QPoint& value)
{
    char bytes[8];
    take(bytes, sizeof bytes);
    value = QPoint(qFromBigEndian<qint32>(bytes), qFromBigEndian<qint32>(bytes + 4));
    return *this;
}

InStream& BinaryInStream::operator>>(QPointF& value)
{
    double reals[2];
    readReals(reals, 2);
    value = QPointF(reals[0], reals[1]);
    return *this;
}

InStream& BinaryInStream::operator>>(QDateTime& value)
{
    if (!m_stream.device())
        throw std::runtime_error(kBinaryReadError);
    throughDevice([&] { BinaryValueReader(m_stream).readDateTime(value); });
    return *this;
}

InStream& BinaryInStream::operator>>(QDate& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(QTime& value) { return readValue(value); }
// Left, top, right and bottom edges.
InStream& BinaryInStream::operator>>(QRect& value)
{
    char bytes[16];
    take(bytes, sizeof bytes);
    // Built from two corner points, since QRect's four-integer constructor takes a width and
    // height instead. Stored 0, 0, 9, 9 gives a rectangle 10 wide and 10 high.
    value = QRect(QPoint(qFromBigEndian<qint32>(bytes), qFromBigEndian<qint32>(bytes + 4)),
                  QPoint(qFromBigEndian<qint32>(bytes + 8), qFromBigEndian<qint32>(bytes + 12)));
    return *this;
}

InStream& BinaryInStream::operator>>(QRectF& value)
{
    double reals[4];
    readReals(reals, 4);
    // Unlike QRect, the last two values are the width and height.
    value = QRectF(reals[0], reals[1], reals[2], reals[3]);
    return *this;
}

InStream& BinaryInStream::operator>>(QSize& value)
{
    char bytes[8];
    take(bytes, sizeof bytes);
    value = QSize(qFromBigEndian<qint32>(bytes), qFromBigEndian<qint32>(bytes + 4));
    return *this;
}

InStream& BinaryInStream::operator>>(QSizeF& value)
{
    double reals[2];
    readReals(reals, 2);
    value = QSizeF(reals[0], reals[1]);
    return *this;
}

InStream& BinaryInStream::operator>>(QVariant& value)
{
    if (!m_stream.device())
        throw std::runtime_error(kBinaryReadError);
    throughDevice([&] { BinaryValueReader(m_stream).readVariant(value); });
    return *this;
}

InStream& BinaryInStream::operator>>(QStringList& value)
{
    if (!m_stream.device())
        throw std::runtime_error(kBinaryReadError);
    // The list reader uses the stream directly, so it must run inside throughDevice().
    throughDevice([&] { readStringList(value); });
    return *this;
}

// QDataStream reserves room for a list's announced count before reading its
// elements, so list counts are read here, element by element, and each
// element has to be present before the next is taken.
void BinaryInStream::readStringList(QStringList& value)
{
    quint32 count = 0;
    m_stream >> count;
    failIfShort();
    // Each string takes at least its four-byte length, so a count of 1000 with 100 bytes left is
    // refused at once. The product is 64-bit because 0x40000000 times 4 would wrap to 0 in 32
    // bits.
    requireBytes(quint64(count) * 4);
    QStringList list;
    for (quint32 i = 0; i < count; ++i) {
        QString item;
        m_stream >> item;
        failIfShort();
        list.append(item);
    }
    // Assigned only once the whole list has been read, so a failure leaves the caller's list
    // unchanged.
    value = list;
}

void BinaryInStream::readStartTag(unsigned int tag)
{
    quint16 found = 0;
    readInteger(found);
    // Tags are stored in 16 bits, so the expected one is narrowed before comparing. The tag has
    // been consumed by now, even on a mismatch; peekTag() looks without consuming.
    if (found != quint16(tag)) {
        QString const name = TagRegistry::getString(tag);
        throw std::runtime_error(
            QStringLiteral("Tag mismatch when trying to read opening tag %1").arg(name).toStdString());
    }
}

// Consumes nothing: the position stays where the last value ended.
void BinaryInStream::readEndTag(unsigned int)
{
}

void BinaryInStream::readRawData(unsigned char* data, unsigned int length)
{
    if (!m_stream.device())
        throw std::runtime_error(kBinaryReadError);
    // A request for more than is left throws here, before any byte is copied and with the position
    // and status unchanged, whereas a short take() moves to the end and marks the stream as
    // failed.
    requireBytes(length);
    take(reinterpret_cast<char*>(data), length);
}

// Returns the next 16-bit tag without moving past it, so a following readStartTag() reads the same
// two bytes.
unsigned int BinaryInStream::peekTag()
{
    QIODevice* device = m_stream.device();
    if (!device)
        throw std::runtime_error(kBinaryReadError);
    checkState();
    if (m_memory) {
        if (m_memorySize - m_memoryPos < 2)
            throw std::runtime_error(kBinaryReadError);
        return qFromBigEndian<quint16>(m_memory + m_memoryPos);
    }
    // Peeking leaves the device's read buffer as it is; seeking back would
    // refill it on every peek, which makes reading a large file slow.
    uchar bytes[2];
    if (device->peek(reinterpret_cast<char*>(bytes), 2) != 2)
        throw std::runtime_error(kBinaryReadError);
    return qFromBigEndian<quint16>(bytes);
}

void BinaryInStream::checkState()
{
    // With a buffer in use the file is not consulted, as it is closed once it has been read whole.
    bool const deviceOk = m_buffer || (m_file.isOpen() && m_file.error() == QFileDevice::NoError);
    if (!deviceOk || m_stream.status() != QDataStream::Ok)
        throw std::runtime_error(kBinaryReadError);
}
