#pragma once

#include <gorvik_core/io/binary_in_stream.h>

#include <QBuffer>
#include <QByteArray>

// The stream a packet's payload is read through. Processors of other
// versions send payloads shorter or longer than ours, so values past the end
// of the payload read as zero or empty and the packet is still delivered;
// an opening tag past the end does throw, which drops the packet. Nothing is
// ever allocated by a count the payload cannot hold: a count past the end
// reads as 0, readers check the counts they loop over with holds(), and a
// reader that keeps reading long past the end fails. Values inside the
// payload are read, and fail, as the binary stream reads them.
// Version 0xFFFF, so shared readers always take their newest form.
class PayloadInStream : public InStream
{
public:
    explicit PayloadInStream(QByteArray const& payload);
    ~PayloadInStream() override;

    qint64 bytesLeft() const;
    // Whether a read has run past the end of the payload.
    bool ranPastEnd() const { return m_pastEnd; }

    // Whether `in` still has `bytes` bytes: on a payload stream, the bytes
    // left; other streams fail by themselves on missing data, so true.
    static bool holds(InStream& in, quint64 bytes);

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
    InStream& operator>>(bitvector& value) override;
    using InStream::operator>>;

    void readStartTag(unsigned int tag) override;
    void readEndTag(unsigned int tag) override;
    void readRawData(unsigned char* data, unsigned int length) override;
    unsigned int peekTag() override;
    void checkState() override;

private:
    template <typename T>
    InStream& readFixed(T& value, qint64 size);
    template <typename T>
    InStream& readWhole(T& value);
    template <typename T>
    InStream& readCounted(T& value);
    // Marks the payload as used up; every read after the end counts, and too
    // many of them fail the stream.
    void passEnd();

    QByteArray m_payload;
    QBuffer m_buffer;
    BinaryInStream m_in;
    bool m_pastEnd = false;
    unsigned int m_readsPastEnd = 0;
};
