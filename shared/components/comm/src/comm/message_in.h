#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QtGlobal>

#include <memory>

class BinaryInStream;
class InStream;

namespace Comm {

// A received replication message: a copy of its bytes, read through the
// binary stream's reader (stream version 0xFFFF), which refuses data that
// ends early or announces more than is there by throwing std::runtime_error.
// One thread reads a message at a time.
class MessageIn
{
public:
    MessageIn();
    ~MessageIn();
    MessageIn(MessageIn const&) = delete;
    MessageIn& operator=(MessageIn const&) = delete;

    // Takes the bytes; reading starts at the first.
    void setData(QByteArray const& bytes);
    // Copies every byte of `other` and goes on reading where `other` stands.
    void takeBuffer(MessageIn& other);

    InStream& stream();
    // Every byte has been read.
    bool atEnd() const;
    qint64 position() const;
    qint64 size() const;
    QByteArray const& data() const { return m_bytes; }

private:
    void attach(qint64 position);

    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<BinaryInStream> m_stream;
};

} // namespace Comm
