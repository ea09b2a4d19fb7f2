/*
 * Turns an Email into message text, keeps it as UTF-8 bytes and lets a fread-style callback pull
 * those bytes in pieces. Both send methods only build and store the payload; setPayload also
 * rewinds. payloadSource casts the untyped client pointer back and forwards to payloadSourceImpl,
 * which copies bytes and advances the stored read position.
 */
#include "smtp_client.h"

#include "email.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A header value on one line: CR and LF would start header lines of their own.
QString smtpClientHeaderValue(QString value)
{
    // The parts are joined without a space: "Hi\r\nBcc: x" becomes "HiBcc: x", still one header
    // line.
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

} // namespace

SmtpClient::SmtpClient() = default;

SmtpClient::~SmtpClient() = default;

QString SmtpClient::buildPayload(Email const& email) const
{
    QStringList recipients;
    recipients.reserve(email.recipients.size());
    for (QString const& recipient : email.recipients)
        recipients.append(smtpClientHeaderValue(recipient));

    QString text = QStringLiteral("Date: ") + QDateTime::currentDateTime().toString(Qt::RFC2822Date);
    text += QStringLiteral("\r\nTo: ") + recipients.join(QStringLiteral(", "));
    text += QStringLiteral("\r\nFrom: ") + smtpClientHeaderValue(email.sender);
    text += QStringLiteral("\r\nMessage-ID: <") + smtpClientHeaderValue(email.messageId);
    text += QStringLiteral(">\r\nSubject: ") + smtpClientHeaderValue(email.subject);
    // The empty line ends the headers. The body follows unchanged, so its line ends are the
    // caller's.
    text += QStringLiteral("\r\n\r\n") + email.body;
    text += QStringLiteral("\r\n");
    return text;
}

bool SmtpClient::sendEmail(Email const& email)
{
    QMutexLocker const lock(&m_mutex);
    setPayload(buildPayload(email));
    return false;
}

bool SmtpClient::sendEmailInternal(Email const& email)
{
    setPayload(buildPayload(email));
    return true;
}

void SmtpClient::setPayload(QString const& payload)
{
    m_payload = payload;
    m_payloadBytes = payload.toUtf8();
    // A reader must never continue the previous message inside the new one.
    m_readPosition = 0;
}

std::size_t SmtpClient::payloadSource(char* buffer, std::size_t size, std::size_t count, void* client)
{
    if (!client)
        return 0;
    return static_cast<SmtpClient*>(client)->payloadSourceImpl(buffer, size, count);
}

std::size_t SmtpClient::payloadSourceImpl(char* buffer, std::size_t size, std::size_t count)
{
    // Testing count here also protects the division by count below.
    if (size == 0 || count == 0 || !buffer)
        return 0;
    auto const total = std::uint64_t(m_payloadBytes.size());
    // The end is reported once and rewinds: 10 bytes read in requests of 4 give 4, 4, 2, 0, and
    // the next call starts at byte 0.
    if (total == 0 || m_readPosition >= total) {
        m_readPosition = 0;
        return 0;
    }
    // size * count may not fit; the request then covers everything left anyway.
    std::size_t const requested
        = size > std::numeric_limits<std::size_t>::max() / count ? std::numeric_limits<std::size_t>::max()
                                                                 : size * count;
    std::uint64_t const left = total - m_readPosition;
    auto const copied = std::size_t(std::min<std::uint64_t>(requested, left));
    std::memcpy(buffer, m_payloadBytes.constData() + m_readPosition, copied);
    m_readPosition += copied;
    return copied;
}
