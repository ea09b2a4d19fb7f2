#include "archive_read_answers.h"

#include <gorvik_core/reading/reading_message.h>
#include <gorvik_core/reading/reading_payload.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// What keeping one name of a listing costs beside its characters' room: its
// string's header, the allocator's own and the list's pointer to it.
constexpr qint64 archiveAnswersNameBytes = 48;
// A reading process's words on why a read failed.
constexpr int archiveAnswersErrorCharacters = 64 * 1024;

} // namespace

ArchiveReadAnswers::ArchiveReadAnswers(ArchiveReadRequest const& request, bool pulled, QStringList* names,
                                       qint64 keptBytes)
    : m_request(request)
    , m_pulled(pulled)
    , m_names(names)
    , m_keptBytes(keptBytes)
    , m_recovery(request.destination, request.limits, keptBytes)
{
}

QString ArchiveReadAnswers::takeName(ReadingMessage const& message)
{
    if (m_request.operation != ArchiveReadRequest::List)
        return QStringLiteral("names of a read that lists none");
    // A listing holds the entries the bounds let through, each a path
    // within their path bound; where a bound is off, the message's size and
    // the names' bytes in total, which the process held too.
    ArchiveReadLimits const& bounds = m_request.limits;
    quint64 const entries = bounds.maxEntries > 0 ? bounds.maxEntries : std::numeric_limits<quint64>::max();
    qint64 const pathBytes = bounds.maxPathBytes > 0 ? bounds.maxPathBytes : ReadingMessage::maximumPayload;
    quint32 const most = quint32(std::min<quint64>(namesPerMessage, entries - std::min(entries, m_listed)));
    ReadingPayload payload(message.payload);
    quint32 count = 0;
    if (!payload.readCount(count, most, 4))
        return QStringLiteral("a listing past its bounds: %1").arg(payload.cause());
    QStringList part;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        if (!payload.readString(name, pathBytes))
            return QStringLiteral("a listing that is not one: %1").arg(payload.cause());
        if (name.toUtf8().size() > pathBytes)
            return QStringLiteral("a name longer than %1 bytes").arg(pathBytes);
        // A string read grows as it is read: its room, which may be nearly
        // twice its characters, is what it holds.
        m_listedBytes += archiveAnswersNameBytes + (qint64(name.capacity()) + 1) * qint64(sizeof(QChar));
        if (m_listedBytes > m_keptBytes)
            return QStringLiteral("a listing of more than %1 MB").arg(m_keptBytes >> 20);
        part.append(name);
    }
    if (!payload.atEnd())
        return QStringLiteral("a listing that is not one: %1").arg(payload.cause());
    m_listed += count;
    m_listing.append(part);
    return QString();
}

bool ArchiveReadAnswers::take(ReadingMessage const& message)
{
    if (!m_refusal.isEmpty())
        return false;
    if (m_answered) {
        m_refusal = QStringLiteral("a message after its result");
        return false;
    }
    ReadingPayload payload(message.payload);
    // No message of an archive read passes a descriptor.
    if (message.fd >= 0) {
        m_refusal = QStringLiteral("a descriptor with a message that has none");
    } else {
        switch (message.type) {
        case ReadingMessage::NeedInput:
            if (!m_pulled || !message.payload.isEmpty())
                m_refusal = QStringLiteral("an ask for input of a read that is not handed its input");
            break;
        case ReadingMessage::Progress:
            if (!payload.read(m_done) || !payload.atEnd())
                m_refusal = QStringLiteral("progress that is not a count: %1").arg(payload.cause());
            break;
        case ReadingMessage::Journal:
            if (m_request.destination.isEmpty())
                m_refusal = QStringLiteral("a journal of a read that makes no files");
            else
                m_recovery.take(message.payload, m_refusal);
            break;
        case ReadingMessage::Name:
            m_refusal = takeName(message);
            break;
        case ReadingMessage::Result:
            if (!payload.read(m_ok) || !payload.readString(m_error, archiveAnswersErrorCharacters)
                || !payload.read(m_notOpened) || !payload.atEnd())
                m_refusal = QStringLiteral("a result that is not one: %1").arg(payload.cause());
            else
                m_answered = true;
            if (m_answered && m_names)
                m_names->append(std::move(m_listing));
            m_listing.clear();
            break;
        default:
            m_refusal = QStringLiteral("a message of a kind a read has none of (%1)").arg(message.type);
            break;
        }
    }
    if (!m_refusal.isEmpty())
        refuse(m_refusal);
    return m_refusal.isEmpty();
}

void ArchiveReadAnswers::refuse(QString const& cause)
{
    if (m_refusal.isEmpty())
        m_refusal = cause;
    m_answered = false;
    m_ok = false;
    m_listing.clear();
}

void ArchiveReadAnswers::takeLeft(ReadingMessage const& message)
{
    if (m_refusal.isEmpty() && message.type == ReadingMessage::Journal)
        take(message);
}

bool ArchiveReadAnswers::recover(QString& error)
{
    if (!m_refusal.isEmpty())
        m_recovery.abandon();
    return m_recovery.recover(error);
}
