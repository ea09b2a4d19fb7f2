#pragma once

#include <gorvik_core/io/binary_out_stream.h>

#include <QtGlobal>

#include <memory>

class BlockBuffer;
class OutStream;
class QByteArray;
class QUuid;

namespace Comm {

// A replication message being written: the bytes in a block buffer, written
// through the binary object stream's encoding without a header, at stream
// version 0xFFFF so that savers write their newest layout. Every message begins with start(),
// which writes the database id; the command and payload follow. One thread
// writes a message at a time.
class MessageOut
{
public:
    MessageOut();
    ~MessageOut();
    MessageOut(MessageOut const&) = delete;
    MessageOut& operator=(MessageOut const&) = delete;

    // Drops whatever the message held, opens it for writing and writes the database id.
    void start(QUuid const& database);
    // Drops the bytes; the stream is no longer valid.
    void clear();
    // The command at offset 16 (big-endian), or -1 when fewer than 20 bytes are written.
    int getCommand() const;

    OutStream& stream();
    // Open for writing and no write has failed.
    bool isValid() const;
    quint32 size() const;
    BlockBuffer const& buffer() const { return *m_buffer; }
    // A copy of every byte written.
    QByteArray bytes() const;

    // Moves the bytes into `target` (the message is left empty and invalid).
    void moveTo(BlockBuffer& target);
    // Takes over bytes moved out earlier; `source` is left empty. The message
    // is then valid and ready to send, not to be written further.
    void adopt(BlockBuffer& source);

private:
    void detach();

    std::unique_ptr<BlockBuffer> m_buffer;
    BinaryOutStream m_stream;
};

} // namespace Comm
