#pragma once

#include "in_stream.h"

#include <QDataStream>
#include <QFile>

#include <memory>

class QBuffer;

// The compact input stream: QDataStream's encoding (Qt 5.15, big-endian,
// double precision) over a file with a header, or over a buffer without one.
// Data that ends early, or a count or length larger than the data left, fails
// the read with std::runtime_error, and every read after it fails too.
// Numbers, strings, byte arrays, uuids and the geometry types are decoded
// here, each value taken whole from the device in one read; the rest go
// through QDataStream. Nothing is read ahead of the value asked for.
class BinaryInStream : public InStream
{
public:
    // A buffer stream keeps `version`; a file stream takes the file's.
    explicit BinaryInStream(quint16 version);
    ~BinaryInStream() override;

    // Reads the header; throws when the file is missing, unreadable, not a
    // stream file, or newer than maxVersion (version_exception).
    void open(QString const& path, quint16 maxVersion, QByteArray* userHeader);
    void setBuffer(QBuffer& buffer);
    void close();

    // Older data stored floating-point values as 4-byte floats; readers of it
    // switch to single precision for the rest of the stream.
    void setFloatingPointPrecision(QDataStream::FloatingPointPrecision precision);

    bool isValid() const override;

    InStream& operator>>(qint64& value) override;
    InStream& operator>>(qint32& value) override;
    InStream& operator>>(qint16& value) override;
    InStream& operator>>(qint8& value) override;
    InStream& operator>>(quint64& value) override;
    InStream& operator>>(quint32& value) override;
    InStream& operator>>(quint16& value) override;
    InStream& operator>>(quint8& value) override;
    InStream& operator>>(float& value) override;
    InStream& operator>>(double& value) override;
    InStream& operator>>(bool& value) override;
    InStream& operator>>(QString& value) override;
    InStream& operator>>(QPoint& value) override;
    InStream& operator>>(QPointF& value) override;
    InStream& operator>>(QByteArray& value) override;
    InStream& operator>>(QUuid& value) override;
    InStream& operator>>(QDateTime& value) override;
    InStream& operator>>(QDate& value) override;
    InStream& operator>>(QTime& value) override;
    InStream& operator>>(QRect& value) override;
    InStream& operator>>(QRectF& value) override;
    InStream& operator>>(QSize& value) override;
    InStream& operator>>(QSizeF& value) override;
    InStream& operator>>(QVariant& value) override;
    InStream& operator>>(QStringList& value) override;
    using InStream::operator>>;

    void readStartTag(unsigned int tag) override;
    void readEndTag(unsigned int tag) override;
    void readRawData(unsigned char* data, unsigned int length) override;
    unsigned int peekTag() override;
    void checkState() override;

private:
    template <typename T>
    InStream& readValue(T& value);
    template <typename T>
    InStream& readInteger(T& value);
    void readReals(double* values, int count);
    // Takes exactly `length` bytes from the device, or fails the stream and throws.
    void take(char* data, qint64 length);
    void failWith(QDataStream::Status status);
    void readStringList(QStringList& value);
    void requireBytes(quint64 count);
    void failIfShort();
    // Runs a QDataStream read of a value not decoded here: from memory, the
    // buffer is put where the stream has got to first and its position
    // taken back after.
    template <typename Read>
    void throughDevice(Read read);

    QFile m_file;
    QBuffer* m_buffer = nullptr;
    // A file small enough is read whole at open and decoded from memory:
    // each value then costs a copy, not a call through the file's device.
    std::unique_ptr<QBuffer> m_fileBuffer;
    // While a file is decoded from memory: its bytes and the read position,
    // kept here rather than in the buffer, whose seek per value costs more
    // than the copy.
    char const* m_memory = nullptr;
    qint64 m_memorySize = 0;
    qint64 m_memoryPos = 0;
    QDataStream m_stream;
};
