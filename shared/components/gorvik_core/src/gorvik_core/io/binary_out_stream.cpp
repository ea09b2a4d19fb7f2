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

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {
constexpr unsigned int kRawChunk = 1u << 30;
}

BinaryOutStream::BinaryOutStream(quint16 version, bool flushOnClose)
    : OutStream(version, flushOnClose)
{
    m_stream.setVersion(QDataStream::Qt_5_15);
}

BinaryOutStream::~BinaryOutStream()
{
    try {
        close();
    } catch (std::runtime_error const&) {
        // Only a writer that closes the stream itself can act on the failure.
    }
}

void BinaryOutStream::open(QString const& path, QByteArray const* userHeader)
{
    m_file.setFileName(path);
    m_file.unsetError();
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Unable to open file");
    m_device = nullptr;
    m_stream.setDevice(&m_file);
    m_stream.resetStatus();
    m_stream << BinaryStreamFormat::Magic << version() << (userHeader ? *userHeader : QByteArray());
}

void BinaryOutStream::setBuffer(QBuffer& buffer)
{
    setDevice(buffer);
}

void BinaryOutStream::setDevice(QIODevice& device)
{
    close();
    m_device = &device;
    m_stream.setDevice(&device);
    m_stream.resetStatus();
}

void BinaryOutStream::close()
{
    if (m_device) {
        m_stream.setDevice(nullptr);
        m_device = nullptr;
        return;
    }
    if (!m_file.isOpen())
        return;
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
    return m_file.isOpen() && m_file.isWritable();
}

template <typename T>
OutStream& BinaryOutStream::writeValue(T const& value)
{
    m_stream << value;
    return *this;
}

OutStream& BinaryOutStream::operator<<(qint64 const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(qint32 const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(qint16 const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(qint8 const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(quint64 const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(quint32 const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(quint16 const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(quint8 const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(float const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(double const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(bool const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QString const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QPoint const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QPointF const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QByteArray const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QUuid const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QDateTime const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QDate const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QTime const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QRect const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QRectF const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QSize const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QSizeF const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QVariant const& value) { return writeValue(value); }
OutStream& BinaryOutStream::operator<<(QStringList const& value) { return writeValue(value); }

void BinaryOutStream::writeStartTag(unsigned int tag, bool)
{
    m_stream << quint16(tag);
}

void BinaryOutStream::writeEndTag(unsigned int)
{
}

void BinaryOutStream::writeRawData(unsigned char const* data, unsigned int length)
{
    for (unsigned int done = 0; done < length;) {
        unsigned int const step = std::min(kRawChunk, length - done);
        m_stream.writeRawData(reinterpret_cast<char const*>(data + done), int(step));
        done += step;
    }
}

void BinaryOutStream::checkState()
{
    bool const deviceOk = m_device || (m_file.isOpen() && m_file.error() == QFileDevice::NoError);
    if (!deviceOk || m_stream.status() != QDataStream::Ok)
        throw std::runtime_error("Error writing to file");
}
