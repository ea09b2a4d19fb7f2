#pragma once

#include <gorvik_core/io/out_stream.h>

class QDataStream;

namespace Comm {

// The typed output stream of outgoing messages: every value as the
// QDataStream operator of its type writes it (the encoding of the binary
// object stream's body), start tags as 16-bit values and end tags as
// nothing. Writes through the QDataStream of its MessageOut, which owns both.
class MessageOutImpl : public OutStream
{
public:
    // Stream version 0xFFFF: loaders and savers see the newest layout.
    static constexpr quint16 Version = 0xFFFF;

    explicit MessageOutImpl(QDataStream& stream);

    // The data stream has a device and has not failed.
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

    // The tag as a 16-bit value; the line flag has no meaning here.
    void writeStartTag(unsigned int tag, bool multiLine) override;
    void writeEndTag(unsigned int tag) override;
    void writeRawData(unsigned char const* data, unsigned int length) override;
    // Throws "Error writing to file" when the stream has failed.
    void checkState() override;

private:
    template <typename T>
    OutStream& write(T const& value);

    QDataStream& m_stream;
};

} // namespace Comm
