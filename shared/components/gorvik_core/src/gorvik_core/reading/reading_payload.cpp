/*
 * Decodes one payload through a QDataStream, looking at each length prefix before the stream acts
 * on it. Strings and blocks are peeked, bounded, then extracted whole; counts are extracted first
 * and then bounded. Failures all end in fail(), whose stored cause makes later reads stop early.
 */
#include "reading_payload.h"

#include <QIODevice>

ReadingPayload::ReadingPayload(QByteArray const& payload) : m_stream(payload) {}

bool ReadingPayload::fail(QString const& cause)
{
    // A later failure is usually a consequence of the first, so it must not overwrite it.
    if (m_cause.isEmpty())
        m_cause = cause;
    return false;
}

bool ReadingPayload::check(QString const& cause)
{
    return m_stream.status() == QDataStream::Ok || fail(cause);
}

qint64 ReadingPayload::left() const
{
    return m_stream.device() ? m_stream.device()->bytesAvailable() : 0;
}

bool ReadingPayload::peekLength(quint32& length)
{
    if (!m_cause.isEmpty())
        return false;
    // Peeking leaves the prefix in place, since the stream's own extraction reads it again; the
    // bytes are put together big-endian, QDataStream's default order.
    QByteArray const prefix = m_stream.device() ? m_stream.device()->peek(4) : QByteArray();
    if (prefix.size() != 4)
        return fail(QStringLiteral("it ends inside a length"));
    length = quint32(quint8(prefix[0])) << 24 | quint32(quint8(prefix[1])) << 16 | quint32(quint8(prefix[2])) << 8
             | quint32(quint8(prefix[3]));
    return true;
}

bool ReadingPayload::readString(QString& text, qint64 maximumCharacters)
{
    text.clear();
    quint32 bytes = 0;
    if (!peekLength(bytes))
        return false;
    // 0xffffffff is a null string, which takes no more.
    if (bytes != 0xffffffffu) {
        if (bytes % 2 != 0)
            return fail(QStringLiteral("a string has an odd length"));
        if (qint64(bytes / 2) > maximumCharacters)
            return fail(QStringLiteral("a string is longer than %1 characters").arg(maximumCharacters));
        // The four prefix bytes are still unread and counted by left(): with 10 left, a string may
        // take at most 6 bytes.
        if (qint64(bytes) > left() - 4)
            return fail(QStringLiteral("a string is longer than the message"));
    }
    m_stream >> text;
    return check(QStringLiteral("it ends inside a string"));
}

bool ReadingPayload::readBytes(QByteArray& bytes, qint64 maximumBytes)
{
    bytes.clear();
    quint32 length = 0;
    if (!peekLength(length))
        return false;
    if (length != 0xffffffffu) {
        if (qint64(length) > maximumBytes)
            return fail(QStringLiteral("a block is larger than %1 bytes").arg(maximumBytes));
        if (qint64(length) > left() - 4)
            return fail(QStringLiteral("a block is larger than the message"));
    }
    m_stream >> bytes;
    return check(QStringLiteral("it ends inside a block"));
}

bool ReadingPayload::readCount(quint32& count, quint32 maximum, qint64 elementBytes)
{
    count = 0;
    if (!read(count))
        return false;
    if (count > maximum)
        return fail(QStringLiteral("it counts %1 elements, more than %2").arg(count).arg(maximum));
    // The count itself is already consumed, so nothing is subtracted here: 5 elements of 8 bytes
    // need 40 left. The 64-bit product cannot wrap as a 32-bit one could.
    if (qint64(count) * qMax<qint64>(elementBytes, 1) > left())
        return fail(QStringLiteral("it counts %1 elements, more than the message holds").arg(count));
    return true;
}

bool ReadingPayload::atEnd()
{
    return ok() && (left() == 0 || fail(QStringLiteral("it goes on past its end")));
}
