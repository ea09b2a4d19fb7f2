#include "arri_cap_packet_builder.h"

#include <QtEndian>

#include <cstring>

namespace ArriCap {

PacketBuilder::PacketBuilder(unsigned char messageId, CommandCode code)
    : m_bytes(headerSize, '\0')
{
    m_bytes[4] = char(MessageType::Command);
    m_bytes[5] = char(messageId);
    qToBigEndian(quint16(code), reinterpret_cast<uchar*>(m_bytes.data()) + 6);
}

void PacketBuilder::append(char const* data, int size)
{
    m_bytes.append(data, size);
    auto* header = reinterpret_cast<uchar*>(m_bytes.data());
    qToBigEndian(qFromBigEndian<quint32>(header) + quint32(size), header);
}

template <typename T>
void PacketBuilder::appendNumber(ValueType type, T value)
{
    addVariableHeader(type);
    uchar raw[sizeof(T)];
    qToBigEndian(value, raw);
    append(reinterpret_cast<char const*>(raw), int(sizeof(T)));
}

void PacketBuilder::addVariable(signed char value) { appendNumber(ValueType::Int8, qint8(value)); }
void PacketBuilder::addVariable(unsigned char value) { appendNumber(ValueType::UInt8, quint8(value)); }
void PacketBuilder::addVariable(short value) { appendNumber(ValueType::Int16, qint16(value)); }
void PacketBuilder::addVariable(unsigned short value) { appendNumber(ValueType::UInt16, quint16(value)); }
void PacketBuilder::addVariable(int value) { appendNumber(ValueType::Int32, qint32(value)); }
void PacketBuilder::addVariable(unsigned int value) { appendNumber(ValueType::UInt32, quint32(value)); }

void PacketBuilder::addVariable(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    appendNumber(ValueType::Float, bits);
}

void PacketBuilder::addVariable(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    appendNumber(ValueType::Double, bits);
}

void PacketBuilder::addStringVariable(QByteArray const& bytes)
{
    addVariableHeader(ValueType::String);
    addByteArray(bytes);
}

void PacketBuilder::addBlobVariable(QByteArray const& bytes)
{
    addVariableHeader(ValueType::Blob);
    addByteArray(bytes);
}

void PacketBuilder::addByteArray(QByteArray const& bytes)
{
    uchar length[4];
    qToBigEndian(quint32(bytes.size()), length);
    append(reinterpret_cast<char const*>(length), 4);
    append(bytes.constData(), bytes.size());
}

void PacketBuilder::addVariableHeader(ValueType type)
{
    uchar raw[2];
    qToBigEndian(quint16(type), raw);
    append(reinterpret_cast<char const*>(raw), 2);
}

char* PacketBuilder::allocateVariableData(unsigned int n)
{
    int const start = m_bytes.size();
    QByteArray const zeros(int(n), '\0');
    append(zeros.constData(), zeros.size());
    return m_bytes.data() + start;
}

} // namespace ArriCap
