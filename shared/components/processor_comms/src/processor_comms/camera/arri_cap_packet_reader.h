#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace ArriCap {

class Packet;

// Cuts the byte stream from the camera into whole messages. Bytes are kept
// until the message they belong to has arrived in full, and messages come
// out once each, in arrival order. A header announcing a payload above the
// limit makes the stream unusable (the length cannot be trusted, so nothing
// after it can be framed): the reader then refuses everything until clear().
// Owned and called by one thread.
class PacketReader
{
public:
    enum class Status {
        Message,  // a whole message was taken
        NeedMore, // the next message has not all arrived
        Oversized // a header announced more than the limit
    };

    // The camera's messages to this client are a few bytes each.
    static constexpr quint32 defaultMaxPayload = 4096;

    explicit PacketReader(quint32 maxPayload = defaultMaxPayload);

    void append(QByteArray const& bytes);
    // Takes the next whole message into `packet`, which is left untouched
    // unless the result is Message.
    Status next(Packet& packet);
    // Forgets the bytes held and any refusal: for a new connection.
    void clear();

    // The bytes held that no message has taken yet.
    int pendingBytes() const { return m_buffer.size() - m_offset; }
    quint32 announcedPayload() const { return m_announced; }
    quint32 maxPayload() const { return m_maxPayload; }

private:
    QByteArray m_buffer;
    int m_offset = 0;
    quint32 m_maxPayload;
    quint32 m_announced = 0;
    bool m_refused = false;
};

} // namespace ArriCap
