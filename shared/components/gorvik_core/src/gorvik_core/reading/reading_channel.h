#pragma once

#include "reading_message.h"

#include <QByteArray>
#include <QString>

#include <functional>

struct msghdr;

// Both ends of the connection between the program and a reading process: a
// local stream socket carrying ReadingMessages. Sends and receives block;
// receive() also returns when the caller's cancel test says so. Owned by one side's
// one thread at a time; the socket is the owner's and closed with it.
class ReadingChannel
{
public:
    explicit ReadingChannel(int socket = -1) : m_socket(socket) {}
    ~ReadingChannel();
    ReadingChannel(ReadingChannel const&) = delete;
    ReadingChannel& operator=(ReadingChannel const&) = delete;

    // What goes ahead of each message's payload.
    struct Frame
    {
        quint32 type;
        quint32 length;
        // The read's number (ReadingMessage::read).
        quint64 read;
    };

    int socket() const { return m_socket; }
    // The number each message sent from now on carries: the read's, once
    // its request told it (0 before).
    void setRead(quint64 read) { m_read = read; }
    quint64 read() const { return m_read; }
    // Closes the socket; the other side then reads the end.
    void close();
    // Gives the socket up to the caller, unclosed.
    int release()
    {
        int const socket = m_socket;
        m_socket = -1;
        return socket;
    }

    // False when the other side has gone (no signal is raised for it), or,
    // while the other side takes nothing, when the cancel test says so.
    bool send(ReadingMessage const& message, std::function<bool()> const& cancelled = {});
    // Keeps a message without a descriptor to go ahead of the next one
    // sent, in the same call: the other side is woken once for both. A
    // message held when the channel closes is not sent.
    void hold(ReadingMessage const& message);

    enum class Received {
        Message,
        // The other side closed its end (within a message or not).
        Ended,
        // The cancel test said so while waiting.
        Cancelled,
        // The other side sent what is not a message (see breach()): a frame
        // longer than the largest message, or descriptors past what a
        // message carries.
        Breach,
    };
    // How often a waiting receive() asks the cancel test.
    static constexpr int cancelCheckMs = 10;
    Received receive(ReadingMessage& message, std::function<bool()> const& cancelled = {});
    // What the last receive that gave Breach found, in words for the user.
    QString breach() const { return m_breach; }

private:
    // Waits until the socket can be read (events: POLLIN) or written
    // (POLLOUT); false when cancelled.
    bool waitReady(short events, std::function<bool()> const& cancelled);
    // Sends the left bytes of the header's parts, over as many calls as the
    // socket takes them in.
    bool sendWhole(struct msghdr& header, qint64 left, std::function<bool()> const& cancelled);
    bool readExactly(char* data, qint64 size, std::function<bool()> const& cancelled, bool& wasCancelled);

    int m_socket;
    quint64 m_read = 0;
    // The frames and payloads of the messages held.
    QByteArray m_held;
    QString m_breach;
};
