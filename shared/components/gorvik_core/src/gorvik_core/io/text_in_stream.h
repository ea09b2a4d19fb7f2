#pragma once

#include "in_stream.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTextStream>

// The readable input stream: reads what TextOutStream writes, element by
// element, from a UTF-8 file. Truncated or garbled text, and content that
// does not parse as the expected value, fail with std::runtime_error; no
// length taken from the file is trusted before the data is there. Created
// by its user and used from one thread at a time.
class TextInStream : public InStream
{
public:
    explicit TextInStream(quint16 version);
    ~TextInStream() override;

    // Reads the header; throws when the file is missing, unreadable, not a
    // stream file, or newer than maxVersion (version_exception).
    void open(QString const& path, quint16 maxVersion, QByteArray* userHeader);
    void close();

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
    // An element without content (the form of older files) leaves the value as it is.
    InStream& operator>>(QVariant& value) override;
    // An element without content (the form of older files) leaves the value as it is.
    InStream& operator>>(QStringList& value) override;
    using InStream::operator>>;

    void readStartTag(unsigned int tag) override;
    void readEndTag(unsigned int tag) override;
    // Takes the bytes from the next hex- or base64-encoded QByteArray elements.
    void readRawData(unsigned char* data, unsigned int length) override;
    unsigned int peekTag() override;
    void checkState() override;

private:
    bool fill(int count);
    QString readLine(int maxLength, char const* tooLongError);
    void readHeader(QByteArray* userHeader);
    void skipToTag();
    QString readTagText();
    void readPendingTag();
    QString readContent();
    QString readValueContent(unsigned int tag, unsigned int endTag);
    template <typename T>
    InStream& readInteger(unsigned int tag, T& value);
    QByteArray readEncodedContent();
    void requireNoRawData() const;

    QFile m_file;
    QTextStream m_stream;
    // Decoded text read ahead from the file, consumed from m_position.
    QString m_buffer;
    int m_position = 0;
    // A "<" has been consumed and the characters that follow belong to a tag.
    bool m_inTag = false;
    // A start tag read ahead by peekTag, name and attributes.
    bool m_hasPendingTag = false;
    QString m_pendingName;
    QString m_pendingAttributes;
    // The attributes of the start tag read last.
    QString m_attributes;
    // Raw bytes of an element not yet handed out by readRawData.
    QByteArray m_raw;
    int m_rawPosition = 0;
};
