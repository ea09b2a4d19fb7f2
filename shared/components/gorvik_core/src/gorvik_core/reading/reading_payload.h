#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QtGlobal>

// A reading process's message read as outside input: every length and
// count is checked against a bound the caller sets and against the bytes
// the message has left before anything is made of it, so that no value of
// the message reserves memory on its word (QDataStream's readers of
// containers reserve what a count claims). Once a read fails every later
// one fails, and cause() tells the first failure. A plain reader of one
// payload, which it does not own.
class ReadingPayload
{
public:
    explicit ReadingPayload(QByteArray const& payload);
    ReadingPayload(ReadingPayload const&) = delete;
    ReadingPayload& operator=(ReadingPayload const&) = delete;

    // A value of fixed size (an integer or a bool).
    template <typename T>
    bool read(T& value)
    {
        if (!m_cause.isEmpty())
            return false;
        m_stream >> value;
        return check(QStringLiteral("it ends inside a value"));
    }
    // A string of at most maximumCharacters UTF-16 characters.
    bool readString(QString& text, qint64 maximumCharacters);
    // A byte array of at most maximumBytes.
    bool readBytes(QByteArray& bytes, qint64 maximumBytes);
    // The count of a sequence that follows, each element taking at least
    // elementBytes of the message: at most maximum, and at most what the
    // bytes left can hold.
    bool readCount(quint32& count, quint32 maximum, qint64 elementBytes);
    // Nothing follows what was read: a message longer than its parts is
    // not one this program's reading process sends.
    bool atEnd();

    bool ok() const { return m_cause.isEmpty(); }
    // What was wrong with the message; empty while it reads.
    QString cause() const { return m_cause; }
    // Ends the reading with a cause of the caller's (a value out of range).
    bool fail(QString const& cause);

private:
    bool check(QString const& cause);
    qint64 left() const;
    // The length that prefixes a string or an array, peeked at.
    bool peekLength(quint32& length);

    QDataStream m_stream;
    QString m_cause;
};
