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
#include <stdexcept>

namespace {

constexpr char const* kReadError = "Error reading from file";
// Largest block handed to QDataStream's int-sized raw reads in one go.
constexpr unsigned int kRawChunk = 1u << 30;

} // namespace

BinaryInStream::BinaryInStream(quint16 version)
    : InStream(version)
{
    m_stream.setVersion(QDataStream::Qt_5_15);
}

BinaryInStream::~BinaryInStream()
{
    close();
}

void BinaryInStream::open(QString const& path, quint16 maxVersion, QByteArray* userHeader)
{
    m_file.setFileName(path);
    if (!QFileInfo::exists(path))
        throw std::runtime_error("Unable to open file, file doesn't exist");
    if (!m_file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Unable to open file");
    m_buffer = nullptr;
    m_stream.setDevice(&m_file);
    m_stream.resetStatus();

    quint64 magic = 0;
    quint16 version = 0;
    QByteArray header;
    m_stream >> magic;
    if (magic == BinaryStreamFormat::Magic) {
        m_stream >> version >> header;
    } else if (magic == BinaryStreamFormat::LegacyMagic) {
        m_stream >> header >> version;
    } else {
        throw std::runtime_error("Error file not in valid format");
    }
    if (m_stream.status() != QDataStream::Ok)
        throw std::runtime_error("Error file not in valid format");

    if (userHeader)
        *userHeader = header;
    setVersion(version);
    if (version > maxVersion)
        throw version_exception(maxVersion, version);
}

void BinaryInStream::setBuffer(QBuffer& buffer)
{
    close();
    m_buffer = &buffer;
    m_stream.setDevice(&buffer);
    m_stream.resetStatus();
}

void BinaryInStream::close()
{
    if (m_file.isOpen()) {
        m_stream.setDevice(nullptr);
        m_file.close();
    }
}

void BinaryInStream::setFloatingPointPrecision(QDataStream::FloatingPointPrecision precision)
{
    m_stream.setFloatingPointPrecision(precision);
}

bool BinaryInStream::isValid() const
{
    if (m_buffer)
        return true;
    return m_file.isOpen() && m_file.isReadable();
}

void BinaryInStream::failIfShort()
{
    if (m_stream.status() != QDataStream::Ok)
        throw std::runtime_error(kReadError);
}

void BinaryInStream::requireBytes(quint64 count)
{
    QIODevice* device = m_stream.device();
    if (!device || quint64(std::max<qint64>(0, device->bytesAvailable())) < count)
        throw std::runtime_error(kReadError);
}

template <typename T>
InStream& BinaryInStream::readValue(T& value)
{
    if (!m_stream.device())
        throw std::runtime_error(kReadError);
    m_stream >> value;
    failIfShort();
    return *this;
}

InStream& BinaryInStream::operator>>(qint64& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(qint32& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(qint16& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(qint8& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(quint64& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(quint32& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(quint16& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(quint8& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(float& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(double& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(bool& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(QString& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(QPoint& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(QPointF& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(QByteArray& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(QUuid& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(QDateTime& value)
{
    if (!m_stream.device())
        throw std::runtime_error(kReadError);
    BinaryValueReader(m_stream).readDateTime(value);
    return *this;
}

InStream& BinaryInStream::operator>>(QDate& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(QTime& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(QRect& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(QRectF& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(QSize& value) { return readValue(value); }
InStream& BinaryInStream::operator>>(QSizeF& value) { return readValue(value); }

InStream& BinaryInStream::operator>>(QVariant& value)
{
    if (!m_stream.device())
        throw std::runtime_error(kReadError);
    BinaryValueReader(m_stream).readVariant(value);
    return *this;
}

InStream& BinaryInStream::operator>>(QStringList& value)
{
    if (!m_stream.device())
        throw std::runtime_error(kReadError);
    readStringList(value);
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
    requireBytes(quint64(count) * 4);
    QStringList list;
    for (quint32 i = 0; i < count; ++i) {
        QString item;
        m_stream >> item;
        failIfShort();
        list.append(item);
    }
    value = list;
}

void BinaryInStream::readStartTag(unsigned int tag)
{
    quint16 found = 0;
    readValue(found);
    if (found != quint16(tag)) {
        QString const name = TagRegistry::getString(tag);
        throw std::runtime_error(
            QStringLiteral("Tag mismatch when trying to read opening tag %1").arg(name).toStdString());
    }
}

void BinaryInStream::readEndTag(unsigned int)
{
}

void BinaryInStream::readRawData(unsigned char* data, unsigned int length)
{
    if (!m_stream.device())
        throw std::runtime_error(kReadError);
    requireBytes(length);
    for (unsigned int done = 0; done < length;) {
        unsigned int const step = std::min(kRawChunk, length - done);
        if (m_stream.readRawData(reinterpret_cast<char*>(data + done), int(step)) != int(step))
            throw std::runtime_error(kReadError);
        done += step;
    }
}

unsigned int BinaryInStream::peekTag()
{
    QIODevice* device = m_stream.device();
    if (!device)
        throw std::runtime_error(kReadError);
    checkState();
    // Peeking leaves the device's read buffer as it is; seeking back would
    // refill it on every peek, which makes reading a large file slow.
    uchar bytes[2];
    if (device->peek(reinterpret_cast<char*>(bytes), 2) != 2)
        throw std::runtime_error(kReadError);
    return qFromBigEndian<quint16>(bytes);
}

void BinaryInStream::checkState()
{
    bool const deviceOk = m_buffer || (m_file.isOpen() && m_file.error() == QFileDevice::NoError);
    if (!deviceOk || m_stream.status() != QDataStream::Ok)
        throw std::runtime_error(kReadError);
}
