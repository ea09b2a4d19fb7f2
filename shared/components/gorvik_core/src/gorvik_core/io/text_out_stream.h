#pragma once

#include "out_stream.h"

#include <QFile>
#include <QTextStream>

#include <vector>

class QLatin1String;

// The readable output stream: one XML-like element per value, named by the
// registered names of the class tags, indented four spaces per level, in a
// UTF-8 file. Raw data, variants and byte arrays that are not plain text are
// written hex- or base64-encoded so that they read back unchanged. Created
// by its user and used from one thread at a time.
class TextOutStream : public OutStream
{
public:
    explicit TextOutStream(quint16 version, bool flushOnClose = true);
    ~TextOutStream() override;

    // Truncates the file and writes the declaration and the two root elements;
    // throws "Unable to open file".
    void open(QString const& path, QByteArray const* userHeader);
    // The same into the file open for writing at `descriptor`, which stays
    // its caller's: close() flushes the stream into it and leaves it open.
    void open(int descriptor, QByteArray const* userHeader);
    // Closes the root element and the file. Throws "Error writing to file"
    // when the last bytes cannot be written or the file does not close
    // cleanly; the file is closed all the same.
    void close();
    void writeTabDepth();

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
    // Hex-encoded QByteArray elements; nothing for no bytes.
    void writeRawData(unsigned char const* data, unsigned int length) override;
    void checkState() override;

private:
    // Binds the stream to the open file and writes the file's header.
    void writeHeader(QByteArray const* userHeader);
    void writeStartTag(unsigned int tag, QLatin1String attributes, bool multiLine);
    OutStream& writeElement(unsigned int tag, QString const& content);
    void writeEncoded(QByteArray const& bytes, bool hex);

    QFile m_file;
    QTextStream m_stream;
    int m_depth = 0;
    // The depths at which the open multi-line elements started.
    std::vector<int> m_multiLineDepths;
};
