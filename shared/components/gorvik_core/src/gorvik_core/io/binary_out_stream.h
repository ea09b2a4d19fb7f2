#pragma once

#include "out_stream.h"

#include <QDataStream>
#include <QFile>

class QBuffer;
class QIODevice;

// The compact output stream: QDataStream's encoding (Qt 5.15, big-endian,
// double precision) into a file with a header, or into a buffer without one.
// Numbers, strings, byte arrays, uuids and the geometry types are encoded
// here, each value whole in one write to the device; the rest go through
// QDataStream. Nothing is held back: the device has every value once its
// write returns. A failed write leaves the stream's status failed.
class BinaryOutStream : public OutStream
{
public:
    explicit BinaryOutStream(quint16 version, bool flushOnClose = true);
    ~BinaryOutStream() override;

    // Truncates the file and writes the header; throws "Unable to open file".
    void open(QString const& path, QByteArray const* userHeader);
    // The same into the file open for writing at `descriptor`, which stays
    // its caller's: close() flushes the stream into it and leaves it open.
    void open(int descriptor, QByteArray const* userHeader);
    void setBuffer(QBuffer& buffer);
    // Writes into any open device (a block buffer of a message) without a header.
    void setDevice(QIODevice& device);
    // Throws "Error writing to file" when the last bytes cannot be written
    // or the file does not close cleanly; the file is closed all the same.
    void close();

    bool isValid() const override;

    OutStream& operator<<(qint64 const& value) override;
    OutStream& operator<<(qint32 const& value) override;
    OutStream& operator<<(qint16 const& value) override;
    OutStream& operator<<(qint8 const& value) override;
    OutStream& operator<<(quint64 const& value) override;
    OutStream& operator<<(quint32 const& value) override;
    OutStream& operator<<(quint16 const& value) override;
    OutStream& operator<<(quint8 const& value) override;
    OutStream& operator<<(float const& value) override;
    OutStream& operator<<(double const& value) override;
    OutStream& operator<<(bool const& value) override;
    OutStream& operator<<(QString const& value) override;
    OutStream& operator<<(QPoint const& value) override;
    OutStream& operator<<(QPointF const& value) override;
    OutStream& operator<<(QByteArray const& value) override;
    OutStream& operator<<(QUuid const& value) override;
    OutStream& operator<<(QDateTime const& value) override;
    OutStream& operator<<(QDate const& value) override;
    OutStream& operator<<(QTime const& value) override;
    OutStream& operator<<(QRect const& value) override;
    OutStream& operator<<(QRectF const& value) override;
    OutStream& operator<<(QSize const& value) override;
    OutStream& operator<<(QSizeF const& value) override;
    OutStream& operator<<(QVariant const& value) override;
    OutStream& operator<<(QStringList const& value) override;
    using OutStream::operator<<;

    void writeStartTag(unsigned int tag, bool multiLine) override;
    void writeEndTag(unsigned int tag) override;
    void writeRawData(unsigned char const* data, unsigned int length) override;
    void checkState() override;

private:
    // Binds the stream to the open file and writes the file's header.
    void writeHeader(QByteArray const* userHeader);
    template <typename T>
    OutStream& writeValue(T const& value);
    template <typename T>
    OutStream& writeInteger(T value);
    OutStream& writeReals(double const* values, int count);
    OutStream& writeBytes(char const* data, quint32 length);
    // Hands the bytes to the device in one write; notes a short write.
    void put(char const* data, qint64 length);

    QFile m_file;
    // The device written without a header (a buffer); null for a file.
    QIODevice* m_device = nullptr;
    QDataStream m_stream;
};
