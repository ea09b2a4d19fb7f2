#include "arri_cap_packet.h"

#include <QtEndian>

#include <algorithm>

namespace ArriCap {

Header Packet::header() const
{
    Header header;
    if (m_bytes.size() < headerSize)
        return header;
    auto const* raw = reinterpret_cast<uchar const*>(m_bytes.constData());
    header.payloadLength = qFromBigEndian<quint32>(raw);
    header.messageType = MessageType(raw[4]);
    header.messageId = raw[5];
    header.commandCode = CommandCode(qFromBigEndian<quint16>(raw + 6));
    return header;
}

QByteArray Packet::payload() const
{
    if (m_bytes.size() <= headerSize)
        return QByteArray();
    qint64 const held = m_bytes.size() - headerSize;
    qint64 const length = std::min<qint64>(header().payloadLength, held);
    return m_bytes.mid(headerSize, int(length));
}

QString messageTypeToString(MessageType type)
{
    switch (type) {
    case MessageType::Command:
        return QStringLiteral("Command");
    case MessageType::Reply:
        return QStringLiteral("Reply");
    case MessageType::Event:
        return QStringLiteral("Event");
    }
    return QString();
}

QString commandCodeToString(CommandCode code)
{
    switch (code) {
    case CommandCode::None:
        return QStringLiteral("None");
    case CommandCode::Live:
        return QStringLiteral("Live");
    case CommandCode::RequestPasswordChallenge:
        return QStringLiteral("RequestPasswordChallenge");
    case CommandCode::Password:
        return QStringLiteral("Password");
    case CommandCode::ClientName:
        return QStringLiteral("ClientName");
    case CommandCode::RequestVariables:
        return QStringLiteral("RequestVariables");
    case CommandCode::Welcome:
        return QStringLiteral("Welcome");
    case CommandCode::GetVariable:
        return QStringLiteral("GetVariable");
    }
    return QString();
}

} // namespace ArriCap
