#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The message format of the camera's TCP control protocol: an 8-byte header
// (payload length, message type, message id, command code; every number
// big-endian) followed by the payload's variables.
namespace ArriCap {

constexpr int headerSize = 8;

enum class MessageType : quint8 {
    Command = 1,
    Reply = 2,
    Event = 3,
};

enum class CommandCode : quint16 {
    None = 0,
    Live = 128,
    RequestPasswordChallenge = 129,
    Password = 130,
    ClientName = 131,
    RequestVariables = 132,
    Welcome = 135,
    GetVariable = 144,
};

// The type that precedes each variable's value.
enum class ValueType : quint16 {
    Int8 = 1,
    UInt8 = 2,
    Int16 = 3,
    UInt16 = 4,
    Int32 = 5,
    UInt32 = 6,
    Float = 7,
    Double = 8,
    String = 9,
    Blob = 10,
};

// The header as numbers; the type and code may hold values outside the enumerations.
struct Header {
    quint32 payloadLength = 0;
    MessageType messageType = MessageType(0);
    quint8 messageId = 0;
    CommandCode commandCode = CommandCode::None;
};

// One whole message, header first, as it travels. Made from any bytes: a
// header field that the bytes do not reach reads as 0, and the payload never
// extends past the bytes held, whatever length the header announces.
class Packet
{
public:
    Packet() = default;
    explicit Packet(QByteArray message)
        : m_bytes(std::move(message))
    {
    }

    Header header() const;
    // At most the announced payload length, and only the bytes held.
    QByteArray payload() const;
    // The bytes as they are sent: header and payload.
    QByteArray const& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// "Command", "Reply" and "Event"; empty for any other value.
QString messageTypeToString(MessageType type);
// The code's name ("Live", "Welcome", ...); empty for a code not listed.
QString commandCodeToString(CommandCode code);

} // namespace ArriCap
