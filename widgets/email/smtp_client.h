#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <cstddef>
#include <cstdint>

struct Email;

// Composes the text of one e-mail message (header lines ended by CR LF, an
// empty line, the body as given, a final CR LF) and hands it out in chunks
// through a read callback shaped like fread, for a mail transfer to pull.
// It opens no connection and sends nothing. Header values are used unencoded and
// unfolded, but CR and LF are taken out of them so that a value cannot add
// header lines. Building a payload restarts the reading at its first byte.
// One transfer at a time: sendEmail holds the client's mutex while it
// replaces the payload; the read callbacks and sendEmailInternal take none.
class SmtpClient
{
    Q_DISABLE_COPY(SmtpClient)

public:
    SmtpClient();
    ~SmtpClient();

    // The message text, dated now in local time.
    QString buildPayload(Email const& email) const;
    // Replaces the payload under the mutex. Returns false: nothing is sent.
    bool sendEmail(Email const& email);
    // Replaces the payload without the mutex; returns true.
    bool sendEmailInternal(Email const& email);

    QString const& payload() const { return m_payload; }
    std::uint64_t readPosition() const { return m_readPosition; }

    // Copies the next at most size * count bytes of the payload's UTF-8 form
    // into the buffer and returns how many it copied. At the end of the
    // payload (or for an empty one) it returns 0 and the next call starts
    // again from the beginning. A null client or a request of 0 bytes gives 0.
    static std::size_t payloadSource(char* buffer, std::size_t size, std::size_t count, void* client);
    std::size_t payloadSourceImpl(char* buffer, std::size_t size, std::size_t count);

private:
    void setPayload(QString const& payload);

    QString m_payload;
    // The payload's UTF-8 bytes, which the reads hand out.
    QByteArray m_payloadBytes;
    std::uint64_t m_readPosition = 0;
    QMutex m_mutex;
};
